#!/usr/bin/env bash
# Saves the Windows pictures of the README (docs/screenshots/windows/, or the folder given): the
# screenshot tool's fixed session, cross-built and run under Wine in a virtual desktop of its
# own, where Wine draws the windows' frames as Windows does.
set -euo pipefail
source "$(dirname "$0")/common.sh"
out=$(realpath -m "${1:-$repo/docs/screenshots/windows}")
need_packages "${wine_packages[@]}"
"$windows_dir/build.sh" "$repo/build-windows" >/dev/null

source "$repo/tests/e2e/lib.sh"
e2e_start_display
unset QT_QPA_PLATFORM
export WINEPREFIX=$cache/wine-shots
[ -d "$WINEPREFIX" ] || wine_prefix_init
export WINEPATH="$(wine_dir "$qt_prefix/bin");$(wine_dir "$(dirname "${mingw_runtime[0]}")")"
WINEPATH+=";$(wine_dir "$(dirname "${mingw_runtime[2]}")")"
mkdir -p "$out"
"$wine" explorer /desktop=pelko,1280x1024 "$repo/build-windows/tools/screenshots.exe" \
    "$(wine_dir "$E2E_TMP/shots")"
wineserver -w
cp "$E2E_TMP/shots/main-menu.png" "$E2E_TMP/shots/suffix.png" "$out/"
echo "$out"
