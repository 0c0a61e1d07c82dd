#!/usr/bin/env bash
# Installs the build in $1 into a scratch root and checks what a desktop and a software centre
# read: the desktop entry, the AppStream metainfo, that both point at files that were installed
# (the program in Exec, the icon in Icon, the desktop id in the metainfo), and the values of the
# keys that decide how the program is launched, listed and licensed.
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
# The validators accept any well-formed value, Terminal=true or another program's Exec
# included: the keys a desktop acts on, value by value.
expect() { [ "$(key "$1")" = "$2" ] || fail "desktop entry has $1=$(key "$1"), not $1=$2"; }
expect Type Application
expect Name 'Pelko!'
expect Exec pelko
expect Icon pelko
expect Terminal false
expect Categories 'Education;Languages;'
exec_name=$(key Exec | cut -d' ' -f1)
[ -x "$usr/bin/$exec_name" ] || fail "Exec=$exec_name is not an installed program"
icon=$(key Icon)
[ -f "$usr/share/icons/hicolor/scalable/apps/$icon.svg" ] ||
    fail "Icon=$icon has no scalable hicolor icon"

id=$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$metainfo" | head -n1)
[ "$(basename "$desktop")" = "$id.desktop" ] || fail "desktop entry is not named by the id $id"
[ "$(basename "$metainfo")" = "$id.metainfo.xml" ] || fail "metainfo is not named by the id $id"
# What a software centre shows and matches, against the build's version and the changelog.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
changelog=$(dirname "$0")/../../debian/changelog
python3 - "$metainfo" "$version" "$changelog" <<'EOF'
import email.utils, re, sys
import xml.etree.ElementTree as ET
metainfo, version, changelog = sys.argv[1:]
meta = ET.parse(metainfo).getroot()
failures = []
def expect(what, actual, wanted):
    if actual != wanted:
        failures.append(f"metainfo {what} is {actual!r}, not {wanted!r}")

expect("type", meta.get("type"), "desktop-application")
expect("id", meta.findtext("id"), "io.github.pelko")
expect("metadata_license", meta.findtext("metadata_license"), "CC0-1.0")
expect("project_license", meta.findtext("project_license"), "GPL-3.0-or-later")
launchables = [(l.get("type"), l.text) for l in meta.findall("launchable")]
expect("launchable", launchables, [("desktop-id", "io.github.pelko.desktop")])
releases = meta.findall("releases/release")
newest = releases[0].attrib if releases else {}
expect("newest release", newest.get("version"), version)
# The Debian changelog's entry of this version was signed the same day.
signed = re.search(r"^ -- .*>  (.+)$", open(changelog, encoding="utf-8").read(), re.M)
day = email.utils.parsedate_to_datetime(signed.group(1)).date().isoformat() if signed else None
expect("newest release date", newest.get("date"), day)
if failures:
    sys.exit("FAIL: " + "\nFAIL: ".join(failures))
EOF
echo "installed and valid: $id"
