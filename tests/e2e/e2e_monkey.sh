#!/usr/bin/env bash
# A random learner at a real display (tests/e2e/monkey.py): real X keys and clicks, Alt+F4
# through the window manager, for a fixed seed; E2E_MONKEY_SEED and E2E_MONKEY_SECONDS choose
# another run.
source "$(dirname "$0")/lib.sh"
app=$1

E2E_OPENBOX_RC="$(dirname "$0")/openbox-rc.xml"
export E2E_OPENBOX_RC
e2e_start_display
python3 "$(dirname "$0")/monkey.py" "$app" "$E2E_TMP/app.log" || exit 1
echo "1 passed, 0 failed"
