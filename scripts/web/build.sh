#!/usr/bin/env bash
# Builds the program for a web browser against Qt for WebAssembly (scripts/web/build-qt.sh, run
# first if its cache lacks it), in build-web/ or the folder given, and makes the site in its
# site/ folder (scripts/web/site.sh): what any static web server can publish as it stands, put
# in place in one step where a server already publishes it. Extra arguments go to CMake's
# configure.
#
#   scripts/web/build.sh [BUILD_DIR [CMAKE_ARGS...]]
set -euo pipefail
source "$(dirname "$0")/common.sh"
build=$(realpath -m "${1:-$repo/build-web}")
shift $(($# > 0 ? 1 : 0))

[ -f "$qt_prefix/pelko-built" ] || "$web_dir/build-qt.sh"
need_packages "${web_packages[@]}"
web_env
"$qt_prefix/bin/qt-cmake" -G Ninja -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DPELKO_BUILD_TESTS=OFF "$@" >/dev/null
cmake --build "$build" --parallel "${PELKO_JOBS:-6}"

"$web_dir/site.sh" "$build/pelko.js" "$build/pelko.wasm" "$build/site"
