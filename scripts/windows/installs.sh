# Sourced by scripts/test-windows.sh after tests/e2e/lib.sh, with WINEPREFIX set: what the
# installer's tests look at in the prefix, and the tests of installing again over a copy.
# shellcheck shell=bash
# shellcheck disable=SC2154  # wine and windows_dir: set by test-windows.sh, which sources this

# Every path in the prefix's drive, but empty folders in the temporary folder: NSIS's uninstaller
# runs from a copy of itself there, which it removes at the next restart, leaving its folder.
snapshot() {
    (cd "$WINEPREFIX/drive_c" &&
        find . \( -path './users/*/Temp/*' -type d -empty \) -prune -o -print | LC_ALL=C sort)
}
# The Apps entries, all users' (HKLM) and the current user's (HKCU), a line a value.
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Pelko'
entries() {
    local root out
    # Wine's reg prints its errors on the output: a missing key is its status.
    for root in HKLM HKCU; do
        out=$("$wine" reg query "$root\\$uninstall_key" 2>/dev/null) || continue
        printf '%s\n' "$out" | tr -d '\r' | sed "s/^/$root /"
    done
}
# One value of the entries, "ROOT VALUE" a line.
entry_values() {
    entries | sed -n "s/^\(HK..\) *$1 *REG_SZ *\(.*\)$/\1 \2/p"
}
# The Start-menu entries of all users and of every user, by their paths in the prefix.
shortcuts() {
    (cd "$WINEPREFIX/drive_c" && find . -path '*/Start Menu/*' -name 'Pelko!.lnk' | LC_ALL=C sort)
}
# The Apps entry's QuietUninstallString run as a tool would run it; its status is returned.
quiet_uninstall() {
    local line exe rest args
    line=$(entries | grep -m1 ' QuietUninstallString ' | sed 's/^.*REG_SZ *//')
    [ -n "$line" ] || e2e_fail "the Apps entry has no QuietUninstallString"
    exe=$(printf '%s' "$line" | sed 's/^"\([^"]*\)".*/\1/')
    rest=$(printf '%s' "$line" | sed 's/^"[^"]*" *//')
    read -r -a args <<<"$rest"
    "$wine" "$exe" "${args[@]}"
}
# A restart carries out the deletions the uninstaller left for it.
restart() {
    wineserver -w
    "$wine" wineboot -r
    wineserver -w
}
# Fails unless the entries are exactly the lines given ("ROOT VALUE" for InstallLocation) and
# the Start menus hold exactly the shortcuts given; $1 says when.
expect_installed() {
    local when=$1 locations=$2 links=$3
    [ "$(entry_values InstallLocation)" = "$locations" ] || {
        entries >&2
        e2e_fail "$when: the Apps entries are not just '$locations'"
    }
    [ "$(shortcuts)" = "$links" ] || {
        shortcuts >&2
        e2e_fail "$when: the Start-menu entries are not just '$links'"
    }
}

