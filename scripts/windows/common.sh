# Shared by the Windows scripts: where things live and the packages they need.
# shellcheck shell=bash
windows_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=scripts/common.sh
source "$windows_dir/../common.sh"
qt_prefix=$cache/qt-$qt_version-mingw64
# shellcheck disable=SC2034  # for the scripts that source this file, as are the lists below
toolchain=$windows_dir/mingw-toolchain.cmake

# shellcheck disable=SC2034
cross_packages=(g++-mingw-w64-x86-64-posix mingw-w64-tools ninja-build cmake librsvg2-bin icoutils
    qt6-base-dev-tools xz-utils)

# The MinGW-w64 runtime the program and Qt link against, shipped beside them, one path a line.
# Looked up when asked for, not when this file is read: on a fresh machine the compiler is
# installed only after that.
mingw_runtime() {
    local f
    for f in /usr/lib/gcc/x86_64-w64-mingw32/*-posix/libstdc++-6.dll \
        /usr/lib/gcc/x86_64-w64-mingw32/*-posix/libgcc_s_seh-1.dll \
        /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll; do
        [ -f "$f" ] || { echo "No $f: is g++-mingw-w64-x86-64-posix installed?" >&2; return 1; }
        printf '%s\n' "$f"
    done
}

# WINEPATH for the programs of a build: Qt's DLLs and the compiler's runtime.
build_winepath() {
    local dlls dirs=() d
    dlls=$(mingw_runtime) || return 1
    while IFS= read -r d; do dirs+=("$(dirname "$d")"); done <<<"$dlls"
    printf '%s' "$(wine_dir "$qt_prefix/bin")"
    printf '%s\n' "${dirs[@]}" | sort -u | while IFS= read -r d; do printf ';%s' "$(wine_dir "$d")"; done
}

# Wine and the tools the tests under it drive it with.
# shellcheck disable=SC2034
wine_packages=(wine wine64 xvfb openbox xdotool x11-utils xclip imagemagick python3)
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
export WINEDEBUG=${WINEDEBUG:--all}
# No offer to install Mono or Gecko into a new prefix.
export WINEDLLOVERRIDES="mscoree,mshtml="

# A Windows path of a folder of this machine.
wine_dir() { printf 'Z:%s' "${1//\//\\}"; }

# Makes a fresh prefix at $WINEPREFIX. It has the faces the layouts name under their Windows
# names, as a Windows machine does, as the metric-compatible faces Linux uses; a crash ends the
# program instead of opening Wine's debugger dialog.
wine_prefix_init() {
    wineserver -k 2>/dev/null || true
    rm -rf "$WINEPREFIX"
    "$wine" wineboot --init >/dev/null 2>&1
    local pair
    for pair in "Arial=Liberation Sans" "Times New Roman=Liberation Serif" \
        "MS Sans Serif=Liberation Sans" "MS Serif=Liberation Serif"; do
        "$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "${pair%%=*}" /t REG_SZ \
            /d "${pair#*=}" /f >/dev/null
    done
    "$wine" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null
    wineserver -w
    wine_marlett
}

# Puts Marlett, the face of the frames' buttons (Wine draws a close button as its letter "r"),
# into the prefix at $WINEPREFIX, as Windows has it. It comes from Debian's fonts-wine, unpacked
# and not installed: the package's other faces, a bitmap MS Sans Serif among them, would take
# the place of the faces the layouts were measured in, in every prefix of the machine.
wine_marlett() {
    local fonts=$cache/fonts-wine
    if [ ! -f "$fonts/marlett.ttf" ]; then
        rm -rf "$fonts" && mkdir -p "$fonts/deb"
        (cd "$fonts/deb" && apt-get download -q fonts-wine >/dev/null 2>&1) ||
            { echo "Could not fetch Debian's fonts-wine for Marlett" >&2; return 1; }
        dpkg-deb -x "$fonts"/deb/fonts-wine_*.deb "$fonts/deb/files"
        cp "$fonts/deb/files/usr/share/wine/fonts/marlett.ttf" "$fonts/"
        rm -rf "$fonts/deb"
    fi
    mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
    cp "$fonts/marlett.ttf" "$WINEPREFIX/drive_c/windows/Fonts/"
}
