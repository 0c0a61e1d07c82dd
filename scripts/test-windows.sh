#!/usr/bin/env bash
# The Windows build tested under Wine, on Debian 12; slow on a fresh machine (Qt is built first),
# so not part of the suite:
#   1. the cross-built Qt if its cache lacks it (scripts/windows/build-qt.sh), then the program
#      and its tests for Windows (build-windows/);
#   2. every QtTest binary under Wine on a display of its own with the Windows platform plugin;
#   3. the installer (scripts/windows/package.sh) run silently in a fresh Wine prefix, the
#      installed program started, one item each of exercises 1, 4, 7 and 8 by real X keys, End;
#   4. a picture of each window under Wine against the same window of the Linux build;
#   5. the uninstaller, which must leave no file of the program behind in the prefix.
# Fails on the first step that fails; prints the times of the builds and of the test run.
set -euo pipefail
source "$(dirname "$0")/windows/common.sh"
cd "$repo"

need_packages "${cross_packages[@]}" "${wine_packages[@]}" nsis zip
./scripts/install-deps.sh

t0=$SECONDS
"$windows_dir/build-qt.sh" "$@"
t1=$SECONDS
"$windows_dir/build.sh" "$repo/build-windows"
t2=$SECONDS

# A fresh prefix: the installer's round trip is judged against what Wine itself makes.
export WINEPREFIX=$cache/wine-test
wine_prefix_init

# The suite finds Qt's and the compiler's DLLs through WINEPATH; the installed program must not.
WINEPATH=$(build_winepath)
# PELKO_WINE_TESTS narrows the suite to the tests whose names match (a regular expression).
WINEPATH=$WINEPATH python3 "$windows_dir/wine_tests.py" "$repo/build-windows" "${PELKO_WINE_TESTS:-}"
t3=$SECONDS

# The installer round trip and the windows, on a display of their own.
source "$repo/tests/e2e/lib.sh"
e2e_start_display
unset QT_QPA_PLATFORM
packages=$E2E_TMP/packages
"$windows_dir/package.sh" "$packages" >/dev/null
setup=$(ls "$packages"/pelko-*-win64-setup.exe)

# Every path in the prefix's drive, but empty folders in the temporary folder: NSIS's uninstaller
# runs from a copy of itself there, which it removes at the next restart, leaving its folder.
snapshot() {
    (cd "$WINEPREFIX/drive_c" &&
        find . \( -path './users/*/Temp/*' -type d -empty \) -prune -o -print | LC_ALL=C sort)
}
snapshot >"$E2E_TMP/before"
echo "Installing $(basename "$setup") ($(du -k "$setup" | cut -f1) KiB)"
"$wine" "$setup" /S
wineserver -w
installed="$WINEPREFIX/drive_c/Program Files/Pelko"
for f in pelko.exe Qt6Core.dll platforms/qwindows.dll licences/README.txt uninstall.exe; do
    [ -f "$installed/$f" ] || e2e_fail "the installer put no $f in Program Files\\Pelko"
done
[ -f "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Pelko!.lnk" ] ||
    e2e_fail "no Start-menu entry"
"$wine" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Pelko' \
    /v UninstallString >/dev/null || e2e_fail "no uninstall entry"

program='C:\Program Files\Pelko\pelko.exe'
run_installed() {
    "$wine" "$program" >"$E2E_TMP/app.log" 2>&1 &
    E2E_APP=$!
    E2E_PIDS+=("$E2E_APP")
}
run_installed
python3 "$windows_dir/learner.py" items "$repo" || e2e_fail "the learner failed under Wine"
e2e_wait_exit 10 || e2e_fail "End did not end the program"
[ "$E2E_STATUS" = 0 ] || e2e_fail "the program ended with status $E2E_STATUS"

run_installed
python3 "$windows_dir/learner.py" shots "$E2E_TMP/windows" || e2e_fail "no pictures under Wine"
e2e_wait_exit 10 || e2e_fail "End did not end the program"
wineserver -w

# The same windows from the Linux build, on the same display.
e2e_linux_shots "$E2E_TMP/linux"
python3 "$windows_dir/compare_shots.py" "$E2E_TMP/linux" "$E2E_TMP/windows" ||
    e2e_fail "the windows under Wine differ from Linux"

"$wine" "$installed/uninstall.exe" /S
wineserver -w
sleep 1
wineserver -w
# A restart carries out the deletions the uninstaller left for it.
"$wine" wineboot -r
wineserver -w
snapshot >"$E2E_TMP/after"
comm -13 "$E2E_TMP/before" "$E2E_TMP/after" >"$E2E_TMP/left"
if [ -s "$E2E_TMP/left" ]; then
    cat "$E2E_TMP/left" >&2
    e2e_fail "the uninstaller left these behind in the prefix"
fi
echo "Uninstalled: nothing is left in the prefix."
wineserver -k 2>/dev/null || true
t4=$SECONDS

echo "Times: Qt $((t1 - t0)) s, the program and its tests $((t2 - t1)) s," \
    "the suite under Wine $((t3 - t2)) s, the installer round trip and the windows $((t4 - t3)) s"
echo "Windows tests passed."