# Installing again: over a copy in a folder of the learner's choosing (also as the learner sees
# it, installer_window_tests), into another folder, an older copy's uninstaller run after that,
# an uninstaller that fails, and a copy for the current user beside the one for all users. Each
# other step runs silently, as tools run the installer; $1 is the installer. Leaves nothing
# installed.
upgrade_tests() {
    local setup=$1 drive=$WINEPREFIX/drive_c status
    local all_users_link='./ProgramData/Microsoft/Windows/Start Menu/Programs/Pelko!.lnk'
    local custom=$drive/Custom/Pelko other=$drive/Other/Pelko

    "$wine" "$setup" /S '/D=C:\Custom\Pelko' || e2e_fail "the installer into C:\\Custom\\Pelko failed"
    wineserver -w
    # Without /D= the folder is the one the installer proposes.
    "$wine" "$setup" /S || e2e_fail "installing again over C:\\Custom\\Pelko failed"
    wineserver -w
    [ ! -e "$drive/Program Files/Pelko" ] ||
        e2e_fail "installing again went to Program Files, not to the copy in C:\\Custom\\Pelko"
    [ -f "$custom/pelko.exe" ] || e2e_fail "installing again took the copy from C:\\Custom\\Pelko"
    expect_installed "installed again" 'HKLM C:\Custom\Pelko' "$all_users_link"
    echo "Installed again over the copy in C:\\Custom\\Pelko: there, one copy, one entry."
    installer_window_tests "$setup"

    # Kept for the older copy's uninstaller below, which finds itself run after the move.
    cp -a "$custom" "$E2E_TMP/old-copy"
    "$wine" "$setup" /S '/D=C:\Other\Pelko' || e2e_fail "the installer into C:\\Other\\Pelko failed"
    wineserver -w
    [ ! -e "$custom" ] || {
        (cd "$custom" && find . | head) >&2
        e2e_fail "installing into C:\\Other\\Pelko left the copy in C:\\Custom\\Pelko"
    }
    [ -f "$other/pelko.exe" ] || e2e_fail "nothing installed in C:\\Other\\Pelko"
    expect_installed "installed elsewhere" 'HKLM C:\Other\Pelko' "$all_users_link"
    echo "Installed into C:\\Other\\Pelko: the copy in C:\\Custom\\Pelko is gone, one entry, one shortcut."

    cp -a "$E2E_TMP/old-copy" "$custom"
    "$wine" "$custom/uninstall.exe" /S '_?=C:\Custom\Pelko' ||
        e2e_fail "the older copy's uninstaller failed"
    restart
    [ ! -e "$custom" ] || e2e_fail "the older copy's uninstaller left its folder"
    expect_installed "the older copy uninstalled" 'HKLM C:\Other\Pelko' "$all_users_link"
    echo "The older copy's uninstaller left the new copy's Apps and Start-menu entries."

    # An uninstaller that fails: the installer must not go on as if the old copy were gone.
    cp "$other/uninstall.exe" "$E2E_TMP/uninstall.exe"
    printf 'int main(void) { return 3; }\n' >"$E2E_TMP/fails.c"
    x86_64-w64-mingw32-gcc -o "$other/uninstall.exe" "$E2E_TMP/fails.c"
    snapshot >"$E2E_TMP/upgrade-before"
    entries >"$E2E_TMP/upgrade-entries"
    status=0
    "$wine" "$setup" /S '/D=C:\Custom\Pelko' || status=$?
    wineserver -w
    [ "$status" = 3 ] || e2e_fail "the old copy's uninstaller ended with 3, the installer with $status"
    snapshot | diff "$E2E_TMP/upgrade-before" - >&2 ||
        e2e_fail "the old copy's uninstaller failed, yet the installer changed the files"
    entries | diff "$E2E_TMP/upgrade-entries" - >&2 ||
        e2e_fail "the old copy's uninstaller failed, yet the installer changed the Apps entry"
    cp "$E2E_TMP/uninstall.exe" "$other/uninstall.exe"
    echo "When the old copy's uninstaller failed, the installer ended with its status; nothing changed."

    # Beside the copy for all users, one for the current user: both stay, under two names.
    "$wine" "$setup" /S /CurrentUser || e2e_fail "the installer for the current user failed"
    wineserver -w
    [ -f "$other/pelko.exe" ] || e2e_fail "the current user's install removed the copy for all users"
    entry_values DisplayName >"$E2E_TMP/names"
    [ "$(cut -d' ' -f2- "$E2E_TMP/names" | sort -u | wc -l)" = 2 ] || {
        cat "$E2E_TMP/names" >&2
        e2e_fail "the two copies have one name in Apps"
    }
    grep -qx 'HKLM Pelko!' "$E2E_TMP/names" || e2e_fail "the copy for all users lost its name"
    local mine
    mine=$(entry_values InstallLocation | sed -n 's/^HKCU //p')
    [ -n "$mine" ] || e2e_fail "no Apps entry of the current user"
    "$wine" "$mine\\uninstall.exe" /S "_?=$mine" || e2e_fail "the current user's uninstaller failed"
    restart
    expect_installed "the current user's copy uninstalled" 'HKLM C:\Other\Pelko' "$all_users_link"
    # The user's Programs folder, which Wine makes only when asked for it, as Windows has it.
    local programs
    programs=$(cd "$drive/users" && ls -d */AppData/Local/Programs)
    rmdir "$drive/users/$programs" || e2e_fail "the current user's uninstall left files in $programs"
    echo "A copy for the current user beside it has its own name in Apps; its uninstaller left the other's."

    "$wine" "$other/uninstall.exe" /S '_?=C:\Other\Pelko' || e2e_fail "the uninstaller failed"
    restart
    expect_installed "all uninstalled" '' ''
    rmdir "$drive/Custom" "$drive/Other"
}

# The installer's own windows, which X sees only as frames, read by wintext.exe (see there).
wintext() { "$wine" "$E2E_TMP/wintext.exe" "$@" 2>/dev/null | tr -d '\r'; }
# Waits until a window whose title begins with $1 shows a control line ("control<TAB>class<TAB>
# text") matching the pattern $2, and keeps what the windows show in $E2E_TMP/shown; else fails
# saying $3.
wait_shown() {
    for _ in $(seq $((50 * E2E_SLACK))); do
        wintext "$1" >"$E2E_TMP/shown"
        if grep -qE "$2" "$E2E_TMP/shown"; then
            cat "$E2E_TMP/shown" >>"$E2E_TMP/all-shown"
            return 0
        fi
        sleep 0.2
    done
    cat "$E2E_TMP/shown" >&2
    e2e_fail "$3"
}
click() {
    "$wine" "$E2E_TMP/wintext.exe" "$1" "$2" >/dev/null 2>&1 || e2e_fail "no button '$2' in '$1'"
}

