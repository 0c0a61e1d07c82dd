#!/usr/bin/env bash
# Makes the complete source of a build: pelko-<version>-source.tar.xz, the tree of the commit
# checked out (git archive) with QT-SOURCES.txt added, which names the Qt source tarballs the
# builds given used, their SHA256 and where to get them. Uncommitted changes to tracked files go
# in too (as a commit of the working tree, so the archive is what was built). The same commit and
# the same Qt builds give the same bytes.
#
#   scripts/source.sh [--qt windows|web]... [OUT_DIR]
#
# --qt names a build whose Qt was cross-built from source (scripts/windows/build-qt.sh,
# scripts/web/build-qt.sh); its sources are read from the stamp that build left in its Qt
# folder. The tarball is written to OUT_DIR (default: the current folder) and its path is the
# last line printed. The packaging scripts call it; keep these arguments and that output stable.
set -euo pipefail
here=$(pwd)
source "$(dirname "$0")/common.sh"

builds=()
out=
while [ $# -gt 0 ]; do
    case "$1" in
        --qt)
            case "${2:-}" in
                windows | web) builds+=("$2") ;;
                *) echo "usage: $0 [--qt windows|web]... [OUT_DIR]" >&2; exit 2 ;;
            esac
            shift 2 ;;
        -*) echo "usage: $0 [--qt windows|web]... [OUT_DIR]" >&2; exit 2 ;;
        *) out=$1; shift ;;
    esac
done
out=$(cd "$here" && realpath -m "${out:-.}")

git -C "$repo" rev-parse --is-inside-work-tree >/dev/null 2>&1 || {
    echo "$repo is not a git checkout: the source tarball is made from one (an unpacked" \
        "source tarball is already the source)." >&2
    exit 1
}
version=$(project_field version)
name=pelko-$version

# Where each Qt source tarball a build can use comes from, by its name. A build that moves to
# other sources adds its tarballs here; one not named here stops the script.
qt_origin() {
    case "$1" in
        qtbase-everywhere-src-6.4.2-dfsg.tar.xz)
            echo "the upstream tarball of Debian 12's qt6-base 6.4.2+dfsg-10 source package" \
                "(apt-get source qt6-base=6.4.2+dfsg-10; there it is named" \
                "qt6-base_6.4.2+dfsg.orig.tar.xz): Qt's qtbase 6.4.2 with src/3rdparty/iaccessible2," \
                "sqlite, wintab and a Gradle jar removed" ;;
        qtbase-everywhere-src-6.4.2.tar.xz | qtsvg-everywhere-src-6.4.2.tar.xz)
            echo "https://download.qt.io/archive/qt/6.4/6.4.2/submodules/$1" ;;
        *) return 1 ;;
    esac
}

# The Qt folder of a build, as its build-qt script names it.
qt_folder() {
    case "$1" in
        windows) echo "$cache/qt-$qt_version-mingw64" ;;
        web) echo "$cache/qt-$qt_version-wasm" ;;
    esac
}

qt_label() {
    case "$1" in
        windows) echo Windows ;;
        web) echo "web (WebAssembly)" ;;
    esac
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
umask 022

{
    echo "The Qt sources of the builds of $name"
    echo
    echo "The Linux build uses Debian's own Qt packages, whose sources Debian publishes."
    for build in "${builds[@]}"; do
        stamp=$(qt_folder "$build")/pelko-built
        [ -f "$stamp" ] || { echo "No Qt built for $build ($stamp missing)" >&2; exit 1; }
        echo
        echo "The $(qt_label "$build") build links Qt $qt_version, built by scripts/$build/build-qt.sh"
        echo "from these tarballs, unchanged (SHA256, file, where to get it):"
        while read -r sum file; do
            [ -n "$sum" ] || continue
            origin=$(qt_origin "$file") || {
                echo "Where $file comes from is not known: add it to qt_origin in $0" >&2
                exit 1
            }
            printf '\n%s  %s\n' "$sum" "$file"
            printf '%s\n' "$origin" | fold -s -w 92 | sed 's/ *$//; s/^/    /'
        done <"$stamp"
    done
} >"$work/QT-SOURCES.txt"

# The commit built: HEAD, or a commit of the working tree when tracked files were changed.
cd "$repo"
commit=$(git stash create 2>/dev/null || true)
[ -n "$commit" ] || commit=$(git rev-parse HEAD)
untracked=$(git ls-files --others --exclude-standard | head -n5)
[ -z "$untracked" ] || echo "Not in the source tarball (untracked): $untracked" >&2
when=$(git log -1 --format=%ct HEAD)

# Unpacked and packed again so that the added file sits in the tree, with every time stamp (the
# time of HEAD, also for a commit of the working tree, so that the same tree gives the same
# bytes), owner and mode fixed and the names sorted: nothing of this machine or this moment.
mkdir "$work/tree"
git archive --format=tar --prefix="$name/" "$commit" | tar -C "$work/tree" -xf - --no-same-owner
cp "$work/QT-SOURCES.txt" "$work/tree/$name/"
chmod -R u+rwX,go+rX,go-w "$work/tree"
mkdir -p "$out"
tar -C "$work/tree" --sort=name --format=gnu --mtime="@$when" --owner=0 --group=0 \
    --numeric-owner -cf - "$name" | xz -9 -T1 -c >"$work/$name-source.tar.xz"
mv "$work/$name-source.tar.xz" "$out/"
echo "$out/$name-source.tar.xz"
