#!/usr/bin/env bash
# Builds the program for a web browser against Qt for WebAssembly (scripts/web/build-qt.sh, run
# first if its cache lacks it), in build-web/ or the folder given, and makes the site in its
# site/ folder (scripts/web/site.sh): what any static web server can publish as it stands, put
# in place in one step where a server already publishes it. Extra arguments go to CMake's
# configure. With Qt 6.8.2 the program is built inside the build root the Qt build made. The
# default folder is build-web/, or build-web-6.4.2/ with PELKO_WEB_QT=6.4.2.
#
#   scripts/web/build.sh [BUILD_DIR [CMAKE_ARGS...]]
set -euo pipefail
source "$(dirname "$0")/common.sh"
default_build=$repo/build-web
[ -n "$web_root" ] || default_build=$repo/build-web-$web_qt
build=$(realpath -m "${1:-$default_build}")
shift $(($# > 0 ? 1 : 0))

[ -f "$qt_prefix/pelko-built" ] || "$web_dir/build-qt.sh"
need_packages "${web_packages[@]}"
# A folder configured against the other Qt starts afresh.
if [ -f "$build/CMakeCache.txt" ] && ! grep -q "^Qt6_DIR:PATH=$qt_prefix/" "$build/CMakeCache.txt"; then
    rm -rf "$build"
fi
mkdir -p "$build"
# The faces are this host's (the ones its licence notice describes), seen in the build root too.
seen=("$repo" "$build" "$qt_prefix" /usr/share/fonts/truetype/liberation2)
web_run "${seen[@]}" -- "$qt_prefix/bin/qt-cmake" -G Ninja -S "$repo" -B "$build" \
    -DCMAKE_BUILD_TYPE=MinSizeRel -DPELKO_BUILD_TESTS=OFF "$@" >/dev/null
web_run "${seen[@]}" -- nice cmake --build "$build" --parallel "${PELKO_JOBS:-4}"

"$web_dir/site.sh" "$build/pelko.js" "$build/pelko.wasm" "$build/site"
