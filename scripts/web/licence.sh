#!/usr/bin/env bash
# Writes the site's licence file to standard output: what the site is under, where its source
# is, and the licences of everything built into it.
#
#   scripts/web/licence.sh SOURCE_TARBALL COMMIT
#
# SOURCE_TARBALL is the name of the source tarball served beside the site's files
# (scripts/source.sh).
set -euo pipefail
source "$(dirname "$0")/common.sh"
tarball=$1
commit=$2
homepage=$(project_field homepage)
also_at=${homepage:+ (and the project\'s at $homepage)}

cat <<TEXT
Pelko!, built for a web browser
===============================

Pelko! is free software: you can redistribute it and/or modify it under the terms of the GNU
General Public License as published by the Free Software Foundation, either version 3 of the
License, or (at your option) any later version.

This build links Qt $qt_version statically. Qt's WebAssembly platform plugin is licensed under
the GNU General Public License version 3 only (or a commercial licence), the rest of the Qt
libraries under the GNU Lesser General Public License version 3 (or the GPL version 2 or 3).
The site as a whole (pelko.wasm and pelko.js) is therefore distributed under the GNU General
Public License version 3, whose text follows.

Source: the complete source of this build (commit $commit) is $tarball,
served beside this file$also_at. Its scripts/web/build-qt.sh and scripts/web/build.sh build
the site from it and from the unchanged sources of Qt $qt_version (qtbase and qtsvg) with
Debian's Emscripten; its QT-SOURCES.txt names the Qt tarballs this build used, their SHA256
and where to get them.

The faces Liberation Sans and Liberation Serif are built in under the SIL Open Font License 1.1,
Qt's own faces DejaVu Sans and Bitstream Vera under their licences, and Emscripten's C and C++
runtime under its licences: all below.

TEXT
section() {
    printf '\n\n==== %s ====\n\n' "$1"
    cat "$2"
}
section "GNU General Public License version 3" "$repo/COPYING"
section "GNU Lesser General Public License version 3 (Qt)" "$qt_prefix/licences/LGPL-3.0-only.txt"
qt_built_in_licences | while IFS= read -r f; do
    case "$(basename "$f")" in GPL-3.0-only.txt | LGPL-3.0-only.txt) continue ;; esac
    section "Third-party code in Qt's sources: $(basename "$f")" "$f"
done
section "Liberation fonts (fonts-liberation2)" /usr/share/doc/fonts-liberation2/copyright
section "Emscripten and its runtime libraries" /usr/share/doc/emscripten/copyright
