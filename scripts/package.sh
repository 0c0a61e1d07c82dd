#!/usr/bin/env bash
# Builds the Debian package: a Release build with Debian's hardening flags in build-package/
# (or the folder given), packed by CPack; the .deb lands in the current folder (or the second
# folder given) and its path is printed last.
set -euo pipefail
here=$(pwd)
cd "$(dirname "$0")/.."
build=$(realpath -m "${1:-build-package}")
out=$(cd "$here" && realpath -m "${2:-.}")

./scripts/install-deps.sh --package

# The flags a Debian package is built with: stack protector, fortified calls, read-only
# relocations bound at start. Given on every configure, as CMake reads CXXFLAGS and LDFLAGS
# only into a new build folder (and CPPFLAGS never).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)

# Only the program is built: the tests and tools are not packed, and CPack's install step would
# otherwise build everything first.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
    -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build "$build" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target pelko
(cd "$build" && cpack -G DEB -B "$build/cpack" >/dev/null)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name=pelko_${version}_$(dpkg --print-architecture).deb
[ -f "$build/cpack/$name" ] || { echo "cpack made no $name" >&2; exit 1; }
mkdir -p "$out"
mv "$build/cpack/$name" "$out/$name"
echo "$out/$name"
