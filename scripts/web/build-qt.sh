#!/usr/bin/env bash
# Builds Qt (qtbase and Qt SVG) for WebAssembly with Debian's Emscripten, once, into a cache
# folder outside the tree. A second run finds the finished build and does nothing.
#
#   scripts/web/build-qt.sh [--tarballs DIR]
#
# DIR holds qtbase-everywhere-src-6.4.2*.tar.xz, qtsvg-everywhere-src-6.4.2.tar.xz and their
# SHA256SUMS; by default the shared/deps folder beside the checkout. PELKO_CACHE moves the cache
# (default ~/.cache/pelko), PELKO_JOBS sets the build jobs (default 6).
set -euo pipefail
source "$(dirname "$0")/common.sh"

qt_built_from_tarballs "$@" && { echo "Qt $qt_version for WebAssembly is ready in $qt_prefix"; exit 0; }

need_packages "${web_packages[@]}"
check_qt_tarballs
web_env

jobs=${PELKO_JOBS:-6}
work=$cache/qt-build-wasm
started=$SECONDS
rm -rf "$qt_prefix"
unpack_qt "$work"

# Static, as the web platform requires, and single-threaded (no SharedArrayBuffer, so any static
# server can serve the site). Asyncify lets a nested event loop wait for the browser, so that a
# message box is modal as on the desktop. OpenGL stays on: the web platform plugin composes the
# windows with WebGL. Size: optimised for size, and what the program never uses is left out.
mkdir -p "$work/qtbase"
(cd "$work/qtbase" && "$qtbase_src/configure" -qt-host-path /usr -platform wasm-emscripten \
    -prefix "$qt_prefix" -static -release -optimize-size -no-feature-thread \
    -nomake examples -nomake tests -device-option QT_EMSCRIPTEN_ASYNCIFY=1 \
    -no-feature-sql -no-feature-network -no-feature-printsupport -no-feature-concurrent \
    -no-feature-dbus -no-feature-xml -no-feature-jpeg -no-feature-gif -no-feature-ico \
    -no-feature-textodfwriter -no-feature-textmarkdownreader -no-feature-textmarkdownwriter \
    -- -G Ninja -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)
cmake --build "$work/qtbase" --parallel "$jobs"
cmake --install "$work/qtbase"

mkdir -p "$work/qtsvg"
(cd "$work/qtsvg" && "$qt_prefix/bin/qt-configure-module" "$qtsvg_src")
cmake --build "$work/qtsvg" --parallel "$jobs"
cmake --install "$work/qtsvg"

# The licences the site ships with Qt: Qt's own and those of the libraries built into it.
copy_qt_licences "$qtbase_src" "$qt_prefix/licences"
# The faces the web platform plugin builds in.
for f in "$qtbase_src"/src/3rdparty/wasm/*-LICENSE; do cp "$f" "$qt_prefix/licences/wasm-$(basename "$f")"; done

rm -rf "$work"
printf '%s\n' "$qt_sums" >"$stamp"
echo "Qt $qt_version for WebAssembly is ready in $qt_prefix after $(((SECONDS - started) / 60)) min"
