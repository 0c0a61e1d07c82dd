#!/usr/bin/env bash
# The real program under Xvfb, keyboard only: Alt+8 into the verb gap text, Start, all ten gaps
# answered for Albert with real keys (";" typed for "é", "-" for "ü"), one wrong answer on the
# way, the completion box titled like the window, then Close and End with exit status 0.
source "$(dirname "$0")/lib.sh"
app=$1
title="  Pelko!  ---  3. lecke:  8."

# Prints the id of a visible window titled $1 other than window $2.
other_window() {
    local title=$1 except=$2 limit=$((${3:-5} * E2E_SLACK)) start=$SECONDS id
    while :; do
        for id in $(e2e_windows_titled "$title"); do
            [ "$id" != "$except" ] && echo "$id" && return 0
        done
        [ $((SECONDS - start)) -ge "$limit" ] && return 1
        sleep 0.05
    done
}

window_count() { e2e_windows_titled "$1" | wc -l; }

# Waits up to 3 seconds (times E2E_SLACK) until the exercise window is the only one titled $1.
wait_box_gone() {
    local start=$SECONDS
    while [ "$(window_count "$1")" != 1 ]; do
        [ $((SECONDS - start)) -ge $((3 * E2E_SLACK)) ] && return 1
        sleep 0.05
    done
}

size_of() {
    # shellcheck disable=SC2034  # all set by the eval, kept local though only two are read
    local WIDTH HEIGHT X Y SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$1")"
    echo "${WIDTH}x${HEIGHT}"
}

# Types $2 into the focused gap of window $1 and presses Enter.
answer() {
    [ -n "$2" ] && e2e_type "$1" "$2"
    e2e_keys "$1" Return
}

e2e_start_display
e2e_start_app "$app"

menu=$(e2e_wait_window "  Pelko!  ---  3. lecke:" 5) || e2e_fail "no main menu after the splash"
e2e_keys "$menu" alt+8
exercise=$(e2e_wait_window "$title" 3) || e2e_fail "Alt+8 did not open exercise 8"
e2e_wait_gone "  Pelko!  ---  3. lecke:" 2 || e2e_fail "the main menu stayed open"

e2e_keys "$exercise" alt+s   # &Start: the focus goes to gap 0
sleep 0.3
for _gap in 0 1 2 3; do answer "$exercise" ""; done

# A wrong form in gap 4 brings up the wrong-answer box; its size tells it from the completion box.
answer "$exercise" "van"
box=$(other_window "$title" "$exercise" 3) || e2e_fail "no wrong-answer box for \"van\""
wrong_size=$(size_of "$box")
e2e_keys "$box" Return
wait_box_gone "$title" || e2e_fail "the wrong-answer box stayed"
e2e_keys "$exercise" BackSpace BackSpace BackSpace

for form in "tanul" "besz;l" "besz;l" "tanul" "-l"; do answer "$exercise" "$form"; done
sleep 0.3
[ "$(window_count "$title")" = 1 ] || e2e_fail "a box came up before the last gap"
answer "$exercise" "olvas"

box=$(other_window "$title" "$exercise" 3) || e2e_fail "no completion box after the tenth gap"
[ "$(size_of "$box")" != "$wrong_size" ] || e2e_fail "the last box is the wrong-answer box"
e2e_keys "$box" Return
wait_box_gone "$title" || e2e_fail "the completion box stayed"

e2e_keys "$exercise" alt+e   # Clos&e
menu=$(e2e_wait_window "  Pelko!  ---  3. lecke:" 3) || e2e_fail "Close did not reopen the main menu"
e2e_keys "$menu" alt+e       # &End
e2e_wait_exit 5 || e2e_fail "End did not end the program"
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS"
echo "1 passed, 0 failed"
