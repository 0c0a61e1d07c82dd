#!/usr/bin/env bash
# Saves the README's pictures into docs/screenshots/ (or the folder given): every window at
# 100 %, and the main menu at 200 % as well, driving the real windows under a private Xvfb
# display with a window manager. The full 200 % set goes to <folder>/200/ with --all.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/screenshots}
cmake -S . -B build-shots -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-shots --target screenshots -j"$(nproc)" >/dev/null
source tests/e2e/lib.sh
e2e_start_display
QT_SCALE_FACTOR=1 build-shots/tools/screenshots "$out"
QT_SCALE_FACTOR=2 build-shots/tools/screenshots "$E2E_TMP/200"
cp "$E2E_TMP/200/main-menu.png" "$out/main-menu-200.png"
if [ "${2:-}" = --all ]; then mkdir -p "$out/200" && cp "$E2E_TMP"/200/*.png "$out/200/"; fi
