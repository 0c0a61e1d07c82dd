#!/usr/bin/env bash
# scripts/source.sh as a distributor relies on it: the same tree gives the same bytes, both from
# the checkout and again from the unpacked tarball, which has no .git; the tarball holds every
# file git tracks; and QT-SOURCES.txt names each Qt tarball a build recorded with its SHA256 and
# where to get it, or the script stops where it does not know.
set -euo pipefail
src=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
make() { "$@" 2>"$work/stderr" | tail -n1 || { cat "$work/stderr" >&2; return 1; }; }

first=$(make "$src/scripts/source.sh" "$work/first") || fail "source.sh failed"
second=$(make "$src/scripts/source.sh" "$work/second") || fail "source.sh failed the second time"
cmp -s "$first" "$second" || fail "two tarballs of the same tree differ"
name=$(basename "$first" -source.tar.xz)
version=$(sed -n 's/^version=//p' "$src/project.conf")
[ "$name" = "pelko-$version" ] || fail "the tarball is $(basename "$first"), not of version $version"

# Unpacked outside any checkout, the tree makes the same tarball again.
mkdir "$work/unpacked"
tar -C "$work/unpacked" -xf "$first"
tree=$work/unpacked/$name
[ ! -e "$tree/.git" ] || fail "the tarball holds .git"
again=$(cd "$work" && make "$tree/scripts/source.sh" "$work/again") ||
    fail "source.sh fails in the unpacked tree"
cmp -s "$first" "$again" || fail "the unpacked tree makes another tarball than the checkout"

# Every tracked file as it is in the working tree (what was built), with its mode.
if [ "$(git -C "$src" rev-parse --show-toplevel 2>/dev/null)" = "$(cd "$src" && pwd -P)" ]; then
    missing=$(git -C "$src" ls-files | while IFS= read -r f; do
        [ -e "$src/$f" ] || continue
        cmp -s "$src/$f" "$tree/$f" || echo "$f"
        [ ! -x "$src/$f" ] || [ -x "$tree/$f" ] || echo "$f (not executable)"
    done)
    [ -z "$missing" ] || fail "the tarball lacks:"$'\n'"$missing"
fi

# The Qt sources of each kind of build, from the stamps its Qt build left (a fake cache here).
sums() { printf '%064d  %s\n' 1 "$1" 2 "$2"; }
qt_case() {
    local what=$1 build=$2 folder=$3 stamp=$4 expect=$5 out
    rm -rf "$work/cache" && mkdir -p "$work/cache/$folder"
    printf '%s\n' "$stamp" >"$work/cache/$folder/pelko-built"
    if [ "$expect" = refused ]; then
        ! PELKO_CACHE=$work/cache "$src/scripts/source.sh" --qt "$build" "$work/qt" >/dev/null 2>&1 ||
            fail "$what: source.sh made a tarball naming a Qt tarball of unknown origin"
        return 0
    fi
    out=$(PELKO_CACHE=$work/cache make "$src/scripts/source.sh" --qt "$build" "$work/qt") ||
        fail "$what: source.sh failed"
    tar -xOf "$out" "$name/QT-SOURCES.txt" >"$work/qt-sources"
    while IFS= read -r line; do
        grep -qF -- "$line" "$work/qt-sources" ||
            { cat "$work/qt-sources" >&2; fail "$what: QT-SOURCES.txt lacks \"$line\""; }
    done <<<"$expect"
}
debian_base=qtbase-everywhere-src-6.4.2-dfsg.tar.xz
svg=qtsvg-everywhere-src-6.4.2.tar.xz
qt_case "Windows, Debian's qtbase" windows qt-6.4.2-mingw64 "$(sums "$debian_base" "$svg")" \
"The Windows build links Qt 6.4.2
$(printf '%064d' 1)  $debian_base
qt6-base_6.4.2+dfsg.orig.tar.xz
$(printf '%064d' 2)  $svg
https://download.qt.io/archive/qt/6.4/6.4.2/submodules/$svg"
# The web build's Qt, of whatever version its scripts name, from Qt's own tarballs.
web_qt=$(source "$src/scripts/web/common.sh" && echo "$qt_version $(basename "$qt_prefix")")
v=${web_qt% *}
qt_case "web, Qt's own tarballs" web "${web_qt#* }" \
    "$(sums "qtbase-everywhere-src-$v.tar.xz" "qtsvg-everywhere-src-$v.tar.xz")" \
"The web (WebAssembly) build links Qt $v
https://download.qt.io/archive/qt/${v%.*}/$v/submodules/qtbase-everywhere-src-$v.tar.xz"
qt_case "a tarball of unknown origin" windows qt-6.4.2-mingw64 \
    "$(sums qtbase-everywhere-src-6.4.2-patched.tar.xz "$svg")" refused
echo "source tarball: same bytes twice and from the unpacked tree, every file, Qt sources named"
