#!/usr/bin/env bash
# The program as a learner who only listens hears it through Debian's screen reader, Orca:
# orca_learner.py drives it by real keys and checks what Orca says (its debug log's
# "SPEECH OUTPUT" lines). Orca runs headless with settings of its own, a private speech server
# with no audio, and in a PID namespace of its own: Orca will not start beside another Orca of
# the same user, and nothing here may touch one that is running.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

if [ -z "${E2E_ORCA_NAMESPACE:-}" ]; then
    # When this shell, the namespace's first process, ends, the kernel ends all it started.
    userns=()
    [ "$(id -u)" -eq 0 ] || userns=(--user --map-root-user)
    exec env E2E_ORCA_NAMESPACE=1 unshare "${userns[@]}" --pid --fork --mount-proc \
        bash "$0" "$@"
fi

source "$here/lib.sh"
app=$1
# orca-first: Orca as it comes, before the program, every exercise; program-first: Orca with
# echo by character (the setting the README tells of), started while the program waits at its
# main menu, then restarted; slow-bus: as orca-first, with a bus launcher slow to answer, up to
# the main menu only; no-session-bus: as orca-first, the program started without a session bus
# (it finds the accessibility bus the display names), up to an item of exercise 1 and Orca's
# Where Am I there.
order=${2:-orca-first}

e2e_start_display
if [ "$order" = slow-bus ]; then
    # A busy machine's bus launcher, which answers where the accessibility bus is only after
    # half a second: the splash is still up, and was activated, before that answer.
    e2e_start_atspi /usr/bin/python3 "$here/slow_bus_launcher.py" 500
else
    e2e_start_atspi
fi
source "$here/orca.sh"

# A learner's program does not force Qt's bridge on: it comes up when it finds the screen reader.
unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON

case $order in
    orca-first | slow-bus)
        start_orca "$orca_as_it_comes"
        e2e_start_app "$app"
        ;;
    no-session-bus)
        start_orca "$orca_as_it_comes"
        e2e_start_app env -u DBUS_SESSION_BUS_ADDRESS "$app"
        ;;
    program-first)
        # The program waits at its main menu when Orca starts.
        e2e_start_app "$app"
        e2e_wait_window "  Pelko!  ---  3. lecke:" 10 >/dev/null ||
            e2e_fail "the main menu did not show before Orca started"
        start_orca "$orca_settings"
        ;;
esac
status=0
"$E2E_PYTHON" "$here/orca_learner.py" "$here/../.." "$speech_log" "$order" || status=$?
if [ "$order" = program-first ] && [ "$status" = 0 ]; then
    # Orca restarted, as blind users do when it hangs: the program is heard again.
    orca=$(pgrep -P "$orca_wrapper" || true)
    [ -n "$orca" ] && kill "$orca"
    # Its copier holds the terminal open, and would wait for ever. A new Orca started beside
    # the old one, still shutting down, waits on it.
    kill "$orca_wrapper" 2>/dev/null || true
    for _ in $(seq 300); do
        [ -z "$orca" ] || ! kill -0 "$orca" 2>/dev/null && break
        sleep 0.1
    done
    [ -n "$orca" ] && kill -KILL "$orca" 2>/dev/null || true
    start_orca "$orca_settings"
    "$E2E_PYTHON" "$here/orca_learner.py" "$here/../.." "$speech_log" orca-restarted ||
        status=$?
fi
# Kept for a look at what Orca did: E2E_ORCA_LOG names where.
[ -n "${E2E_ORCA_LOG:-}" ] && cp "$speech_log" "$E2E_ORCA_LOG"
if [ "$status" != 0 ]; then
    e2e_fail "the listening learner did not hear it all"
fi
echo "1 passed, 0 failed"
