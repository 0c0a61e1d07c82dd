#!/usr/bin/env bash
# Installs the build in $1 into a scratch root and checks what a desktop and a software centre
# read: the desktop entry, the AppStream metainfo, and that both point at files that were
# installed (the program in Exec, the icon in Icon, the desktop id in the metainfo).
set -euo pipefail
build=$1
cmake=${2:-cmake}

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

command -v desktop-file-validate >/dev/null || fail "desktop-file-validate is not installed"
command -v appstreamcli >/dev/null || fail "appstreamcli is not installed"

DESTDIR=$root "$cmake" --install "$build" --prefix /usr >"$root.log" 2>&1 ||
    { cat "$root.log" >&2; rm -f "$root.log"; fail "cmake --install failed"; }
rm -f "$root.log"
usr=$root/usr

desktops=("$usr"/share/applications/*.desktop)
metainfos=("$usr"/share/metainfo/*.metainfo.xml)
[ -f "${desktops[0]}" ] || fail "no desktop entry installed"
[ -f "${metainfos[0]}" ] || fail "no metainfo installed"
[ ${#desktops[@]} -eq 1 ] && [ ${#metainfos[@]} -eq 1 ] || fail "expected one desktop entry and one metainfo"
desktop=${desktops[0]}
metainfo=${metainfos[0]}

desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $(basename "$desktop")"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $(basename "$metainfo")"
# The tree check also matches the metainfo's launchable against the installed desktop entry.
appstreamcli validate-tree --no-net "$usr" || fail "appstreamcli rejects the installed tree"

key() { sed -n "s/^$1=//p" "$desktop" | head -n1; }
exec_name=$(key Exec | cut -d' ' -f1)
[ -x "$usr/bin/$exec_name" ] || fail "Exec=$exec_name is not an installed program"
icon=$(key Icon)
[ -f "$usr/share/icons/hicolor/scalable/apps/$icon.svg" ] ||
    fail "Icon=$icon has no scalable hicolor icon"

id=$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$metainfo" | head -n1)
[ "$(basename "$desktop")" = "$id.desktop" ] || fail "desktop entry is not named by the id $id"
[ "$(basename "$metainfo")" = "$id.metainfo.xml" ] || fail "metainfo is not named by the id $id"
echo "installed and valid: $id"
