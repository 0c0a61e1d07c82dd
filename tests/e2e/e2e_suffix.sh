#!/usr/bin/env bash
# The suffix drill under Xvfb with real keys: Alt+S starts and leaves the caret in the suffix
# box, Return there checks the answer and a wrong one opens the message titled by Start; "3a",
# hidden under "3", answers to its access key and runs exercise 3 under the caption of 1.
source "$(dirname "$0")/lib.sh"
app=$1

e2e_start_display
e2e_start_app "$app"

menu=$(e2e_wait_window "  Pelko!  ---  3. lecke:" 5) || e2e_fail "no main menu"
e2e_keys "$menu" alt+1
window=$(e2e_wait_window "  Pelko!  ---  3. lecke: 1." 3) || e2e_fail "Alt+1 did not open exercise 1"

# Answers a wrong word; expects the message box titled $1 and closes it with Return.
wrong_answer() {
    e2e_keys "$window" alt+s
    sleep 0.3
    e2e_type "$window" "zz"
    e2e_keys "$window" Return
    local box
    box=$(e2e_wait_window "$1" 3) || e2e_fail "no wrong-answer message titled \"$1\""
    e2e_keys "$box" Return
    e2e_wait_gone "$1" 2 || e2e_fail "Return did not close the message"
}

wrong_answer "Vorsel! ---  3. Lecke: 1"

e2e_keys "$window" alt+a
sleep 0.3
wrong_answer "Vorsel! ---  3. Lecke: 3"
[ -n "$(e2e_windows_titled "  Pelko!  ---  3. lecke: 1.")" ] ||
    e2e_fail "the caption changed after 3a"

kill -0 "$E2E_APP" 2>/dev/null || e2e_fail "the program ended"
echo "1 passed, 0 failed"
