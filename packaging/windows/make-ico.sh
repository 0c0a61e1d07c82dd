#!/usr/bin/env bash
# Renders an SVG at the sizes Windows shows a program's icon at (Explorer, Start, the taskbar and
# the title bar at 100 to 300 % scale) and packs them into one .ico: the 256 px picture as PNG,
# the rest as bitmaps, as Windows expects.
#
#   packaging/windows/make-ico.sh SVG ICO
set -euo pipefail
svg=$1
ico=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
args=()
for size in 16 20 24 32 40 48 64 256; do
    rsvg-convert -w "$size" -h "$size" -o "$tmp/$size.png" "$svg"
    if [ "$size" = 256 ]; then args+=(--raw="$tmp/$size.png"); else args+=("$tmp/$size.png"); fi
done
icotool -c -o "$ico" "${args[@]}"
