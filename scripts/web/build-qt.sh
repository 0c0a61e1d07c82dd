#!/usr/bin/env bash
# Builds Qt (qtbase and Qt SVG) for WebAssembly, once, into a cache folder outside the tree. A
# second run finds the finished build and does nothing.
#
#   scripts/web/build-qt.sh                           # Qt 6.8.2, in a Debian 13 build root
#   PELKO_WEB_QT=6.4.2 scripts/web/build-qt.sh [--tarballs DIR]
#
# Qt 6.8.2: Debian 13's Emscripten and host tools in a Debian 13 root made by debootstrap from
# this host's mirror (PELKO_CACHE/debian13-root), and Debian 13's qt6-base and qt6-svg sources,
# checked against their .dsc. Qt 6.4.2: this host's Emscripten and the tarballs in DIR
# (qtbase-everywhere-src-6.4.2*.tar.xz, qtsvg-everywhere-src-6.4.2.tar.xz and their
# SHA256SUMS), by default the shared/deps folder beside the checkout. PELKO_CACHE moves the
# cache (default ~/.cache/pelko), PELKO_JOBS sets the build jobs (default 4).
set -euo pipefail
source "$(dirname "$0")/common.sh"
jobs=${PELKO_JOBS:-4}
started=$SECONDS
stamp=$qt_prefix/pelko-built

# Static, as the web platform requires, and single-threaded (no SharedArrayBuffer, so any static
# server can serve the site). Asyncify lets a nested event loop wait for the browser, so that a
# message box is modal as on the desktop. OpenGL stays on: the web platform plugin composes the
# windows with WebGL. Size: optimised for size, and what the program never uses is left out.
qt_configure=(-qt-host-path /usr -platform wasm-emscripten
    -prefix "$qt_prefix" -static -release -optimize-size -no-feature-thread
    -nomake examples -nomake tests -device-option QT_EMSCRIPTEN_ASYNCIFY=1
    -no-feature-sql -no-feature-network -no-feature-printsupport -no-feature-concurrent
    -no-feature-dbus -no-feature-xml -no-feature-jpeg -no-feature-gif -no-feature-ico
    -no-feature-textodfwriter -no-feature-textmarkdownreader -no-feature-textmarkdownwriter
    -- -G Ninja -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)

