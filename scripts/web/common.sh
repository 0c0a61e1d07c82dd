# Shared by the web scripts: where things live, the packages they need and the toolchain's
# environment.
# shellcheck shell=bash
web_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=scripts/common.sh
source "$web_dir/../common.sh"

# The web build's Qt: 6.8.2 (long-term support; its platform plugin mirrors the accessible tree
# into the page and takes a phone keyboard's words whole), built with Debian 13's Emscripten
# from Debian 13's sources inside a Debian 13 build root. PELKO_WEB_QT=6.4.2 builds the site as
# before, on this host's Emscripten from the desktop builds' tarballs, to compare the two.
web_qt=${PELKO_WEB_QT:-6.8.2}
case $web_qt in
    6.8.2) web_root=$cache/debian13-root ;;
    "$qt_version") web_root= ;;
    *) echo "PELKO_WEB_QT: 6.8.2 or $qt_version" >&2; exit 2 ;;
esac
qt_prefix=$cache/qt-$web_qt-wasm

# Debian's Emscripten; moc, rcc and uic from the host's Qt of the same version; the compressors
# the site's .wasm is shipped with. Inside the build root the toolchain comes from
# root_packages, and the host keeps what makes the site.
# shellcheck disable=SC2034  # for the scripts that source this file
if [ -n "$web_root" ]; then
    web_packages=(debootstrap xz-utils gzip brotli python3 fonts-liberation2 util-linux)
else
    web_packages=(emscripten ninja-build cmake qt6-base-dev qt6-base-dev-tools xz-utils
        gzip brotli python3 fonts-liberation2)
fi
# shellcheck disable=SC2034  # for build-qt.sh, which makes the build root
root_packages=(emscripten cmake ninja-build qt6-base-dev qt6-base-dev-tools qt6-svg-dev
    python3 xz-utils)

# Qt's configure and its CMake files find Emscripten through an emsdk folder: $EMSDK/.emscripten
# names the root under it, where emcc and Emscripten's CMake files are. Debian's package has no
# emsdk, so a small one points at Debian's files (in the cache, or in the build root).
emsdk_shim=$cache/emsdk-debian
make_emsdk_shim() {
    local dir=$1
    mkdir -p "$dir/up"
    printf "EMSCRIPTEN_ROOT = '/up'\n" >"$dir/.emscripten"
    ln -sfn /usr/bin/emcc "$dir/up/emcc"
    ln -sfn /usr/bin/em++ "$dir/up/em++"
    ln -sfn /usr/share/emscripten/cmake "$dir/up/cmake"
}
web_env() {
    [ -x "$emsdk_shim/up/emcc" ] || make_emsdk_shim "$emsdk_shim"
    export EMSDK=$emsdk_shim
    # Emscripten's CMake toolchain finds its root here.
    export EMSCRIPTEN=/usr/share/emscripten
    # Emscripten's optimiser needs the acorn module that Debian keeps there; a node on PATH that
    # is not Debian's does not look in that folder.
    export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
}

# Runs a command with the web toolchain: inside the build root when there is one, with the
# folders named before "--" seen there at their own paths (bound in a mount namespace of its
# own, so nothing stays mounted when the command ends, however it ends); else on this host.
#   web_run DIR... -- COMMAND ARGS...
web_run() {
    local binds=()
    while [ "$1" != -- ]; do binds+=("$1"); shift; done
    shift
    if [ -z "$web_root" ]; then
        (web_env && "$@")
        return
    fi
    unshare --mount --propagation private -- /bin/bash -euc '
        root=$1; shift
        mount -t proc proc "$root/proc"
        mount --rbind /sys "$root/sys"
        mount --rbind /dev "$root/dev"
        while [ "$1" != -- ]; do
            mkdir -p "$root$1"
            mount --bind "$1" "$root$1"
            shift
        done
        shift
        exec chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
            LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive EMSDK=/opt/emsdk-debian \
            EMSCRIPTEN=/usr/share/emscripten NODE_PATH=/usr/share/nodejs "$@"
    ' web_run "$web_root" "${binds[@]}" -- "$@"
}

# The Debian mirror this host's apt uses (sources.list or deb822 .sources), for the build root.
debian_mirror() {
    local m
    m=$(sed -n 's|^deb \(\[[^]]*\] \)\?\(https\?://[^ ]*\) .*|\2|p' /etc/apt/sources.list 2>/dev/null |
        grep -v security | head -n1 || true)
    [ -n "$m" ] || m=$(sed -n 's|^URIs: *\(https\?://[^ ]*\).*|\1|p' /etc/apt/sources.list.d/*.sources \
        2>/dev/null | grep -v security | head -n1 || true)
    echo "${m:-http://deb.debian.org/debian}"
}
