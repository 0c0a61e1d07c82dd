#!/usr/bin/env bash
# Builds the Debian package the quick way, for this machine: the source of the working tree
# (scripts/source.sh) unpacked in build-package/ (or the folder given) and built there by
# Debian's own tools from debian/ (dpkg-buildpackage, binary only, the tests left to the
# suite); the .deb lands in the current folder (or the second folder given) and its path is
# printed last. scripts/test-package-install.sh builds the source package in a clean root.
set -euo pipefail
here=$(pwd)
cd "$(dirname "$0")/.."
build=$(realpath -m "${1:-build-package}")
out=$(cd "$here" && realpath -m "${2:-.}")

./scripts/install-deps.sh --package

mkdir -p "$build"
tarball=$(./scripts/source.sh "$build" | tail -n1)
tree=$build/$(basename "$tarball" -source.tar.xz)
rm -rf "$tree"
tar -C "$build" -xf "$tarball"
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
(cd "$tree" && DEB_BUILD_OPTIONS="nocheck parallel=$jobs" DEB_BUILD_PROFILES=nocheck \
    dpkg-buildpackage -b -us -uc >"$build/dpkg-buildpackage.log" 2>&1) ||
    { tail -n 40 "$build/dpkg-buildpackage.log" >&2; echo "dpkg-buildpackage failed" >&2; exit 1; }
version=$(cd "$tree" && dpkg-parsechangelog -S Version)
name=pelko_${version}_$(dpkg --print-architecture).deb
[ -f "$build/$name" ] || { echo "dpkg-buildpackage made no $name" >&2; exit 1; }
mkdir -p "$out"
[ "$build/$name" -ef "$out/$name" ] || mv "$build/$name" "$out/$name"
echo "$out/$name"
