#!/usr/bin/env bash
# The program keeps no files and no settings and talks to nothing but the display and the
# desktop buses. The real binary runs under strace over a short keyboard session (splash, menu,
# a wrong answer in exercise 1, exercises 4, 7 and 8, End) with an empty home, runtime dir and
# working directory; any file opened for writing, created, renamed, removed or truncated, any
# socket that is not a local one and any connection to an unlisted address fails the test, and
# the three directories must still be empty afterwards.
source "$(dirname "$0")/lib.sh"
app=$(realpath "$1")

command -v strace >/dev/null || e2e_fail "strace is not installed"
command -v dbus-daemon >/dev/null || e2e_fail "dbus-daemon is not installed (dbus-x11)"
[ -x /usr/libexec/at-spi-bus-launcher ] || e2e_fail "at-spi-bus-launcher is not installed (at-spi2-core)"

e2e_start_display

# A desktop has its session bus and accessibility bus before any program starts; they get a
# home and runtime dir of their own, so whatever they keep is not counted against the program.
# Without a session bus libdbus would autolaunch one through dbus-launch, which records the
# bus under $HOME/.dbus: that is no desktop's situation, so it is not what is tested here.
bus=$E2E_TMP/bus
mkdir -p "$bus/home" "$bus/run"
chmod 700 "$bus/run"
session_socket=$bus/session
HOME=$bus/home XDG_RUNTIME_DIR=$bus/run dbus-daemon --session --nofork \
    --address="unix:path=$session_socket" >"$E2E_TMP/dbus.log" 2>&1 &
E2E_PIDS+=($!)
for _ in $(seq $((100 * E2E_SLACK))); do [ -S "$session_socket" ] && break; sleep 0.05; done
[ -S "$session_socket" ] || e2e_fail "the session bus did not start"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$session_socket"
HOME=$bus/home XDG_RUNTIME_DIR=$bus/run /usr/libexec/at-spi-bus-launcher --launch-immediately \
    >"$E2E_TMP/atspi.log" 2>&1 &
E2E_PIDS+=($!)
for _ in $(seq $((100 * E2E_SLACK))); do
    compgen -G "$bus/run/at-spi/bus*" >/dev/null && break
    sleep 0.05
done
compgen -G "$bus/run/at-spi/bus*" >/dev/null || e2e_fail "the accessibility bus did not start"
# The bridge connects as it would for a screen reader, so that path is traced too.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# The program's own places, empty; the XDG dirs default to inside the home.
home=$E2E_TMP/home
runtime=$E2E_TMP/runtime
work=$E2E_TMP/work
mkdir -p "$home" "$runtime" "$work"
chmod 700 "$runtime"
unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_STATE_HOME
export HOME=$home XDG_RUNTIME_DIR=$runtime

log=$E2E_TMP/strace.log
# LeakSanitizer cannot work under ptrace; the other end-to-end runs check the same binary for
# leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
cd "$work" || e2e_fail "cannot enter $work"
e2e_start_app strace -f -o "$log" -e trace=open,openat,openat2,creat,rename,renameat,renameat2,unlink,unlinkat,mkdir,mkdirat,truncate,ftruncate,connect,bind,sendto,socket \
    "$app"

# strace slows the start a little.
e2e_wait_window "  About Pelko!" 10 >/dev/null || e2e_fail "no splash"
menu=$(e2e_wait_window "  Pelko!  ---  3. lecke:" 5) || e2e_fail "no main menu after the splash"

e2e_keys "$menu" alt+1
window=$(e2e_wait_window "  Pelko!  ---  3. lecke: 1." 3) || e2e_fail "Alt+1 did not open exercise 1"
e2e_keys "$window" alt+s
sleep 0.3
e2e_type "$window" "zz"
e2e_keys "$window" Return
box=$(e2e_wait_window "Vorsel! ---  3. Lecke: 1" 3) || e2e_fail "no wrong-answer box"
e2e_keys "$box" Return
e2e_wait_gone "Vorsel! ---  3. Lecke: 1" 2 || e2e_fail "Return did not close the wrong-answer box"

