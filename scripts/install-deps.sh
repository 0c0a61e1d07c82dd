#!/usr/bin/env bash
# Installs from Debian's packages what building and running the program needs; with --package
# also what building its Debian package needs; with --test also what the end-to-end,
# accessibility, install and package tests need. Installs only what is missing, so a second run
# touches nothing.
set -euo pipefail
source "$(dirname "$0")/common.sh"  # need_packages

packages=(
    g++ cmake make
    libxcb1-dev          # the display fills the background window; the launch benchmark watches X
    qt6-base-dev qt6-svg-dev
    libqt6svg6           # the SVG renderer that draws the pictures and icons
    qt6-qpa-plugins      # the xcb platform plugin
    fonts-dejavu-core fonts-liberation2
)
package_tools=(build-essential dpkg-dev debhelper xz-utils)   # scripts/package.sh builds with dpkg-buildpackage
[ $# -le 1 ] || set -- --usage
case "${1:-}" in
    "") ;;
    --package) packages+=("${package_tools[@]}") ;;
    --test)
        packages+=(
            xvfb xdotool openbox x11-utils
            dbus-x11 at-spi2-core python3-pyatspi python3-gi procps
            orca speech-dispatcher   # the screen reader that e2e_orca listens through
            strace desktop-file-utils appstream
            qt6-gtk-platformtheme   # the desktop's GTK theme, which the theme check loads
            clang          # test.sh compiles the program with it too, for its warnings
            clang-format-14 clang-tidy-14 shellcheck   # the habits checks (scripts/check-habits.sh)
            hunspell hunspell-hu   # the spelling check of the item tables
            "${package_tools[@]}" lintian man-db
            debootstrap   # scripts/test-package-install.sh
        )
        ;;
    *) echo "usage: $0 [--package | --test]" >&2; exit 2 ;;
esac

need_packages "${packages[@]}"
