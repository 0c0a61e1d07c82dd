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

tarballs=
while [ $# -gt 0 ]; do
    case "$1" in
        --tarballs) tarballs=${2:?--tarballs needs a folder}; shift 2 ;;
        *) echo "usage: $0 [--tarballs DIR]" >&2; exit 2 ;;
    esac
done
if [ -z "$tarballs" ]; then
    # The deps folder sits beside the main checkout; a git worktree finds it through the
    # common git folder.
    common=$(cd "$repo" && git rev-parse --path-format=absolute --git-common-dir 2>/dev/null || true)
    for d in "$repo/../shared/deps" ${common:+"$(dirname "$common")/../shared/deps"}; do
        [ -f "$d/SHA256SUMS" ] && { tarballs=$(cd "$d" && pwd); break; }
    done
fi
stamp=$qt_prefix/pelko-built
if [ -z "$tarballs" ] || [ ! -f "$tarballs/SHA256SUMS" ]; then
    # A finished build needs no sources; with the tarballs at hand it is checked against them.
    [ -f "$stamp" ] && { echo "Qt $qt_version for Windows is ready in $qt_prefix"; exit 0; }
    echo "No tarballs folder with SHA256SUMS found; pass --tarballs DIR (see README)." >&2
    exit 2
fi
sums=$(cat "$tarballs/SHA256SUMS")
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$sums" ]; then
    echo "Qt $qt_version for Windows is ready in $qt_prefix"
    exit 0
fi

need_packages "${cross_packages[@]}"
(cd "$tarballs" && sha256sum --quiet -c SHA256SUMS) || { echo "Checksum mismatch in $tarballs" >&2; exit 1; }
qtbase_tar=$(ls "$tarballs"/qtbase-everywhere-src-$qt_version*.tar.xz | head -n1)
qtsvg_tar=$tarballs/qtsvg-everywhere-src-$qt_version.tar.xz
for t in "$qtbase_tar" "$qtsvg_tar"; do
    grep -q " $(basename "$t")\$" "$tarballs/SHA256SUMS" || { echo "$t is not in SHA256SUMS" >&2; exit 1; }
done

jobs=${PELKO_JOBS:-6}
work=$cache/qt-build
rm -rf "$work" "$qt_prefix"
mkdir -p "$work"
echo "Unpacking into $work"
tar -C "$work" -xf "$qtbase_tar"
tar -C "$work" -xf "$qtsvg_tar"
qtbase_src=$(ls -d "$work"/qtbase-everywhere-src-*/)
qtsvg_src=$(ls -d "$work"/qtsvg-everywhere-src-*/)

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
licences=$qt_prefix/licences
mkdir -p "$licences"
cp "$qtbase_src"/LICENSES/LGPL-3.0-only.txt "$qtbase_src"/LICENSES/GPL-3.0-only.txt "$licences/"
for f in "$qtbase_src"/src/3rdparty/*/{LICENSE,LICENCE,COPYING,FTL.TXT,LICENSE.txt,LICENSE.md}; do
    [ -f "$f" ] || continue
    lib=$(basename "$(dirname "$f")")
    cp "$f" "$licences/$lib-$(basename "$f")"
done

rm -rf "$work"
printf '%s\n' "$sums" >"$stamp"
echo "Qt $qt_version for Windows is ready in $qt_prefix"
