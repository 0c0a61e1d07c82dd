#!/usr/bin/env bash
# Builds the program for 64-bit Windows against the cross-built Qt (scripts/windows/build-qt.sh,
# run first if its cache lacks it), in build-windows/ or the folder given. Extra arguments go to
# CMake's configure (for example -DPELKO_BUILD_TESTS=OFF).
#
#   scripts/windows/build.sh [BUILD_DIR [CMAKE_ARGS...]]
set -euo pipefail
source "$(dirname "$0")/common.sh"
build=$(realpath -m "${1:-$repo/build-windows}")
shift $(($# > 0 ? 1 : 0))

[ -f "$qt_prefix/pelko-built" ] || "$windows_dir/build-qt.sh"
need_packages "${cross_packages[@]}"
# Qt's toolchain file names the cross toolchain of the checkout that built Qt, which may be
# gone (a removed worktree): this checkout's own is named instead, else CMake quietly takes the
# host compiler.
"$qt_prefix/bin/qt-cmake" -G Ninja -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$toolchain" "$@" >/dev/null
cmake --build "$build" --parallel "${PELKO_JOBS:-6}"
