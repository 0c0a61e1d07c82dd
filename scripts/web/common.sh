# Shared by the web scripts: where things live, the packages they need and the toolchain's
# environment.
# shellcheck shell=bash
web_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=scripts/common.sh
source "$web_dir/../common.sh"
qt_prefix=$cache/qt-$qt_version-wasm

# Debian's Emscripten; moc, rcc and uic from the host's Qt of the same version; the compressors
# the site's .wasm is shipped with.
# shellcheck disable=SC2034  # for the scripts that source this file
web_packages=(emscripten ninja-build cmake qt6-base-dev qt6-base-dev-tools xz-utils
    gzip brotli python3 fonts-liberation2)

# Qt's configure and its CMake files find Emscripten through an emsdk folder: $EMSDK/.emscripten
# names the root under it, where emcc and Emscripten's CMake files are. Debian's package has no
# emsdk, so a small one in the cache points at Debian's files.
emsdk_shim=$cache/emsdk-debian
web_env() {
    if [ ! -x "$emsdk_shim/up/emcc" ]; then
        mkdir -p "$emsdk_shim/up"
        printf "EMSCRIPTEN_ROOT = '/up'\n" >"$emsdk_shim/.emscripten"
        ln -sfn /usr/bin/emcc "$emsdk_shim/up/emcc"
        ln -sfn /usr/bin/em++ "$emsdk_shim/up/em++"
        ln -sfn /usr/share/emscripten/cmake "$emsdk_shim/up/cmake"
    fi
    export EMSDK=$emsdk_shim
    # Emscripten's CMake toolchain finds its root here.
    export EMSCRIPTEN=/usr/share/emscripten
    # Emscripten's optimiser needs the acorn module that Debian keeps there; a node on PATH that
    # is not Debian's does not look in that folder.
    export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
}
