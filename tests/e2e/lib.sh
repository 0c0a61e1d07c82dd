# Sourced by the end-to-end scripts: a private Xvfb display with a window manager, the program
# under test, and helpers to find windows by their exact title. Everything started here is
# stopped when the script exits.
# shellcheck shell=bash
set -euo pipefail

E2E_TMP=$(mktemp -d)
E2E_PIDS=()
# Every wait below ends as soon as what it waits for holds. Its limit is written for a machine at
# rest and stretched E2E_SLACK times (5 by default), so that a busy machine, which is slow and
# not wrong, does not fail the run; only a wait for what never comes takes the whole limit.
E2E_SLACK=${E2E_SLACK:-5}
export E2E_SLACK

e2e_cleanup() {
    local pid
    for pid in "${E2E_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

e2e_fail() {
    echo "FAIL: $*" >&2
    if [ -s "$E2E_TMP/app.log" ]; then
        echo "--- program output (last 40 lines):" >&2
        tail -n 40 "$E2E_TMP/app.log" >&2
    fi
    exit 1
}

# Starts Xvfb on a free display number and openbox on it; exports DISPLAY. $1 is the colour
# depth, 24 by default; any further arguments go to Xvfb (-cc 1 for a grey screen).
e2e_start_display() {
    command -v Xvfb >/dev/null || e2e_fail "Xvfb is not installed"
    command -v xdotool >/dev/null || e2e_fail "xdotool is not installed"
    rm -f "$E2E_TMP/display"
    Xvfb -displayfd 3 -screen 0 "1280x1024x${1:-24}" "${@:2}" -nolisten tcp 3>"$E2E_TMP/display" \
        >>"$E2E_TMP/xvfb.log" 2>&1 &
    E2E_PIDS+=($!)
    for _ in $(seq $((100 * E2E_SLACK))); do
        [ -s "$E2E_TMP/display" ] && break
        sleep 0.05
    done
    [ -s "$E2E_TMP/display" ] || e2e_fail "Xvfb did not start"
    DISPLAY=":$(head -n1 "$E2E_TMP/display")"
    export DISPLAY
    unset WAYLAND_DISPLAY
    export QT_QPA_PLATFORM=xcb
    # With no session bus Qt would start one of its own and leave its files under $HOME; a
    # test that wants a bus starts one (see e2e_keymap.sh).
    export DBUS_SESSION_BUS_ADDRESS=${DBUS_SESSION_BUS_ADDRESS:-disabled:}
    if command -v openbox >/dev/null; then
        # E2E_OPENBOX_RC may name a configuration (key bindings); by default openbox has none.
        openbox --config-file "${E2E_OPENBOX_RC:-/dev/null}" >"$E2E_TMP/openbox.log" 2>&1 &
        E2E_PIDS+=($!)
        sleep 0.3
    fi
}

# A private session bus with the accessibility bus on it, and Qt's bridge on without a screen
# reader; sets E2E_PYTHON to the interpreter that has pyatspi. Call after e2e_start_display.
# Arguments, if any, are the bus launcher to run in place of Debian's.
e2e_start_atspi() {
    # Debian's pyatspi is installed for the system interpreter only.
    E2E_PYTHON=/usr/bin/python3
    [ -x "$E2E_PYTHON" ] || E2E_PYTHON=python3
    command -v dbus-launch >/dev/null || e2e_fail "dbus-launch is not installed (dbus-x11)"
    [ -x /usr/libexec/at-spi-bus-launcher ] ||
        e2e_fail "at-spi-bus-launcher is not installed (at-spi2-core)"
    "$E2E_PYTHON" -c 'import pyatspi' 2>/dev/null ||
        e2e_fail "pyatspi is not installed (python3-pyatspi)"
    # The bus tools keep a little state under $HOME; a private one keeps the real one clean.
    export HOME="$E2E_TMP/home"
    mkdir -p "$HOME"
    eval "$(dbus-launch --sh-syntax)"
    E2E_PIDS+=("$DBUS_SESSION_BUS_PID")
    if [ $# -gt 0 ]; then
        "$@" >"$E2E_TMP/atspi.log" 2>&1 &
    else
        /usr/libexec/at-spi-bus-launcher --launch-immediately >"$E2E_TMP/atspi.log" 2>&1 &
    fi
    E2E_PIDS+=($!)
    # Until the launcher holds its name, a question to it would have the session bus start
    # Debian's own launcher beside it.
    for _ in $(seq $((100 * E2E_SLACK))); do
        dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
            org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null |
            grep -q "boolean true" && break
        sleep 0.05
    done
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

# Starts the program; its pid is in E2E_APP.
e2e_start_app() {
    "$@" >"$E2E_TMP/app.log" 2>&1 &
    E2E_APP=$!
    E2E_PIDS+=("$E2E_APP")
}

# Prints the ids of the visible windows whose title is exactly $1.
e2e_windows_titled() {
    local id
    for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
        [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ] && echo "$id"
    done
    return 0
}

# Waits up to $2 seconds (default 5, times E2E_SLACK) for a visible window titled exactly $1;
# prints its id.
e2e_wait_window() {
    local title=$1 limit=$((${2:-5} * E2E_SLACK)) start=$SECONDS ids
    while :; do
        ids=$(e2e_windows_titled "$title")
        if [ -n "$ids" ]; then
            echo "$ids" | head -n1
            return 0
        fi
        [ $((SECONDS - start)) -ge "$limit" ] && return 1
        sleep 0.05
    done
}

# Waits up to $2 seconds (times E2E_SLACK) for no visible window titled exactly $1.
e2e_wait_gone() {
    local title=$1 limit=$((${2:-5} * E2E_SLACK)) start=$SECONDS
    while [ -n "$(e2e_windows_titled "$title")" ]; do
        [ $((SECONDS - start)) -ge "$limit" ] && return 1
        sleep 0.05
    done
}

# Gives window $1 the keyboard focus, then sends the remaining arguments as xdotool key names.
e2e_keys() {
    local id=$1
    shift
    xdotool windowactivate --sync "$id" 2>/dev/null || xdotool windowfocus --sync "$id"
    xdotool key --clearmodifiers --delay 30 "$@"
}

# Types text $2 into window $1 with real key events.
e2e_type() {
    xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"
    xdotool type --clearmodifiers --delay 30 -- "$2"
}

# Waits up to $1 seconds (times E2E_SLACK) for the program to exit; its exit status is then in
# E2E_STATUS. (Not in a command substitution: only this shell can collect its child's status.)
# shellcheck disable=SC2034  # E2E_STATUS is read by the scripts that source this file
e2e_wait_exit() {
    local limit=$(($1 * E2E_SLACK)) start=$SECONDS
    while kill -0 "$E2E_APP" 2>/dev/null; do
        [ $((SECONDS - start)) -ge "$limit" ] && return 1
        sleep 0.05
    done
    E2E_STATUS=0
    wait "$E2E_APP" || E2E_STATUS=$?
}

# The pictures of each window of the Linux build (Release, build-release/) into $1, taken by
# scripts/windows/learner.py on this display: what the other builds' windows are compared with.
e2e_linux_shots() {
    cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build build-release --parallel "${PELKO_JOBS:-6}" --target pelko >/dev/null
    QT_QPA_PLATFORM=xcb build-release/pelko >"$E2E_TMP/linux.log" 2>&1 &
    E2E_APP=$!
    E2E_PIDS+=("$E2E_APP")
    python3 scripts/windows/learner.py shots "$1" || e2e_fail "no pictures on Linux"
    e2e_wait_exit 10 || e2e_fail "End did not end the Linux program"
}
