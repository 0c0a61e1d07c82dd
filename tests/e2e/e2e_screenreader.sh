#!/usr/bin/env bash
# A learner who cannot see the screen, over the accessibility bus: one item each of exercises 1,
# 4, 7 and 8 by real keys, hearing only what the focused control says (atspi_learner.py).
source "$(dirname "$0")/lib.sh"
app=$1
here=$(cd "$(dirname "$0")" && pwd)

e2e_start_display
e2e_start_atspi
e2e_start_app "$app"
e2e_wait_window "  Pelko!  ---  3. lecke:" 5 >/dev/null || e2e_fail "no main menu"
"$E2E_PYTHON" "$here/atspi_learner.py" "$here/../.." || e2e_fail "the learner did not get through"
echo "1 passed, 0 failed"
