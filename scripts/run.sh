#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release
cmake --build build-release -j"${PELKO_JOBS:-$(nproc)}" --target pelko

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Built build-release/pelko, but there is no display to start it on" \
         "(neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
    exit 1
fi
exec ./build-release/pelko
