#!/usr/bin/env bash
# Where no window can be shown, the real program says why in one line and ends with status 1
# before any window: no display, a display nobody serves, an 8-bit screen Qt cannot paint
# (colour-mapped or grey), a platform asked for that is not there or has no screen, a scale no
# window can be drawn at. Where it can, it runs: a 16-bit screen, the offscreen platform with no
# display. A row's status and first line of output are checked as they stand; none may abort or
# crash. Whatever XDG_RUNTIME_DIR holds, a whole session leaves no runtime directory behind, in
# the temporary folder, at the root or in the working folder. Without a session bus it starts
# none and waits for none.
source "$(dirname "$0")/lib.sh"
app=$(realpath "$1")

# The environment as a learner's shell would have it, without the display the test itself uses.
plain=(env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE -u QT_QPA_PLATFORM)

# Runs the program to its end in the given environment, within $limit seconds (30 unless set);
# sets status and first.
run_to_end() {
    local out=$E2E_TMP/row.log limit=${limit:-30}
    status=0
    timeout "$limit" "${plain[@]}" "$@" "$app" >"$out" 2>&1 || status=$?
    first=$(head -n1 "$out")
    [ "$status" = 124 ] && e2e_fail "still running after $limit s in: $*"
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

# Grey 8-bit screens: every paint fails there too, and the first caret drawn crashed.
for grey in "1 GrayScale" "0 StaticGray"; do
    e2e_start_display 8 -cc "${grey% *}"
    row "depth 8, ${grey#* }" 1 "pelko: cannot draw on the screen of display \"$DISPLAY\": its \
colour depth is 8 bits per pixel (${grey#* }), which Qt cannot paint. Run the X server with 24 or \
16 bits per pixel (for Xvfb: -screen 0 1280x1024x24)." DISPLAY="$DISPLAY"
done

# Scales no window can be drawn at, within a few seconds: -1 crashed on the first paint, 0 and
# nan never showed a window, 1000 and a font DPI of 10,000 took all memory. The line shows the
# scale Qt made of the setting.
e2e_start_display 24
for scale in "QT_SCALE_FACTOR=-1 -1" "QT_SCALE_FACTOR=0 0" "QT_SCALE_FACTOR=nan nan" \
    "QT_SCALE_FACTOR=1000 1000" "QT_FONT_DPI=10000 104.167"; do
    limit=10 row "${scale% *}" 1 "pelko: cannot draw the windows at a scale of ${scale#* } screen \
pixels to the pixel. Set QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS and QT_FONT_DPI to give a scale \
between 0.25 and 8, or unset them." DISPLAY="$DISPLAY" "${scale% *}"
done

# A platform that opens without a screen: the first window shown aborted.
row "linuxfb, no framebuffer" 1 "pelko: no screen to show the windows on: the display platform \
\"linuxfb\" found none. Check QT_QPA_PLATFORM or -platform, or leave both unset to use the \
desktop's own." QT_QPA_PLATFORM="linuxfb:fb=$E2E_TMP/no-framebuffer"

# A display named with control characters: shown escaped, not sent to the terminal.
row "DISPLAY with control characters" 1 "pelko: cannot open the X display \":$free\\x1b[2J\\x07\": no \
X server answers there, or it refused the connection. Check DISPLAY, or start Pelko! from a \
desktop session." DISPLAY=":$free"$'\e[2J\a'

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

# One session through the main menu to End in the given environment; nothing said, status 0.
# Sets menu_after to the seconds from the start to the main menu.
session() {
    local name=$1 start
    shift
    E2E_APP_ENV=(env "$@" QT_QPA_PLATFORM=xcb DISPLAY="$DISPLAY")
    start=$(date +%s%N)
    e2e_start_app "${E2E_APP_ENV[@]}" "$app"
    menu=$(e2e_wait_window "  Pelko!  ---  3. lecke:" 10) || e2e_fail "$name: no main menu"
    menu_after=$((($(date +%s%N) - start) / 1000000))
    e2e_keys "$menu" alt+e
    e2e_wait_exit 5 || e2e_fail "$name: End did not end the program"
    [ "$E2E_STATUS" = 0 ] || e2e_fail "$name: exit status $E2E_STATUS"
    [ -s "$E2E_TMP/app.log" ] && e2e_fail "$name: the program said: $(head -n1 "$E2E_TMP/app.log")"
    return 0
}

# A runtime directory Qt would not take, or none, and where it would have made its own instead:
# under TMPDIR, at the root (TMPDIR naming no folder), in the working folder (a relative path).
# Each session must leave the temporary and the working folder empty, the root as it was, and
# what XDG_RUNTIME_DIR named as it was.
e2e_start_display 24
work=$E2E_TMP/work
mkdir -p "$work/file" "$work/open" "$work/read-only"
rm -r "$work/file"
touch "$work/file"
chmod 0777 "$work/open"
chmod 0500 "$work/read-only"
root_before=$(ls -A /)
for runtime in "unset, TMPDIR missing|-u XDG_RUNTIME_DIR TMPDIR=$temp/missing" \
    "a file|XDG_RUNTIME_DIR=$work/file TMPDIR=$temp" \
    "a 0777 folder|XDG_RUNTIME_DIR=$work/open TMPDIR=$temp" \
    "a read-only folder|XDG_RUNTIME_DIR=$work/read-only TMPDIR=$temp" \
    "a path that does not exist|XDG_RUNTIME_DIR=$work/missing TMPDIR=$temp" \
    "relative|XDG_RUNTIME_DIR=runtime TMPDIR=$temp"; do
    name="XDG_RUNTIME_DIR ${runtime%%|*}"
    read -ra vars <<<"${runtime#*|}"
    (cd "$temp" && session "$name" "${vars[@]}")
    left=$(find "$temp" "$work" -mindepth 1 -newer "$work/file")
    [ -z "$left" ] || e2e_fail "$name: left behind: $left"
    [ "$(ls -A /)" = "$root_before" ] || e2e_fail "$name: the root now holds: $(ls -A /)"
    [ -f "$work/file" ] && [ "$(stat -c %a "$work/open")" = 777 ] &&
        [ "$(stat -c %a "$work/read-only")" = 500 ] && [ ! -e "$work/missing" ] ||
        e2e_fail "$name: what XDG_RUNTIME_DIR named was changed"
    echo "$name: runs, nothing left"
done

# No session bus: none started, nothing written for one under HOME, no process of the
# program's left, and the main menu as soon as with a bus. A bus started for the program would
# find HOME missing and keep the start waiting for seconds. The baseline is a session with a
# private bus of its own on the same display.
command -v dbus-daemon >/dev/null || e2e_fail "dbus-daemon is not installed (dbus)"
bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1 --nopidfile)
bus_address=$(sed -n 1p <<<"$bus")
E2E_PIDS+=("$(sed -n 2p <<<"$bus")")
session "with a session bus" DBUS_SESSION_BUS_ADDRESS="$bus_address" HOME="$E2E_TMP/no-home"
with_bus=$menu_after
mkdir -p "$E2E_TMP/home"
mark="PELKO_E2E_RUN=$E2E_TMP"
# HOME missing first, while no bus of the program's own could be found on the display.
for home in "$E2E_TMP/no-home" "$E2E_TMP/home"; do
    name="no session bus, HOME ${home##*/}"
    session "$name" -u DBUS_SESSION_BUS_ADDRESS HOME="$home" "$mark"
    echo "$name: main menu after $menu_after ms (with a bus $with_bus ms)"
    [ "$menu_after" -le $((with_bus + 1500)) ] ||
        e2e_fail "$name: the main menu came $((menu_after - with_bus)) ms later than with a bus"
    sleep 0.5
    written=$(find "$E2E_TMP/home" -mindepth 1)
    [ -z "$written" ] || e2e_fail "$name: written under HOME: $written"
    for environ in /proc/[0-9]*/environ; do
        if tr '\0' '\n' 2>/dev/null <"$environ" | grep -qxF "$mark"; then
            e2e_fail "$name: left running: $(tr '\0' ' ' <"${environ%/environ}/cmdline")"
        fi
    done
done
echo "no session bus: none started, nothing written, nothing left running"
echo "22 passed, 0 failed"
