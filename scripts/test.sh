#!/usr/bin/env bash
# Installs what is missing (with the test tools), builds in build-test/ and runs every test
# (with the program also compiled by clang in build-clang/, warnings as errors in both), then
# builds the asan preset in build-asan/ and runs the suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer. --quick stops after the first run. The first run includes the
# habits checks (habits_format, habits_tidy: scripts/check-habits.sh), so both runs fail on a
# badly formatted line or a clang-tidy finding.
set -euo pipefail
cd "$(dirname "$0")/.."

sanitizers=1
for arg in "$@"; do
    case $arg in
        --quick) sanitizers=0 ;;
        --sanitizers) sanitizers=1 ;;
        *) echo "usage: $0 [--quick]" >&2; exit 2 ;;
    esac
done

# PELKO_JOBS caps the build and test jobs on a machine shared with other work.
jobs=${PELKO_JOBS:-$(nproc)}
./scripts/install-deps.sh --test

# Every warning is an error here (PELKO_WERROR), so none comes back unseen.
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELKO_WERROR=ON
cmake --build build-test -j"$jobs"
# The program once more with clang, which warns of other things: compiled, not run.
cmake -S . -B build-clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DPELKO_WERROR=ON
cmake --build build-clang -j"$jobs" --target pelko
(cd build-test && ctest --output-on-failure -j"$jobs" --timeout 300)

if [ "$sanitizers" = 1 ]; then
    # The sanitizer options live in the asan test preset.
    cmake --preset asan
    cmake --build --preset asan -j"$jobs"
    ctest --preset asan -j"$jobs" --timeout 600
fi
