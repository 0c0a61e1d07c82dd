#!/usr/bin/env bash
# The source tarball as someone who got it would use it: made by scripts/source.sh, unpacked
# in a clean folder (build-source/, or the one given; a tree with no .git of its own), and there
# the README's two commands: ./scripts/run.sh builds the program and starts it (on a private
# Xvfb, ended by End in the main menu), ./scripts/test.sh builds and runs the whole suite.
# Slow (the suite twice), so not part of the suite. Extra arguments go to test.sh (--quick).
#
#   scripts/test-source.sh [--folder DIR] [TEST_ARGS...]
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)
folder=$repo/build-source
if [ "${1:-}" = --folder ]; then
    folder=$(realpath -m "${2:?--folder needs a folder}")
    shift 2
fi

./scripts/install-deps.sh --test
rm -rf "$folder"
mkdir -p "$folder"
tarball=$(./scripts/source.sh "$folder" | tail -n1)
tar -C "$folder" -xf "$tarball"
tree=$folder/$(basename "$tarball" -source.tar.xz)
[ ! -e "$tree/.git" ] || { echo "FAIL: the tarball holds .git" >&2; exit 1; }
echo "ok: $(basename "$tarball") unpacked in $tree"

source tests/e2e/lib.sh
e2e_start_display
e2e_start_app env -C "$tree" ./scripts/run.sh
# The build comes first: minutes on a busy machine.
menu=$(e2e_wait_window "  Pelko!  ---  3. lecke:" 900) || { cat "$E2E_TMP/app.log" >&2; e2e_fail "run.sh showed no main menu"; }
e2e_keys "$menu" alt+e
e2e_wait_exit 10 || e2e_fail "End did not end the program run.sh started"
[ "$E2E_STATUS" = 0 ] || e2e_fail "run.sh ended with status $E2E_STATUS"
echo "ok: ./scripts/run.sh built the program and started it; End ended it with status 0"

(cd "$tree" && ./scripts/test.sh "$@") || e2e_fail "./scripts/test.sh $* failed in the unpacked tree"
echo "ok: ./scripts/test.sh $* passed in the unpacked tree"
echo "source tarball test passed"
