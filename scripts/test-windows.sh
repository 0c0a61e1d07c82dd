#!/usr/bin/env bash
# The Windows build tested under Wine, on Debian 12; slow on a fresh machine (Qt is built first),
# so not part of the suite:
#   1. the cross-built Qt if its cache lacks it (scripts/windows/build-qt.sh), then the program
#      and its tests for Windows (build-windows/);
#   2. every QtTest binary under Wine on a display of its own with the Windows platform plugin;
#   3. the packages (scripts/windows/package.sh, into build-windows-package/out/): the icon,
#      version and manifest in the resources of pelko.exe and of the installer; the source
#      tarball in the zip, and every file the notice names there;
#   4. the installer into a folder that holds a learner's own files, and the uninstaller, which
#      must leave those and take all it installed; installing again over a copy and into
#      another folder (scripts/windows/installs.sh);
#   5. the installer run silently for all users in a fresh Wine prefix, the installed program
#      started; while it runs the uninstaller and the installer must refuse and change nothing;
#      one item each of exercises 1, 4, 7 and 8 by real X keys, End; then the installer again;
#   6. a picture of each window under Wine against the same window of the Linux build;
#   7. the uninstaller, which must leave no file of the program behind in the prefix;
#   8. the same for the current user alone: the per-user folder, Start menu and Apps entry, and
#      nothing left after the uninstall.
# Fails on the first step that fails; prints the times of the builds and of the test run.
#
#   scripts/test-windows.sh [--installer] [--tarballs DIR]
#
# --installer runs only the packages' and the installer's tests (3 to 5, 7 and 8: no QtTest
# suite, no learner, no pictures), for working on the installer.
set -euo pipefail
source "$(dirname "$0")/windows/common.sh"
cd "$repo"
installer_only=
if [ "${1:-}" = --installer ]; then
    installer_only=1
    shift
fi

need_packages "${cross_packages[@]}" "${wine_packages[@]}" nsis zip unzip
./scripts/install-deps.sh

t0=$SECONDS
"$windows_dir/build-qt.sh" "$@"
t1=$SECONDS
[ -n "$installer_only" ] || "$windows_dir/build.sh" "$repo/build-windows"
t2=$SECONDS

# A fresh prefix: the installer's round trip is judged against what Wine itself makes. In the
# checkout, not the shared cache: two checkouts tested at once would remove each other's.
export WINEPREFIX=$repo/build-wine-test
wine_prefix_init

# The suite finds Qt's and the compiler's DLLs through WINEPATH; the installed program must not.
WINEPATH=$(build_winepath)
# PELKO_WINE_TESTS narrows the suite to the tests whose names match (a regular expression).
[ -n "$installer_only" ] ||
    WINEPATH=$WINEPATH python3 "$windows_dir/wine_tests.py" "$repo/build-windows" "${PELKO_WINE_TESTS:-}"
t3=$SECONDS

# The installer round trip and the windows, on a display of their own.
source "$repo/tests/e2e/lib.sh"
source "$windows_dir/installs.sh"
e2e_start_display
unset QT_QPA_PLATFORM
# The packages stay where package.sh writes them for a look at them after the run.
packages=$repo/build-windows-package/out
"$windows_dir/package.sh" "$packages" >/dev/null
setup=$(ls "$packages"/pelko-*-win64-setup.exe)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$repo/build-windows-package/CMakeCache.txt")
python3 "$windows_dir/check_resources.py" "$version" \
    "$repo/build-windows-package/stage/pelko-$version-win64/pelko.exe" "$setup" ||
    e2e_fail "the resources of the program or the installer"
unzip -q -d "$E2E_TMP/zip" "$packages/pelko-$version-win64.zip"
zipped=$E2E_TMP/zip/pelko-$version-win64
[ -f "$zipped/pelko-$version-source.tar.xz" ] || e2e_fail "the zip holds no source tarball"
python3 scripts/check_notices.py "$zipped" "$zipped/licences/README.txt" ||
    e2e_fail "the zip lacks a file its notice names"

snapshot >"$E2E_TMP/before"

