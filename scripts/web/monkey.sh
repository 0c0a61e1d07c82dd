#!/usr/bin/env bash
# A random learner in the web build's page for a while (figures, not a test of the suite):
# seeded keys, clicks, taps and drags in headless Chromium, with a window that must take keys
# after every action and no page error (tests/web/monkey.mjs). Builds the site first where
# build-web/ lacks it. Prints each finding and writes it, with a picture of the page, into
# OUT_DIR (default monkey-out/); exits 1 if there was any.
#
#   scripts/web/monkey.sh [SECONDS [SEED [OUT_DIR [ACTION,...]]]]   # 900 s (15 minutes) by default
#
# The actions named last are left out (key, switch, access, close, click, tap, drag, type,
# wait), where one fault found again and again would hide the others.
set -euo pipefail
source "$(dirname "$0")/common.sh"
cd "$repo"
need_packages "${web_packages[@]}"
source "$repo/tests/web/setup.sh"

[ -f build-web/site/index.html ] || "$web_dir/build.sh"
node tests/web/monkey.mjs build-web/site --seconds "${1:-900}" --seed "${2:-20270104}" \
    --out "${3:-$repo/monkey-out}" --without "${4:-}"
