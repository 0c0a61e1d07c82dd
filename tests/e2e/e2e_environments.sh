#!/usr/bin/env bash
# Where no window can be shown, the real program says why in one line and ends with status 1
# before any window: no display, a display nobody serves, an 8-bit screen Qt cannot paint, a
# platform asked for that is not there. Where it can, it runs: a 16-bit screen, the offscreen
# platform with no display. A row's status and first line of output are checked as they stand;
# none may abort or crash. Without XDG_RUNTIME_DIR, a whole session leaves nothing in the
# temporary folder.
source "$(dirname "$0")/lib.sh"
app=$(realpath "$1")

# The environment as a learner's shell would have it, without the display the test itself uses.
plain=(env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE -u QT_QPA_PLATFORM)

# Runs the program to its end in the given environment; sets status and first.
run_to_end() {
    local out=$E2E_TMP/row.log
    status=0
    timeout 30 "${plain[@]}" "$@" "$app" >"$out" 2>&1 || status=$?
    first=$(head -n1 "$out")
    [ "$status" = 124 ] && e2e_fail "still running after 30 s in: $*"
    return 0
}

# Row: name, the status and the first line expected, the environment.
row() {
    local name=$1 want_status=$2 want_first=$3
    shift 3
    run_to_end "$@"
    echo "$name: status $status, first line: $first"
    [ "$status" = "$want_status" ] && [ "$first" = "$want_first" ] ||
        e2e_fail "$name: status $status and \"$first\", expected $want_status and \"$want_first\""
}

row "no display" 1 "pelko: no display to show the windows on: DISPLAY is not set. Start Pelko! \
from a desktop session, or set DISPLAY to a running X server (for example DISPLAY=:0)."

# A display number no server has taken.
free=9400
while [ -e "/tmp/.X11-unix/X$free" ]; do free=$((free + 1)); done
row "bad DISPLAY" 1 "pelko: cannot open the X display \":$free\": no X server answers there, or \
it refused the connection. Check DISPLAY, or start Pelko! from a desktop session." \
    DISPLAY=":$free"

e2e_start_display 8
row "depth 8" 1 "pelko: cannot draw on the screen of display \"$DISPLAY\": its colour depth is \
8 bits per pixel (PseudoColor), which Qt cannot paint. Run the X server with 24 or 16 bits per \
pixel (for Xvfb: -screen 0 1280x1024x24)." DISPLAY="$DISPLAY"

# Qt's own words for a missing plugin vary with what is installed; the line around them does not.
run_to_end QT_QPA_PLATFORM=wayland
echo "wayland asked for, none there: status $status, first line: $first"
[ "$status" = 1 ] && [[ "$first" == "pelko: cannot open the display platform \"wayland\" ("* ]] &&
    [[ "$first" == *"). Check QT_QPA_PLATFORM or -platform, or leave both unset to use the desktop's own." ]] ||
    e2e_fail "wayland asked for: status $status and \"$first\""

# Runs: the offscreen platform needs no display and shows its windows to nobody.
"${plain[@]}" QT_QPA_PLATFORM=offscreen "$app" >"$E2E_TMP/offscreen.log" 2>&1 &
offscreen=$!
E2E_PIDS+=("$offscreen")
sleep 2
kill -0 "$offscreen" 2>/dev/null || e2e_fail "offscreen: ended: $(head -n1 "$E2E_TMP/offscreen.log")"
grep -q "^pelko:" "$E2E_TMP/offscreen.log" && e2e_fail "offscreen: $(grep "^pelko:" "$E2E_TMP/offscreen.log")"
kill "$offscreen"
echo "offscreen, no display: runs"

# Runs: a 16-bit screen, through the splash into the main menu and End, with nothing to say;
# without a runtime directory, and nothing left in the temporary folder afterwards.
e2e_start_display 16
temp=$E2E_TMP/temp
mkdir -p "$temp"
E2E_APP_ENV=(env -u XDG_RUNTIME_DIR TMPDIR="$temp" QT_QPA_PLATFORM=xcb)
e2e_start_app "${E2E_APP_ENV[@]}" "$app"
e2e_wait_window "  About Pelko!" 5 >/dev/null || e2e_fail "depth 16: no splash"
menu=$(e2e_wait_window "  Pelko!  ---  3. lecke:" 3) || e2e_fail "depth 16: no main menu"
e2e_keys "$menu" alt+4
exercise=$(e2e_wait_window "  Pelko!  ---  3. lecke: 4." 3) || e2e_fail "depth 16: no exercise 4"
e2e_keys "$exercise" alt+e   # Clos&e
menu=$(e2e_wait_window "  Pelko!  ---  3. lecke:" 3) || e2e_fail "depth 16: Close did not reopen the menu"
e2e_keys "$menu" alt+e       # &End
e2e_wait_exit 5 || e2e_fail "depth 16: End did not end the program"
[ "$E2E_STATUS" = 0 ] || e2e_fail "depth 16: exit status $E2E_STATUS"
[ -s "$E2E_TMP/app.log" ] && e2e_fail "depth 16: the program said something"
left=$(find "$temp" -mindepth 1)
[ -z "$left" ] || e2e_fail "without XDG_RUNTIME_DIR the program left behind: $left"
echo "depth 16, no runtime directory: runs, status 0, nothing said, nothing left"
echo "6 passed, 0 failed"
