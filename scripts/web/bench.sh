#!/usr/bin/env bash
# The web build's benchmark (figures, not a test): the program's site (scripts/web/build.sh, in
# build-web/) against the one-label window (bench/label_window.cpp) built for the browser with
# the same Qt and link settings and served from the same page, in headless Chromium. Prints the
# bytes transferred, the time from the page request to the main menu's first frame, and Enter
# to the next item in exercise 1 (tests/web/ drives the browser).
#
#   scripts/web/bench.sh [RUNS]
set -euo pipefail
source "$(dirname "$0")/common.sh"
cd "$repo"
need_packages "${web_packages[@]}"
source "$repo/tests/web/setup.sh"

[ -f build-web/site/index.html ] || "$web_dir/build.sh"
web_env
floor=build-web-floor
"$qt_prefix/bin/qt-cmake" -G Ninja -S bench/web -B "$floor" -DCMAKE_BUILD_TYPE=MinSizeRel >/dev/null
cmake --build "$floor" --parallel "${PELKO_JOBS:-6}" >/dev/null
# The program's own page and service worker, with the floor's code in place of the program's.
"$web_dir/site.sh" "$floor/label_window.js" "$floor/label_window.wasm" "$floor/site" >/dev/null

tables=$(mktemp)
trap 'rm -f "$tables"' EXIT
python3 tests/web/tables.py . >"$tables"
stat -c '%n %s bytes' build-web/site/pelko.wasm build-web/site/pelko.wasm.gz \
    build-web/site/pelko.wasm.br build-web/site/pelko.js "$floor/site/pelko.wasm" \
    "$floor/site/pelko.wasm.br"
node bench/web/bench.mjs build-web/site "$floor/site" "$tables" "${1:-5}"
