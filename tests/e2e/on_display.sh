#!/usr/bin/env bash
# Runs a test binary (and its arguments) on a private display with a window manager and the
# accessibility bus, Qt's bridge on: for the test cases that need what Qt tells a screen reader.
source "$(dirname "$0")/lib.sh"
e2e_start_display
e2e_start_atspi
"$@" || e2e_fail "$(basename "$1") on a display"
