#!/usr/bin/env bash
# Builds the Windows packages: pelko-<version>-win64-setup.exe (NSIS: for all users or the
# current user, a Start-menu entry, an uninstaller) and the portable pelko-<version>-win64.zip, both holding the
# program with Qt's DLLs beside it. They land in the current folder (or the one given); their
# paths are printed last.
#
#   scripts/windows/package.sh [OUT_DIR]
set -euo pipefail
source "$(dirname "$0")/common.sh"
out=$(realpath -m "${1:-.}")
build=$repo/build-windows-package

need_packages nsis zip
# Only the program: the tests are not shipped.
"$windows_dir/build.sh" "$build" -DPELKO_BUILD_TESTS=OFF
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name=pelko-$version-win64
[ -d "$qt_prefix/licences" ] || {
    echo "$qt_prefix lacks its licences: remove $qt_prefix and run build-qt.sh again" >&2
    exit 1
}

stage=$build/stage/$name
rm -rf "$build/stage"
mkdir -p "$stage/platforms" "$stage/styles" "$stage/licences"
cp "$build/pelko.exe" "$stage/"
for m in Core Gui Widgets Svg; do cp "$qt_prefix/bin/Qt6$m.dll" "$stage/"; done
cp "$qt_prefix/plugins/platforms/qwindows.dll" "$stage/platforms/"
cp "$qt_prefix/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"
dlls=$(mingw_runtime)
while IFS= read -r dll; do cp "$dll" "$stage/"; done <<<"$dlls"
qt_built_in_licences | while IFS= read -r f; do cp "$f" "$stage/licences/"; done
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$stage/licences/gcc-copyright.txt"
cp /usr/share/doc/mingw-w64-common/copyright "$stage/licences/mingw-w64-copyright.txt"
sed 's/$/\r/' "$repo/COPYING" >"$stage/licences/COPYING.txt"
sed -e "s/@VERSION@/$version/" -e "s/@QT_VERSION@/$qt_version/g" \
    "$repo/packaging/windows/README-licences.txt" | sed 's/$/\r/' >"$stage/licences/README.txt"
# The complete source, which licences\README.txt names, in the program's folder: the installer
# and the zip carry it as they carry every file of the stage.
"$repo/scripts/source.sh" --qt windows "$stage" >/dev/null
# Their debugging symbols would triple the download.
x86_64-w64-mingw32-strip "$stage"/*.exe "$stage"/*.dll "$stage"/*/*.dll

# The uninstaller removes these by name, files first, then the folders deepest first, each only
# if it is empty by then: what a learner put in the folder stays.
files=$build/stage/files.nsh
(cd "$stage" &&
    find . -mindepth 1 -type f | LC_ALL=C sort | sed -e 's|^\./||' -e 's|/|\\|g' \
        -e 's|.*|  Delete "$INSTDIR\\&"|' &&
    find . -mindepth 1 -type d | LC_ALL=C sort -r | sed -e 's|^\./||' -e 's|/|\\|g' \
        -e 's|.*|  RMDir "$INSTDIR\\&"|') >"$files"
# The licence page wraps the text itself: each paragraph one line there.
licence_page=$build/stage/licence-page.txt
tr -d '\r' <"$stage/licences/README.txt" |
    awk 'BEGIN { RS = ""; ORS = "\n\n" } { gsub(/\n/, " "); print }' | sed 's/$/\r/' >"$licence_page"
IFS=. read -r major minor patch <<<"$version"
copyright=$(sed -n 's/^Copyright: /Copyright © /p' "$repo/debian/copyright" | head -n1)

mkdir -p "$out"
setup=$out/$name-setup.exe
makensis -V2 -DVERSION="$version" -DVERSION4="$major.$minor.${patch:-0}.0" -DSTAGE="$stage" \
    -DFILES="$files" -DSIZE_KB="$(du -sk "$stage" | cut -f1)" -DICON="$build/pelko.ico" \
    -DLICENCE_PAGE="$licence_page" -DCOPYRIGHT="$copyright" -DOUTFILE="$setup" \
    "$repo/packaging/windows/pelko.nsi"
zip=$out/$name.zip
rm -f "$zip"
(cd "$build/stage" && zip -qr "$zip" "$name")
echo "$setup"
echo "$zip"