# The program's main menu, once it shows (xdotool gives up on a window that goes while it looks).
main_menu() {
    local menu
    for _ in $(seq $((50 * E2E_SLACK))); do
        menu=$(xdotool search --onlyvisible --name '3\. lecke' 2>/dev/null | head -n1) || true
        [ -n "$menu" ] && { echo "$menu"; return 0; }
        sleep 0.1
    done
    return 1
}
# Ends the installed program as a learner does, by End on the main menu, and waits till it has.
end_program() {
    local menu
    menu=$(main_menu) || e2e_fail "the program shows no main menu"
    xdotool windowactivate --sync "$menu" key --clearmodifiers alt+e
    for _ in $(seq $((50 * E2E_SLACK))); do
        xdotool search --onlyvisible --name '3\. lecke' >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    e2e_fail "End did not end the program"
}

# The installer and the uninstaller as a learner sees them, over a copy for all users in
# C:\Custom\Pelko: each page and box on top of the program's windows; the folder page proposes
# the copy's folder; the finish page's "Run Pelko!" starts the program, and the uninstaller's
# box, while it runs, comes up over it; a copy for the current user beside the one for all users
# is announced before it is made; no text has doubled punctuation. $1 is the installer.
installer_window_tests() {
    local setup=$1 setup_title='Pelko! Setup' un_title='Pelko! Uninstall'
    x86_64-w64-mingw32-gcc -municode -O2 -o "$E2E_TMP/wintext.exe" "$windows_dir/wintext.c"
    : >"$E2E_TMP/all-shown"
    "$wine" "$setup" >/dev/null 2>&1 &
    E2E_PIDS+=($!)
    wait_shown "$setup_title" $'^control\tButton\tI &Agree$' "the installer showed no licence page"
    click "$setup_title" 'I &Agree'
    wait_shown "$setup_title" $'^control\tButton\tInstall just for me$' "no page to choose for whom"
    click "$setup_title" '&Next >'
    wait_shown "$setup_title" $'^control\tEdit\t' "no folder page"
    grep -qxF $'control\tEdit\tC:\\Custom\\Pelko' "$E2E_TMP/shown" || {
        grep $'^control\tEdit' "$E2E_TMP/shown" >&2
        e2e_fail "the folder page does not propose the installed copy's C:\\Custom\\Pelko"
    }
    click "$setup_title" '&Install'
    wait_shown "$setup_title" $'^control\tButton\t&Run Pelko!$' "the finish page offers no Run Pelko!"
    click "$setup_title" '&Finish'
    main_menu >/dev/null || e2e_fail "Run Pelko! on the finish page did not start the program"
    echo "The folder page proposed C:\\Custom\\Pelko; Run Pelko! on the finish page started it."

    "$wine" 'C:\Custom\Pelko\uninstall.exe' >/dev/null 2>&1 &
    E2E_PIDS+=($!)
    wait_shown "$un_title" $'^control\tButton\t&Uninstall$' "the uninstaller showed no window"
    click "$un_title" '&Uninstall'
    wait_shown "$un_title" $'^control\tStatic\tPelko! is running from C:\\\\Custom\\\\Pelko\\.' \
        "the uninstaller showed no box while the program ran"
    click "$un_title" 'Cancel'
    end_program
    wineserver -w

    # For the current user beside the copy for all users: a box says so; Cancel goes back.
    "$wine" "$setup" >/dev/null 2>&1 &
    E2E_PIDS+=($!)
    wait_shown "$setup_title" $'^control\tButton\tI &Agree$' "the installer showed no licence page"
    click "$setup_title" 'I &Agree'
    wait_shown "$setup_title" $'^control\tButton\tInstall just for me$' "no page to choose for whom"
    click "$setup_title" 'Install just for me'
    click "$setup_title" '&Next >'
    wait_shown "$setup_title" $'^control\tEdit\t.*\\\\AppData\\\\Local\\\\Programs\\\\Pelko$' \
        "the folder page for the current user does not propose AppData\\Local\\Programs\\Pelko"
    click "$setup_title" '&Install'
    wait_shown "$setup_title" \
        $'^control\tStatic\tPelko! is already installed for all users of this computer, in C:\\\\Custom\\\\Pelko\\.' \
        "installing for the current user beside the copy for all users said nothing"
    click "$setup_title" 'Cancel'
    wait_shown "$setup_title" $'^control\tEdit\t' "Cancel in the box did not go back to the folder page"
    click "$setup_title" 'Cancel'
    wineserver -w
    expect_installed "the current user's install cancelled" 'HKLM C:\Custom\Pelko' \
        './ProgramData/Microsoft/Windows/Start Menu/Programs/Pelko!.lnk'
    echo "Installing for the current user beside the copy for all users said so; Cancel went back."

    # Every window and box shown stayed on top, and no text doubles a stop after "Pelko!".
    grep -v $'\ttopmost$' "$E2E_TMP/all-shown" | grep $'^window\t' >&2 &&
        e2e_fail "these windows of the installer or the uninstaller are not on top"
    grep -P '^control\t[^\t]*\t.*![.,;:!?]' "$E2E_TMP/all-shown" | sort -u >&2 &&
        e2e_fail "these texts of the installer or the uninstaller double their punctuation"
    echo "Each window and box of the installer and the uninstaller was on top; no doubled stops."
}
