#!/usr/bin/env bash
# Builds the program for a web browser against Qt for WebAssembly (scripts/web/build-qt.sh, run
# first if its cache lacks it), in build-web/ or the folder given, and makes the site in its
# site/ folder: what any static web server can publish as it stands. Extra arguments go to
# CMake's configure. With Qt 6.8.2 the program is built inside the build root the Qt build made.
# The default folder is build-web/, or build-web-6.4.2/ with PELKO_WEB_QT=6.4.2.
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

site=$build/site
rm -rf "$site"
mkdir -p "$site"
cp "$build/pelko.js" "$build/pelko.wasm" "$site/"
cp "$repo/assets/pelko.svg" "$repo/web/sw.js" "$repo/web/manifest.webmanifest" "$site/"
# Served compressed (serve.py, or any server told to): Brotli where the browser takes it, else
# gzip. -n keeps the build time out of the gzip file, so the same build gives the same bytes.
gzip -9 -n -k "$site/pelko.wasm"
brotli -q 11 -k "$site/pelko.wasm"

homepage=$(sed -n 's:.*<url type="homepage">\(.*\)</url>.*:\1:p' "$repo/assets/io.github.pelko.metainfo.xml")
commit=$(git -C "$repo" rev-parse --short=12 HEAD 2>/dev/null || echo unknown)
"$web_dir/licence.sh" "$homepage" "$commit" >"$site/LICENCE.txt"

# The build id names the service worker's cache: a site with any file changed is a new build,
# which the browser fetches afresh and then keeps instead of the old one.
build_id=$(cd "$site" && cat pelko.js pelko.wasm pelko.svg manifest.webmanifest LICENCE.txt \
    "$repo/web/index.html" sw.js | sha256sum | cut -c1-16)
wasm_bytes=$(stat -c %s "$site/pelko.wasm")
sed -e "s/@BUILD_ID@/$build_id/g" -e "s/@WASM_BYTES@/$wasm_bytes/g" \
    -e "s|@HOMEPAGE@|$homepage|g" "$repo/web/index.html" >"$site/index.html"
sed -i "s/@BUILD_ID@/$build_id/g" "$site/sw.js"
# Qt 6.4, built only to compare, names the program's factory as it names every program's.
[ -n "$web_root" ] || sed -i 's/\bpelko_entry(/createQtAppInstance(/' "$site/index.html"

echo "Site in $site (build $build_id):"
(cd "$site" && stat -c '  %n %s bytes' pelko.wasm pelko.wasm.gz pelko.wasm.br pelko.js)