# Builds and installs qtbase from $1 and Qt SVG from $2 in $work, running each step through
# web_run.
build_qt() {
    local base=$1 svg=$2 run=(web_run "$work" "$qt_prefix" --)
    mkdir -p "$work/qtbase" "$work/qtsvg" "$qt_prefix"
    "${run[@]}" /bin/sh -c 'cd "$1" && shift && exec "$@"' sh "$work/qtbase" \
        "$base/configure" "${qt_configure[@]}"
    "${run[@]}" nice -n 15 cmake --build "$work/qtbase" --parallel "$jobs"
    "${run[@]}" cmake --install "$work/qtbase"
    "${run[@]}" /bin/sh -c 'cd "$1" && shift && exec "$@"' sh "$work/qtsvg" \
        "$qt_prefix/bin/qt-configure-module" "$svg"
    "${run[@]}" nice -n 15 cmake --build "$work/qtsvg" --parallel "$jobs"
    "${run[@]}" cmake --install "$work/qtsvg"
    # The licences the site ships with Qt: Qt's own and those of the libraries built into it.
    copy_qt_licences "$base" "$qt_prefix/licences"
    # The faces the web platform plugin builds in.
    for f in "$base"/src/3rdparty/wasm/*-LICENSE; do
        [ -f "$f" ] && cp "$f" "$qt_prefix/licences/wasm-$(basename "$f")"
    done
}

if [ -z "$web_root" ]; then
    qt_built_from_tarballs "$@" && { echo "Qt $web_qt for WebAssembly is ready in $qt_prefix"; exit 0; }
    need_packages "${web_packages[@]}"
    check_qt_tarballs
    work=$cache/qt-build-wasm
    rm -rf "$qt_prefix"
    unpack_qt "$work"
    build_qt "$qtbase_src" "$qtsvg_src"
    rm -rf "$work"
    printf '%s\n' "$qt_sums" >"$stamp"
    echo "Qt $web_qt for WebAssembly is ready in $qt_prefix after $(((SECONDS - started) / 60)) min"
    exit 0
fi

[ $# -eq 0 ] || { echo "usage: $0 (no arguments for Qt $web_qt)" >&2; exit 2; }
root_stamp=$web_root/etc/pelko-root
if [ -f "$stamp" ] && [ -f "$root_stamp" ]; then
    echo "Qt $web_qt for WebAssembly is ready in $qt_prefix (build root $web_root)"
    exit 0
fi
need_packages "${web_packages[@]}"

# The build root: Debian 13 from this host's mirror, with the toolchain. Made aside and moved
# into place, so a root that exists is whole.
if [ ! -f "$root_stamp" ] || [ "$(cat "$root_stamp")" != "${root_packages[*]}" ]; then
    mirror=$(debian_mirror)
    if [ ! -d "$web_root" ]; then
        rm -rf "$web_root.part"
        echo "Making a Debian 13 build root from $mirror"
        nice debootstrap --variant=minbase trixie "$web_root.part" "$mirror" >"$cache/debootstrap.log" ||
            { tail -n 20 "$cache/debootstrap.log" >&2; exit 1; }
        mv "$web_root.part" "$web_root"
    fi
    printf 'deb %s trixie main\ndeb-src %s trixie main\n' "$mirror" "$mirror" \
        >"$web_root/etc/apt/sources.list"
    cp /etc/resolv.conf "$web_root/etc/resolv.conf"
    echo "Installing the toolchain into the build root (log: $cache/debian13-apt.log)"
    { web_run -- apt-get -q update && web_run -- apt-get -q install -y --no-install-recommends \
        "${root_packages[@]}"; } >"$cache/debian13-apt.log" 2>&1 ||
        { tail -n 20 "$cache/debian13-apt.log" >&2; exit 1; }
    make_emsdk_shim "$web_root/opt/emsdk-debian"
    printf '%s\n' "${root_packages[*]}" >"$root_stamp"
fi

# The sources: those of the host tools' own packages, checked against their .dsc (which apt
# checked against the signed index).
version_of() { web_run -- dpkg-query -W -f='${source:Version}' "$1"; }
src=$cache/qt-$web_qt-sources
mkdir -p "$src"
for pkg in qt6-base:qt6-base-dev qt6-svg:qt6-svg-dev; do
    name=${pkg%%:*}
    version=$(version_of "${pkg#*:}")
    case $version in
        "$web_qt"+* | "$web_qt"-*) ;;
        *) echo "The build root's $name is $version, not Qt $web_qt" >&2; exit 1 ;;
    esac
    dsc=${name}_${version#*:}.dsc
    [ -f "$src/$dsc" ] || web_run "$src" -- /bin/sh -c \
        'cd "$1" && apt-get -qq source --download-only "$2"' sh "$src" "$name=$version"
    # The .dsc's Checksums-Sha256 block: " <sum> <size> <file>" lines.
    sed -n '/^Checksums-Sha256:/,/^[^ ]/{/^ /p}' "$src/$dsc" | awk '{print $1 "  " $3}' >"$src/$name.sums"
    [ -s "$src/$name.sums" ] || { echo "No checksums in $src/$dsc" >&2; exit 1; }
    (cd "$src" && sha256sum --quiet -c "$name.sums") || { echo "Checksum mismatch in $src" >&2; exit 1; }
done
echo "Emscripten: $(web_run -- emcc --version | head -n1)"

work=$cache/qt-build-wasm-$web_qt
rm -rf "$work" "$qt_prefix"
mkdir -p "$work"
tar -C "$work" -xf "$(ls "$src"/qt6-base_*.orig.tar.xz)"
tar -C "$work" -xf "$(ls "$src"/qt6-svg_*.orig.tar.xz)"
build_qt "$(ls -d "$work"/qtbase-everywhere-src-*)" "$(ls -d "$work"/qtsvg-everywhere-src-*)"
rm -rf "$work"
cat "$src"/*.sums >"$stamp"
echo "Qt $web_qt for WebAssembly is ready in $qt_prefix after $(((SECONDS - started) / 60)) min"
