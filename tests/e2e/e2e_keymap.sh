#!/usr/bin/env bash
# The key map with real X key events: in exercise 7's answer box the nine keys of the chart and
# the same keys with Shift give the nine accented vowels and their capitals, and Alt with a key
# that is no access key types nothing. The box's text is read back over the accessibility bus,
# the way a screen reader sees it.
source "$(dirname "$0")/lib.sh"
app=$1
here=$(cd "$(dirname "$0")" && pwd)

e2e_start_display
e2e_start_atspi
python=$E2E_PYTHON

e2e_start_app "$app"
menu=$(e2e_wait_window "  Pelko!  ---  3. lecke:" 5) || e2e_fail "no main menu"
e2e_keys "$menu" alt+7
title="  Pelko!  ---  3. lecke: 7."
window=$(e2e_wait_window "$title" 3) || e2e_fail "Alt+7 did not open exercise 7"

# Start puts the focus in the answer box; where it does not (yet), a click there does.
e2e_keys "$window" alt+s
sleep 0.3
where=$("$python" "$here/atspi_entry.py" locate "$title") || e2e_fail "no answer box over AT-SPI"
if [ "$where" != focused ]; then
    read -r x y w h <<<"$where"
    xdotool mousemove --sync $((x + w / 2)) $((y + h / 2)) click 1
    where=$("$python" "$here/atspi_entry.py" locate "$title") || e2e_fail "no answer box over AT-SPI"
    [ "$where" = focused ] || e2e_fail "a click on the answer box did not focus it"
fi

# The Alt keys before the last key: once its letter is in, they have been and gone.
e2e_keys "$window" apostrophe semicolon grave equal 0 bracketleft bracketright minus backslash \
    quotedbl colon asciitilde plus parenright braceleft braceright underscore \
    alt+k alt+d alt+0 alt+semicolon bar

expected="áéíóöőúüűÁÉÍÓÖŐÚÜŰ"
# The last key events may still be on their way to the box.
for _ in $(seq $((20 * E2E_SLACK))); do
    got=$("$python" "$here/atspi_entry.py" text "$title") || e2e_fail "cannot read the answer box"
    [ "$got" = "$expected" ] && break
    sleep 0.1
done
[ "$got" = "$expected" ] || e2e_fail "the answer box reads '$got', expected '$expected'"
echo "1 passed, 0 failed"
