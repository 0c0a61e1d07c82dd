#!/usr/bin/env bash
# Makes the complete source of a build: pelko-<version>-source.tar.xz, the tree of the commit
# checked out (git archive) with QT-SOURCES.txt added, which names the Qt source tarballs the
# builds given used, their SHA256 and where to get them, and .source-manifest, which lets this
# script make the same tarball again from the unpacked tree. Uncommitted changes to tracked
# files go in too (as a commit of the working tree, so the archive is what was built). The same
# commit and the same Qt builds give the same bytes.
#
#   scripts/source.sh [--qt windows|web]... [OUT_DIR]
#
# --qt names a build whose Qt was cross-built from source (scripts/windows/build-qt.sh,
# scripts/web/build-qt.sh); its sources are read from the stamp that build left in its Qt
# folder. The tarball is written to OUT_DIR (default: the current folder) and its path is the
# last line printed. The packaging scripts call it; keep these arguments and that output stable.
# Where it goes: scripts/windows/package.sh writes it into the stage, so the installer installs
# it in the program's folder (and its uninstaller removes it by name) and the zip carries it
# beside pelko.exe, as licences\README.txt says; scripts/web/build.sh writes it into the site.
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

in_own_checkout || [ -f "$repo/.source-manifest" ] || {
    echo "$repo is neither a git checkout nor an unpacked source tarball" >&2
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
        qt6-*_*.orig.tar.xz)
            # Debian 13's sources of the web build's Qt, as apt-get source fetches them.
            local pkg=${1%%_*} v=${1#*_}
            echo "the upstream tarball of Debian 13 (trixie)'s $pkg source package, version" \
                "${v%.orig.tar.xz} (apt-get source $pkg from Debian's archive; checked against" \
                "the package's .dsc), unpacked and built unchanged" ;;
        qt6-*_*.debian.tar.xz)
            local pkg=${1%%_*}
            echo "Debian's packaging of $pkg, fetched with it and checked against the same .dsc;" \
                "the build applies none of it" ;;
        qt*-everywhere-src-[0-9]*.[0-9]*.[0-9]*.tar.xz)
            # Qt's own release tarballs, under their own names.
            local v=${1#*-everywhere-src-}
            v=${v%.tar.xz}
            [[ $v =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || return 1
            echo "https://download.qt.io/archive/qt/${v%.*}/$v/submodules/$1" ;;
        *) return 1 ;;
    esac
}

# The Qt folder and version of a build, as its own scripts name them.
# shellcheck source=/dev/null  # the build's common.sh, named by the argument: checked on its own
qt_folder() { (source "$repo/scripts/$1/common.sh" && echo "$qt_prefix"); }
# shellcheck source=/dev/null  # as above
qt_version_of() { (source "$repo/scripts/$1/common.sh" && echo "$qt_version"); }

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
        echo "The $(qt_label "$build") build links Qt $(qt_version_of "$build"), built by scripts/$build/build-qt.sh"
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

# The files of the commit built: HEAD, or a commit of the working tree when tracked files were
# changed. In a tree unpacked from a source tarball, the files it names in .source-manifest
# (its commit, the time of its files, then one path a line), as they now are.
mkdir -p "$work/tree/$name"
cd "$repo"
if in_own_checkout; then
    commit=$(git stash create 2>/dev/null || true)
    [ -n "$commit" ] || commit=$(git rev-parse HEAD)
    untracked=$(git ls-files --others --exclude-standard | head -n5)
    [ -z "$untracked" ] || echo "Not in the source tarball (untracked): $untracked" >&2
    # The time of HEAD, also for a commit of the working tree, so that the same tree gives the
    # same bytes.
    when=$(git log -1 --format=%ct HEAD)
    git archive --format=tar "$commit" | tar -C "$work/tree/$name" -xf - --no-same-owner
    head=$(git rev-parse HEAD)
    { echo "commit $head$([ "$commit" = "$head" ] || echo " with changes not committed")"
        echo "time $when"
        git ls-tree -r --name-only "$commit"; } >"$work/manifest"
else
    commit=$(sed -n 's/^commit //p' .source-manifest)
    when=$(sed -n 's/^time //p' .source-manifest)
    { echo "commit $commit"; echo "time $when"; } >"$work/manifest"
    sed -n '3,$p' .source-manifest | while IFS= read -r f; do
        [ -e "$f" ] || { echo "$f, named in .source-manifest, is missing" >&2; exit 1; }
        cp -p --parents -- "$f" "$work/tree/$name/"
        echo "$f" >>"$work/manifest"
    done
fi
cp "$work/QT-SOURCES.txt" "$work/manifest" "$work/tree/$name/"
mv "$work/tree/$name/manifest" "$work/tree/$name/.source-manifest"

# Packed with every time stamp, owner and mode fixed and the names sorted: nothing of this
# machine or this moment goes in.
chmod -R u+rwX,go+rX,go-w "$work/tree"
mkdir -p "$out"
tar -C "$work/tree" --sort=name --format=gnu --mtime="@$when" --owner=0 --group=0 \
    --numeric-owner -cf - "$name" | xz -9 -T1 -c >"$work/$name-source.tar.xz"
mv "$work/$name-source.tar.xz" "$out/"
echo "$out/$name-source.tar.xz"
