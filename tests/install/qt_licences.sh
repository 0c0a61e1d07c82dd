#!/usr/bin/env bash
# The Qt notices the Windows and web packages ship (qt_built_in_licences in scripts/common.sh),
# from a fake Qt folder: those of code the build has, never Android's or Gradle's, and XCB's only
# in a Qt built with the xcb feature.
set -euo pipefail
src=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
source "$src/scripts/common.sh"

# xcb feature value, then the notices expected.
while IFS='|' read -r xcb expected; do
    qt_prefix=$work/qt-$xcb
    mkdir -p "$qt_prefix/licences" "$qt_prefix/include/QtGui"
    for f in LGPL-3.0-only.txt android-LICENSE gradle-LICENSE xcb-LICENSE zlib-LICENSE \
        harfbuzz-ng-COPYING; do
        echo "$f" >"$qt_prefix/licences/$f"
    done
    printf '#define QT_FEATURE_xcb %s\n#define QT_FEATURE_xcb_xlib %s\n' "$xcb" "$xcb" \
        >"$qt_prefix/include/QtGui/qtgui-config.h"
    shipped=$(qt_built_in_licences | xargs -n1 basename | sort | tr '\n' ' ')
    [ "$shipped" = "$expected" ] || fail "xcb $xcb: ships $shipped, not $expected"
done <<'CASES'
-1|LGPL-3.0-only.txt harfbuzz-ng-COPYING zlib-LICENSE 
1|LGPL-3.0-only.txt harfbuzz-ng-COPYING xcb-LICENSE zlib-LICENSE 
CASES
echo "Qt notices: only those of code built in"
