#!/usr/bin/env bash
# The program as a learner who only listens hears it through Debian's screen reader, Orca:
# orca_learner.py drives it by real keys and checks what Orca says (its debug log's
# "SPEECH OUTPUT" lines). Orca runs headless with settings of its own, a private speech server
# with no audio, and in a PID namespace of its own: Orca will not start beside another Orca of
# the same user, and nothing here may touch one that is running.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

if [ -z "${E2E_ORCA_NAMESPACE:-}" ]; then
    command -v orca >/dev/null || { echo "FAIL: orca is not installed" >&2; exit 1; }
    command -v speech-dispatcher >/dev/null ||
        { echo "FAIL: speech-dispatcher is not installed" >&2; exit 1; }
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
export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
export XDG_RUNTIME_DIR=$E2E_TMP/run
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# A speech server that speaks nowhere: its dummy module answers every request at once. With
# no sound server, the default PulseAudio output fails its start; libao's failure is not fatal.
mkdir -p "$E2E_TMP/speechd"
cat >"$E2E_TMP/speechd/speechd.conf" <<'EOF'
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
AudioOutputMethod "libao"
EOF
speech-dispatcher --run-single --timeout 0 --config-dir "$E2E_TMP/speechd" \
    --log-dir "$E2E_TMP" >"$E2E_TMP/speechd.log" 2>&1 &
E2E_PIDS+=($!)
for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ] && break
    sleep 0.05
done
[ -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ] || {
    cat "$E2E_TMP/speechd.log" >&2
    e2e_fail "the speech server did not start"
}

# Starts Orca with the settings in directory $1 (none there: Orca's own defaults, as it comes),
# and waits until it is ready. Orca writes its debug log through a buffer it never flushes,
# except to a terminal, where it writes by the line: it gets a pseudo-terminal, copied to the
# log as the lines come.
speech_log=$E2E_TMP/orca.log
start_orca() {
    "$E2E_PYTHON" - "$speech_log" orca --user-prefs "$1" >"$E2E_TMP/orca.out" 2>&1 <<'PY' &
import os, pty, subprocess, sys, tty
master, slave = pty.openpty()
tty.setraw(slave)
subprocess.Popen(sys.argv[2:] + ["--debug-file", os.ttyname(slave)])
with open(sys.argv[1], "ab", buffering=0) as log:
    while True:
        try:
            chunk = os.read(master, 65536)
        except OSError:
            break
        if not chunk:
            break
        log.write(chunk)
PY
    orca_wrapper=$!
    E2E_PIDS+=($!)
    # Ready once it says so one more time than before (the log goes on over a restart).
    # grep -c prints nothing for a log not written yet: that counts 0.
    local before now
    before=$(grep -c "$ready" "$speech_log" 2>/dev/null || true)
    for _ in $(seq 1800); do
        now=$(grep -c "$ready" "$speech_log" 2>/dev/null || true)
        [ "${now:-0}" -gt "${before:-0}" ] && return
        sleep 0.05
    done
    cat "$E2E_TMP/orca.out" >&2; tail -20 "$speech_log" >&2
    e2e_fail "Orca did not start"
}
# Orca says it is on before it listens to the desktop's events; it listens from the moment it
# logs that its registry loop starts.
ready="ORCA: Starting registry"

# The settings the README tells a learner to make: no braille display, and typing echoed by the
# letter inserted rather than by the key pressed (a key of the 18-key map names punctuation, not
# the letter it types). The other folder has none: Orca's own defaults, as it comes.
mkdir -p "$E2E_TMP/orca" "$E2E_TMP/orca-as-it-comes"
cat >"$E2E_TMP/orca/user-settings.conf" <<'EOF'
{"general": {"enableBraille": false, "enableKeyEcho": false, "enableEchoByCharacter": true,
             "enableTutorialMessages": false},
 "profiles": {"default": {"profile": ["Default", "default"]}},
 "pronunciations": {}, "keybindings": {}}
EOF

# A learner's program does not force Qt's bridge on: it comes up when it finds the screen reader.
unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON

case $order in
    orca-first | slow-bus)
        start_orca "$E2E_TMP/orca-as-it-comes"
        e2e_start_app "$app"
        ;;
    no-session-bus)
        start_orca "$E2E_TMP/orca-as-it-comes"
        e2e_start_app env -u DBUS_SESSION_BUS_ADDRESS "$app"
        ;;
    program-first)
        # The program waits at its main menu when Orca starts.
        e2e_start_app "$app"
        e2e_wait_window "  Pelko!  ---  3. lecke:" 10 >/dev/null ||
            e2e_fail "the main menu did not show before Orca started"
        start_orca "$E2E_TMP/orca"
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
    start_orca "$E2E_TMP/orca"
    "$E2E_PYTHON" "$here/orca_learner.py" "$here/../.." "$speech_log" orca-restarted ||
        status=$?
fi
# Kept for a look at what Orca did: E2E_ORCA_LOG names where.
[ -n "${E2E_ORCA_LOG:-}" ] && cp "$speech_log" "$E2E_ORCA_LOG"
if [ "$status" != 0 ]; then
    e2e_fail "the listening learner did not hear it all"
fi
echo "1 passed, 0 failed"
