#!/usr/bin/env bash
# Builds the program for a web browser against Qt for WebAssembly (scripts/web/build-qt.sh, run
# first if its cache lacks it), in build-web/ or the folder given, and makes the site in its
# site/ folder: what any static web server can publish as it stands. Extra arguments go to
# CMake's configure.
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

site=$build/site
rm -rf "$site"
mkdir -p "$site"
cp "$build/pelko.js" "$build/pelko.wasm" "$site/"
cp "$repo/assets/pelko.svg" "$repo/web/sw.js" "$repo/web/manifest.webmanifest" "$site/"
# Served compressed (serve.py, or any server told to): Brotli where the browser takes it, else
# gzip. -n keeps the build time out of the gzip file, so the same build gives the same bytes.
gzip -9 -n -k "$site/pelko.wasm"
brotli -q 11 -k "$site/pelko.wasm"

# The complete source beside the program, which the page and LICENCE.txt link to.
source_tarball=$(basename "$("$repo/scripts/source.sh" --qt web "$site" | tail -n1)")
commit=$(source_commit)
"$web_dir/licence.sh" "$source_tarball" "$commit" >"$site/LICENCE.txt"

# The build id names the service worker's cache: a site with any file changed is a new build,
# which the browser fetches afresh and then keeps instead of the old one.
build_id=$(cd "$site" && cat pelko.js pelko.wasm pelko.svg manifest.webmanifest LICENCE.txt \
    "$repo/web/index.html" sw.js | sha256sum | cut -c1-16)
wasm_bytes=$(stat -c %s "$site/pelko.wasm")
sed -e "s/@BUILD_ID@/$build_id/g" -e "s/@WASM_BYTES@/$wasm_bytes/g" \
    -e "s|@SOURCE@|$source_tarball|g" "$repo/web/index.html" >"$site/index.html"
sed -i "s/@BUILD_ID@/$build_id/g" "$site/sw.js"

echo "Site in $site (build $build_id):"
(cd "$site" && stat -c '  %n %s bytes' pelko.wasm pelko.wasm.gz pelko.wasm.br pelko.js)
