#!/usr/bin/env bash
# Runs a test binary on a private display with the desktop's GTK theme loaded through Qt's GTK
# platform theme (Debian's qt6-gtk-platformtheme), as a learner's desktop has it:
#   desktop_theme.sh TEST_BINARY GTK_THEME
# GTK_THEME is a theme and its variant as GTK takes it ("Adwaita:dark", "HighContrast"); the
# test is told in PELKO_DESKTOP_THEME whether the theme is dark.
source "$(dirname "$0")/lib.sh"
compgen -G "/usr/lib/*/qt6/plugins/platformthemes/libqgtk3.so" >/dev/null ||
    e2e_fail "Qt's GTK platform theme is not installed (qt6-gtk-platformtheme)"
e2e_start_display
# GTK's own accessibility bridge would look for a session bus.
export NO_AT_BRIDGE=1 QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=$2
case $2 in *:dark) export PELKO_DESKTOP_THEME=dark ;; *) export PELKO_DESKTOP_THEME=light ;; esac
"$1" || e2e_fail "$(basename "$1") under the GTK theme $2"
