# Shared by the scripts that build Qt and the program for another platform (scripts/windows,
# scripts/web): where things live, the packages they need and the Qt sources they start from.
# shellcheck shell=bash
scripts_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$scripts_dir/.." && pwd)
qt_version=6.4.2
# shellcheck disable=SC2034  # used by the scripts that source this file
cache=${PELKO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pelko}

# Whether this tree is a git checkout of its own: a tree unpacked from a source tarball has no
# .git, though it may sit inside another checkout.
in_own_checkout() {
    [ "$(git -C "$repo" rev-parse --show-toplevel 2>/dev/null)" = "$(cd "$repo" && pwd -P)" ]
}

# The commit this tree is: HEAD of its checkout, else the one its source tarball was made from
# (scripts/source.sh), else "unknown".
source_commit() {
    if in_own_checkout; then
        git -C "$repo" rev-parse --short=12 HEAD
    else
        sed -n 's/^commit \(.\{12\}\).*/\1/p' "$repo/.source-manifest" 2>/dev/null | grep . || echo unknown
    fi
}

# A value of project.conf (name, version, homepage, contact); empty when it is not set.
project_field() {
    sed -n "s/^$1=//p" "$repo/project.conf"
}

# Installs what is missing from Debian's packages (see scripts/install-deps.sh). Parallel runs
# wait for each other's lock instead of failing.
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
    local apt=(apt-get -o DPkg::Lock::Timeout=600)
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive "${apt[@]}" update -q
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive "${apt[@]}" install -y -q \
        --no-install-recommends "${missing[@]}"
}

# Finds and checks the Qt source tarballs: the folder given, else the shared/deps folder beside
# the checkout. Sets qt_tarballs, qtbase_tar, qtsvg_tar and qt_sums (the text of SHA256SUMS,
# which the finished builds keep as their stamp).
find_qt_tarballs() {
    local dir=${1:-} common d
    if [ -z "$dir" ]; then
        # The deps folder sits beside the main checkout; a git worktree finds it through the
        # common git folder.
        common=$(cd "$repo" && git rev-parse --path-format=absolute --git-common-dir 2>/dev/null || true)
        for d in "$repo/../shared/deps" ${common:+"$(dirname "$common")/../shared/deps"}; do
            [ -f "$d/SHA256SUMS" ] && { dir=$(cd "$d" && pwd); break; }
        done
    fi
    [ -n "$dir" ] && [ -f "$dir/SHA256SUMS" ] || {
        echo "No tarballs folder with SHA256SUMS found; pass --tarballs DIR (see README)." >&2
        return 2
    }
    qt_tarballs=$dir
    qt_sums=$(cat "$dir/SHA256SUMS")
    qtbase_tar=$(ls "$dir"/qtbase-everywhere-src-$qt_version*.tar.xz 2>/dev/null | head -n1)
    qtsvg_tar=$dir/qtsvg-everywhere-src-$qt_version.tar.xz
}

# Checks the tarballs against their sums; run before unpacking them.
check_qt_tarballs() {
    (cd "$qt_tarballs" && sha256sum --quiet -c SHA256SUMS) || {
        echo "Checksum mismatch in $qt_tarballs" >&2
        return 1
    }
    local t
    for t in "$qtbase_tar" "$qtsvg_tar"; do
        [ -n "$t" ] && grep -q " $(basename "$t")\$" "$qt_tarballs/SHA256SUMS" || {
            echo "${t:-qtbase} is not in SHA256SUMS" >&2
            return 1
        }
    done
}

# The start of a build-qt script, given its arguments ([--tarballs DIR]): finds the tarballs
# and tells whether the Qt in $qt_prefix was built from them (its stamp, $stamp, holds their
# sums). A finished build needs no tarballs: without them it counts as built. Ends the script on
# a wrong argument, or with no tarballs and no build.
qt_built_from_tarballs() {
    local dir=
    while [ $# -gt 0 ]; do
        case "$1" in
            --tarballs) dir=${2:?--tarballs needs a folder}; shift 2 ;;
            *) echo "usage: $0 [--tarballs DIR]" >&2; exit 2 ;;
        esac
    done
    # shellcheck disable=SC2154  # qt_prefix: set by the platform's common.sh, which sources this
    stamp=$qt_prefix/pelko-built
    if ! find_qt_tarballs "$dir"; then
        [ -f "$stamp" ] || exit 2
        return 0
    fi
    [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$qt_sums" ]
}

# Unpacks both tarballs into a fresh folder and sets qtbase_src and qtsvg_src.
# shellcheck disable=SC2034  # qtbase_src and qtsvg_src are for the caller
unpack_qt() {
    local work=$1
    rm -rf "$work"
    mkdir -p "$work"
    echo "Unpacking into $work"
    tar -C "$work" -xf "$qtbase_tar"
    tar -C "$work" -xf "$qtsvg_tar"
    qtbase_src=$(ls -d "$work"/qtbase-everywhere-src-*/)
    qtsvg_src=$(ls -d "$work"/qtsvg-everywhere-src-*/)
}

# The licence files in $qt_prefix/licences of code this Qt has built in, one path a line: those
# of its Android platform and Gradle wrapper never (neither target builds them), that of the X11
# platform's bundled XCB code only where the build has the xcb feature.
qt_built_in_licences() {
    local f xcb
    xcb=$(sed -n 's/^#define QT_FEATURE_xcb \(-\?[0-9]\+\)$/\1/p' \
        "$qt_prefix/include/QtGui/qtgui-config.h" 2>/dev/null)
    for f in "$qt_prefix"/licences/*; do
        case "$(basename "$f")" in
            android-* | gradle-*) continue ;;
            xcb-*) [ "$xcb" = 1 ] || continue ;;
        esac
        printf '%s\n' "$f"
    done
}

# Copies Qt's licences and those of the libraries built into it into a folder.
copy_qt_licences() {
    local src=$1 dest=$2 f lib
    mkdir -p "$dest"
    cp "$src"/LICENSES/LGPL-3.0-only.txt "$src"/LICENSES/GPL-3.0-only.txt "$dest/"
    for f in "$src"/src/3rdparty/*/{LICENSE,LICENCE,COPYING,FTL.TXT,LICENSE.txt,LICENSE.md}; do
        [ -f "$f" ] || continue
        lib=$(basename "$(dirname "$f")")
        cp "$f" "$dest/$lib-$(basename "$f")"
    done
}
