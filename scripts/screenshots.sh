#!/usr/bin/env bash
# Saves the README's pictures at 100 % and 200 % into docs/screenshots/ (or the folder given),
# driving the real windows under a private Xvfb display with a window manager.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/screenshots}
cmake -S . -B build-shots -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-shots --target screenshots -j"$(nproc)" >/dev/null
source tests/e2e/lib.sh
e2e_start_display
QT_SCALE_FACTOR=1 build-shots/tools/screenshots "$out/100"
QT_SCALE_FACTOR=2 build-shots/tools/screenshots "$out/200"
