#!/usr/bin/env bash
# The web build's benchmark (figures, not a test): the program's site (scripts/web/build.sh, in
# build-web/ or build-web-6.4.2/) against the one-label window (bench/label_window.cpp) built for the browser with
# the same Qt and link settings and served from the same page, in headless Chromium. Prints the
# bytes transferred, the time from the page request to the main menu's first frame, and Enter
# to the next item in exercise 1 (tests/web/ drives the browser).
#
# Runs once for each Qt the web build knows, 6.8.2 then 6.4.2 (each built first where missing),
# so that the figures stand one above the other; PELKO_WEB_QT=VERSION measures only that one.
#
#   scripts/web/bench.sh [RUNS]
set -euo pipefail
if [ -z "${PELKO_WEB_QT:-}" ]; then
    for version in 6.8.2 6.4.2; do PELKO_WEB_QT=$version "$0" "$@"; done
    exit 0
fi
source "$(dirname "$0")/common.sh"
cd "$repo"
need_packages "${web_packages[@]}"
source "$repo/tests/web/setup.sh"
echo "Qt $web_qt:"

build=$repo/build-web
[ -n "$web_root" ] || build=$repo/build-web-$web_qt
[ -f "$build/site/index.html" ] || "$web_dir/build.sh" "$build"
floor=$build-floor
if [ -f "$floor/CMakeCache.txt" ] && ! grep -q "^Qt6_DIR:PATH=$qt_prefix/" "$floor/CMakeCache.txt"; then
    rm -rf "$floor"
fi
mkdir -p "$floor"
web_run "$repo" "$floor" "$qt_prefix" -- "$qt_prefix/bin/qt-cmake" -G Ninja -S "$repo/bench/web" \
    -B "$floor" -DCMAKE_BUILD_TYPE=MinSizeRel >/dev/null
web_run "$repo" "$floor" "$qt_prefix" -- cmake --build "$floor" --parallel "${PELKO_JOBS:-4}" >/dev/null
# The program's own page and service worker, with the floor's code in place of the program's.
"$web_dir/site.sh" "$floor/label_window.js" "$floor/label_window.wasm" "$floor/site" >/dev/null

tables=$(mktemp)
trap 'rm -f "$tables"' EXIT
python3 tests/web/tables.py . >"$tables"
stat -c '%n %s bytes' "$build"/site/pelko.wasm "$build"/site/pelko.wasm.gz \
    "$build"/site/pelko.wasm.br "$build"/site/pelko.js "$floor/site/pelko.wasm" \
    "$floor/site/pelko.wasm.br"
node bench/web/bench.mjs "$build/site" "$floor/site" "$tables" "${1:-5}"