# A folder with the learner's own files in it, chosen on the folder page (/D=): the uninstaller
# takes what it installed, by name, and leaves the rest.
tools=$WINEPREFIX/drive_c/Tools
mkdir -p "$tools/notes"
printf 'szavak\n' >"$tools/notes/important.txt"
printf 'MZ other program\n' >"$tools/other-program.exe"
(cd "$tools" && find . | LC_ALL=C sort && cat notes/important.txt other-program.exe) >"$E2E_TMP/own"
"$wine" "$setup" /S '/D=C:\Tools' || e2e_fail "the installer into C:\\Tools failed"
wineserver -w
[ -f "$tools/pelko.exe" ] && [ -f "$tools/uninstall.exe" ] || e2e_fail "nothing installed in C:\\Tools"
"$wine" "$tools/uninstall.exe" /S
restart
(cd "$tools" && find . | LC_ALL=C sort && cat notes/important.txt other-program.exe) >"$E2E_TMP/own-after" ||
    e2e_fail "the uninstaller removed the learner's files in C:\\Tools"
diff "$E2E_TMP/own" "$E2E_TMP/own-after" >&2 ||
    e2e_fail "the uninstaller changed what the learner kept in C:\\Tools"
[ -z "$(entries)" ] || e2e_fail "the uninstaller left its entry in Apps"
rm -rf "$tools"
echo "Installed into a folder with the learner's files and uninstalled: only they are left."
upgrade_tests "$setup"

echo "Installing $(basename "$setup") ($(du -k "$setup" | cut -f1) KiB)"
"$wine" "$setup" /S
wineserver -w
installed="$WINEPREFIX/drive_c/Program Files/Pelko"
for f in pelko.exe Qt6Core.dll platforms/qwindows.dll licences/README.txt uninstall.exe; do
    [ -f "$installed/$f" ] || e2e_fail "the installer put no $f in Program Files\\Pelko"
done
[ -f "$installed/pelko-$version-source.tar.xz" ] ||
    e2e_fail "the installed folder holds no source tarball"
python3 scripts/check_notices.py "$installed" "$installed/licences/README.txt" ||
    e2e_fail "the installed folder lacks a file its notice names"
[ -f "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Pelko!.lnk" ] ||
    e2e_fail "no Start-menu entry"
entries >"$E2E_TMP/entries"
for value in UninstallString QuietUninstallString InstallLocation EstimatedSize DisplayIcon; do
    grep -q "^HKLM *$value " "$E2E_TMP/entries" || e2e_fail "the Apps entry has no $value"
done
grep -q '^HKLM *InstallLocation *REG_SZ *C:\\Program Files\\Pelko$' "$E2E_TMP/entries" ||
    e2e_fail "the Apps entry's InstallLocation is not the folder installed"

program='C:\Program Files\Pelko\pelko.exe'
run_installed() {
    "$wine" "$program" >"$E2E_TMP/app.log" 2>&1 &
    E2E_APP=$!
    E2E_PIDS+=("$E2E_APP")
}
run_installed
# While it runs, the uninstaller (as Apps runs it silently) and the installer refuse with a
# non-zero status and change nothing.
for _ in $(seq 600); do
    xdotool search --onlyvisible --name '3\. lecke' >/dev/null 2>&1 && break
    sleep 0.1
done
xdotool search --onlyvisible --name '3\. lecke' >/dev/null 2>&1 || e2e_fail "the program did not start"
snapshot >"$E2E_TMP/running"
entries >"$E2E_TMP/entries-running"
status=0
quiet_uninstall || status=$?
[ "$status" != 0 ] || e2e_fail "the uninstaller ended with 0 while the program ran"
status=0
"$wine" "$setup" /S || status=$?
[ "$status" != 0 ] || e2e_fail "the installer ended with 0 while the program ran"
snapshot | diff "$E2E_TMP/running" - >&2 || e2e_fail "refusing, they changed the files"
entries | diff "$E2E_TMP/entries-running" - >&2 || e2e_fail "refusing, they changed the Apps entry"
kill -0 "$E2E_APP" 2>/dev/null || e2e_fail "the program ended while the uninstaller refused"
echo "While the program ran, the uninstaller and the installer refused; nothing changed."
if [ -n "$installer_only" ]; then
    end_program
