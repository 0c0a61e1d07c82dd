#!/usr/bin/env bash
# Cross-builds Qt (qtbase and Qt SVG) for 64-bit Windows with MinGW-w64, once, into a cache
# folder outside the tree. A second run finds the finished build and does nothing (and needs no
# tarballs).
#
#   scripts/windows/build-qt.sh [--tarballs DIR]
#
# DIR holds qtbase-everywhere-src-6.4.2*.tar.xz, qtsvg-everywhere-src-6.4.2.tar.xz and their
# SHA256SUMS; by default the shared/deps folder beside the checkout. PELKO_CACHE moves the cache
# (default ~/.cache/pelko), PELKO_JOBS sets the build jobs (default 6).
set -euo pipefail
source "$(dirname "$0")/common.sh"

qt_built_from_tarballs "$@" && { echo "Qt $qt_version for Windows is ready in $qt_prefix"; exit 0; }

need_packages "${cross_packages[@]}"
check_qt_tarballs

jobs=${PELKO_JOBS:-6}
work=$cache/qt-build
rm -rf "$qt_prefix"
unpack_qt "$work"

# Shared libraries, so the program ships Qt's DLLs beside it and a user can replace them (LGPL).
# Tablet events need wintab.h, which the Debian tarball removed; OpenGL stays on because the
# Windows platform plugin does not build without it. moc, rcc and uic come from the host's Qt of
# the same version.
cmake -G Ninja -S "$qtbase_src" -B "$work/qtbase" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_INSTALL_PREFIX="$qt_prefix" -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF \
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_tabletevent=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF
cmake --build "$work/qtbase" --parallel "$jobs"
cmake --install "$work/qtbase"

"$qt_prefix/bin/qt-cmake" -G Ninja -S "$qtsvg_src" -B "$work/qtsvg" -DCMAKE_BUILD_TYPE=Release
cmake --build "$work/qtsvg" --parallel "$jobs"
cmake --install "$work/qtsvg"

# The licences the Windows package ships with Qt's DLLs: Qt's own and those of the libraries
# built into them.
copy_qt_licences "$qtbase_src" "$qt_prefix/licences"

rm -rf "$work"
printf '%s\n' "$qt_sums" >"$stamp"
echo "Qt $qt_version for Windows is ready in $qt_prefix"
