#!/usr/bin/env bash
# Saves the Windows pictures of the README (docs/screenshots/windows/, or the folder given): the
# main menu and exercise 1 with its key chart, the program run under Wine in a virtual desktop,
# where Wine draws the windows' frames as Windows does. Each picture is the window cut from the
# desktop, around which the background window shows its colour.
set -euo pipefail
source "$(dirname "$0")/common.sh"
out=$(realpath -m "${1:-$repo/docs/screenshots/windows}")
need_packages "${wine_packages[@]}"
"$windows_dir/build.sh" "$repo/build-windows" >/dev/null

source "$repo/tests/e2e/lib.sh"
e2e_start_display
unset QT_QPA_PLATFORM
export WINEPREFIX=$cache/wine-shots
if [ -d "$WINEPREFIX" ]; then wine_marlett; else wine_prefix_init; fi
WINEPATH=$(build_winepath)
export WINEPATH
mkdir -p "$out"
"$wine" explorer /desktop=pelko,1280x1024 "$repo/build-windows/pelko.exe" >/dev/null 2>&1 &
E2E_PIDS+=($!)
sleep 6
desktop=$(xdotool search --onlyvisible --name '^pelko' | head -n1)
[ -n "$desktop" ] || e2e_fail "no Wine desktop"

# Below the background window's caption, all but the window on show has its colour.
save() {
    import -window "$desktop" "$E2E_TMP/desktop.png"
    convert "$E2E_TMP/desktop.png" -crop +0+40 +repage -trim +repage "$out/$1.png"
    echo "$out/$1.png"
}
save main-menu
xdotool windowactivate --sync "$desktop" 2>/dev/null || true
xdotool key --delay 100 alt+1
sleep 2
xdotool key --delay 100 alt+c
sleep 1
save suffix
wineserver -k 2>/dev/null || true