e2e_keys "$window" alt+4
window=$(e2e_wait_window "  Pelko!  ---  3. lecke: 4." 3) || e2e_fail "Alt+4 did not open exercise 4"
e2e_keys "$window" alt+e     # Clos&e
menu=$(e2e_wait_window "  Pelko!  ---  3. lecke:" 3) || e2e_fail "Close did not reopen the main menu"
e2e_keys "$menu" alt+7
window=$(e2e_wait_window "  Pelko!  ---  3. lecke: 7." 3) || e2e_fail "Alt+7 did not open exercise 7"
e2e_keys "$window" alt+8
window=$(e2e_wait_window "  Pelko!  ---  3. lecke:  8." 3) || e2e_fail "Alt+8 did not open exercise 8"
e2e_keys "$window" alt+e     # Clos&e
menu=$(e2e_wait_window "  Pelko!  ---  3. lecke:" 3) || e2e_fail "Close did not reopen the main menu"
e2e_keys "$menu" alt+e       # &End
# strace ends when the last traced process has, and exits with the program's status.
e2e_wait_exit 10 || e2e_fail "End did not end the program"
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS"
[ -s "$log" ] || e2e_fail "strace wrote no log"

display_socket="/tmp/.X11-unix/X${DISPLAY#:}"
violations=$(awk -v runtime="$runtime" -v x11="$display_socket" -v session="$session_socket" \
                 -v a11y="$bus/run/at-spi/" '
    # Call lines: "PID name(args) = result" or "PID name(args <unfinished ...>"; the resumed
    # halves carry no arguments.
    !match($0, /^[0-9]+ +[a-z0-9_]+\(/) { next }
    {
        name = $2
        sub(/\(.*/, "", name)
    }
    name == "open" || name == "openat" || name == "openat2" {
        # The flags follow the path; openat2 names them in its struct.
        flags = $0
        if (name == "openat2") sub(/.*flags=/, "", flags)
        else sub(/^[^"]*"([^"\\]|\\.)*", /, "", flags)
        sub(/[^A-Z0-9_|].*/, "", flags)
        if (flags ~ /(^|\|)(O_WRONLY|O_RDWR|O_CREAT|O_TRUNC)(\||$)/) print
        next
    }
    name ~ /^(creat|rename|renameat|renameat2|unlink|unlinkat|mkdirat|truncate|ftruncate|bind)$/ {
        print
        next
    }
    name == "mkdir" {
        # Qt makes sure the runtime dir exists (it would create it 0700); it does exist.
        if (index($0, "mkdir(\"" runtime "\", ") == 0) print
        next
    }
    name == "socket" {
        if ($0 !~ /socket\(AF_UNIX,/) print
        next
    }
    name == "sendto" {
        # Only on connected sockets: an address here would bypass the connect check.
        if ($0 ~ /sa_family=/) print
        next
    }
    name == "connect" {
        path = $0
        if (!sub(/.*sun_path=@?"/, "", path) || $0 !~ /sa_family=AF_UNIX/) { print; next }
        sub(/".*/, "", path)
        if (path != x11 && path != session && index(path, a11y) != 1) print
        next
    }
' "$log")
if [ -n "$violations" ]; then
    e2e_fail "the program reached beyond its surface:
$violations"
fi

# The trace is worth something only if it saw the program at work.
grep -q "sun_path=@\\?\"$display_socket\"" "$log" || e2e_fail "no connection to the display in the trace"
grep -q "sun_path=\"$bus/run/at-spi/" "$log" ||
    e2e_fail "the accessibility bridge never reached its bus; the trace does not cover it"

for dir in "$home" "$runtime" "$work"; do
    left=$(find "$dir" -mindepth 1)
    [ -z "$left" ] || e2e_fail "the program left files behind:
$left"
done
echo "1 passed, 0 failed"
