#!/usr/bin/env bash
# The real program under Xvfb: the splash with the program's icon for the window manager, the
# main menu replacing it with the light grey background window behind it, Alt+1 into exercise
# 1, on to exercise 4 and back, and End on a fresh main menu ending the process with status 0.
source "$(dirname "$0")/lib.sh"
app=$1

e2e_start_display
e2e_start_app "$app"

splash=$(e2e_wait_window "  About Pelko!" 5) || e2e_fail "no splash"
# The icon follows the splash's first frame: in the sizes a window manager picks from.
for _ in $(seq $((40 * E2E_SLACK))); do
    icon=$(xprop -id "$splash" _NET_WM_ICON 2>/dev/null | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
    [ -n "$icon" ] && break
    sleep 0.01
done
[ "$icon" = "Icon (16 x 16) Icon (32 x 32) Icon (64 x 64) Icon (128 x 128) " ] ||
    e2e_fail "the splash has no window icon in 16, 32, 64 and 128 (${icon:-none})"
menu=$(e2e_wait_window "  Pelko!  ---  3. lecke:" 3) || e2e_fail "no main menu after the splash"
e2e_wait_gone "  About Pelko!" 2 || e2e_fail "the splash stayed"
# The background window shows its light grey, whoever fills it.
background=$(e2e_wait_window "   P E L K O  !" 2) || e2e_fail "no background window"
sleep 0.2
colour=$(python3 "$(dirname "$0")/pixel.py" "$background" 20 20) || e2e_fail "cannot read the background"
[ "$colour" = E0E0E0 ] || e2e_fail "the background window shows $colour, not E0E0E0"

e2e_keys "$menu" alt+1
e2e_wait_window "  Pelko!  ---  3. lecke: 1." 3 >/dev/null || e2e_fail "Alt+1 did not open exercise 1"
e2e_wait_gone "  Pelko!  ---  3. lecke:" 2 || e2e_fail "the main menu stayed open"

# On to exercise 4, whose "Clos&e" has an access key of its own, and back to the menu.
exercise=$(e2e_wait_window "  Pelko!  ---  3. lecke: 1." 1)
e2e_keys "$exercise" alt+4
exercise=$(e2e_wait_window "  Pelko!  ---  3. lecke: 4." 3) || e2e_fail "Alt+4 did not open exercise 4"
e2e_keys "$exercise" alt+e
menu=$(e2e_wait_window "  Pelko!  ---  3. lecke:" 3) || e2e_fail "Close did not reopen the main menu"
e2e_keys "$menu" alt+e       # &End
e2e_wait_exit 5 || e2e_fail "End did not end the program"
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS"
echo "1 passed, 0 failed"