else
    python3 "$windows_dir/learner.py" items "$repo" || e2e_fail "the learner failed under Wine"
fi
e2e_wait_exit 10 || e2e_fail "End did not end the program"
[ "$E2E_STATUS" = 0 ] || e2e_fail "the program ended with status $E2E_STATUS"
wineserver -w
"$wine" "$setup" /S || e2e_fail "the installer failed after the program ended"
wineserver -w

if [ -z "$installer_only" ]; then
    run_installed
    python3 "$windows_dir/learner.py" shots "$E2E_TMP/windows" || e2e_fail "no pictures under Wine"
    e2e_wait_exit 10 || e2e_fail "End did not end the program"
    wineserver -w

    # The same windows from the Linux build, on the same display.
    e2e_linux_shots "$E2E_TMP/linux"
    python3 "$windows_dir/compare_shots.py" "$E2E_TMP/linux" "$E2E_TMP/windows" ||
        e2e_fail "the windows under Wine differ from Linux"
fi

# The quiet uninstall after the program ended, as Apps runs it: in place, so Windows removes the
# uninstaller itself at the next start.
quiet_uninstall || e2e_fail "the uninstaller failed after the program ended"
restart
snapshot >"$E2E_TMP/after"
comm -13 "$E2E_TMP/before" "$E2E_TMP/after" >"$E2E_TMP/left"
if [ -s "$E2E_TMP/left" ]; then
    cat "$E2E_TMP/left" >&2
    e2e_fail "the uninstaller left these behind in the prefix"
fi
[ -z "$(entries)" ] || e2e_fail "the uninstaller left its entry in Apps"
echo "Uninstalled: nothing is left in the prefix."

# For the current user alone: the user's own Programs folder, Start menu and Apps entry. (Wine
# runs as an administrator, so this shows the places, not the install without elevation.)
"$wine" "$setup" /S /CurrentUser || e2e_fail "the installer for the current user failed"
wineserver -w
# shellcheck disable=SC2010  # the user folders of a Wine prefix have plain names
user_dir=$(cd "$WINEPREFIX/drive_c/users" && ls -d */ | grep -v '^Public/$' | head -n1)
user_home=$WINEPREFIX/drive_c/users/${user_dir%/}
mine="$user_home/AppData/Local/Programs/Pelko"
[ -f "$mine/pelko.exe" ] && [ -f "$mine/uninstall.exe" ] ||
    e2e_fail "the current user's install is not in AppData\\Local\\Programs\\Pelko"
[ ! -e "$installed" ] || e2e_fail "the current user's install wrote to Program Files"
[ -f "$user_home/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Pelko!.lnk" ] ||
    e2e_fail "no Start-menu entry of the current user"
[ ! -e "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Pelko!.lnk" ] ||
    e2e_fail "the current user's install made a Start-menu entry for all users"
entries >"$E2E_TMP/entries"
grep -q '^HKCU *InstallLocation .*\\AppData\\Local\\Programs\\Pelko$' "$E2E_TMP/entries" ||
    e2e_fail "no Apps entry of the current user naming the folder"
! grep -q '^HKLM' "$E2E_TMP/entries" || e2e_fail "the current user's install wrote an HKLM entry"
"$wine" "$mine/uninstall.exe" /S
restart
snapshot >"$E2E_TMP/after"
# The user's Programs folder, which Wine makes only when asked for it, stays: Windows has it.
comm -13 "$E2E_TMP/before" "$E2E_TMP/after" | grep -vx '\./users/[^/]*/AppData/Local/Programs' \
    >"$E2E_TMP/left" || true
if [ -s "$E2E_TMP/left" ]; then
    cat "$E2E_TMP/left" >&2
    e2e_fail "the current user's uninstall left these behind in the prefix"
fi
[ -z "$(entries)" ] || e2e_fail "the current user's uninstall left its entry in Apps"
echo "Installed for the current user and uninstalled: nothing is left in the prefix."
wineserver -k 2>/dev/null || true
t4=$SECONDS

echo "Times: Qt $((t1 - t0)) s, the program and its tests $((t2 - t1)) s," \
    "the suite under Wine $((t3 - t2)) s, the installer round trip and the windows $((t4 - t3)) s"
echo "Windows tests passed."
