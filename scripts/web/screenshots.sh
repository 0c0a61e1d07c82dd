#!/usr/bin/env bash
# Saves the README's pictures of the program in a browser into docs/screenshots/web/ (or the
# folder given): the main menu and exercise 1, each window with its frame as headless Chromium
# shows the site (scripts/web/build.sh, built first where build-web/ lacks it).
set -euo pipefail
source "$(dirname "$0")/common.sh"
cd "$repo"
out=$(realpath -m "${1:-docs/screenshots/web}")
need_packages "${web_packages[@]}" imagemagick
source "$repo/tests/web/setup.sh"
[ -f build-web/site/index.html ] || "$web_dir/build.sh"
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
node tests/web/shots.mjs build-web/site "$shots" >/dev/null
mkdir -p "$out"
python3 tests/web/windows_in_page.py --frame "$shots/page-alap.png" "$out/main-menu.png"
python3 tests/web/windows_in_page.py --frame "$shots/page-p03d1.png" "$out/suffix.png"
echo "Saved $out/main-menu.png and $out/suffix.png"
