# Shared by the Windows scripts: where things live and the packages they need.
# shellcheck shell=bash
windows_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$windows_dir/../.." && pwd)
qt_version=6.4.2
cache=${PELKO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pelko}
qt_prefix=$cache/qt-$qt_version-mingw64
toolchain=$windows_dir/mingw-toolchain.cmake

# Installs what is missing from Debian's packages (see scripts/install-deps.sh).
need_packages() {
    local missing=() p status
    for p in "$@"; do
        status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
        [ "$status" = installed ] || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || { echo "Missing packages: ${missing[*]}; run as root." >&2; return 1; }
        as_root=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
        --no-install-recommends "${missing[@]}"
}

cross_packages=(g++-mingw-w64-x86-64-posix mingw-w64-tools ninja-build cmake
    qt6-base-dev-tools xz-utils)

# The MinGW-w64 runtime the program and Qt link against, shipped beside them.
mingw_runtime=(
    /usr/lib/gcc/x86_64-w64-mingw32/*-posix/libstdc++-6.dll
    /usr/lib/gcc/x86_64-w64-mingw32/*-posix/libgcc_s_seh-1.dll
    /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll
)
