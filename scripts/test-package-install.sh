#!/usr/bin/env bash
# Builds the Debian source package and the package from it in a clean Debian 12 root with
# Debian's own tools (apt-get build-dep, dpkg-buildpackage, the tests under Xvfb as the package
# runs them), runs lintian on both and the package's autopkgtest (the installed program
# started under Xvfb) there. Then installs the package into another clean root the way a
# learner would (apt-get install ./pelko_*.deb, from the Debian mirror this machine's apt uses
# and nothing else), starts it there under Xvfb and finds the splash and the main menu by their
# titles, checks that the desktop entry's Exec resolves, and purges it: no file of the package
# may be left. With a .deb given, only the second half, with that package.
#
# Slow, so not part of test.sh: the first run bootstraps the root (a few minutes). The base root
# and the downloaded packages are kept under /var/tmp/pelko-install-test (PELKO_ROOT_CACHE moves
# it); every run works on a fresh copy. Needs root (debootstrap, chroot, mounts).
set -euo pipefail
cd "$(dirname "$0")/.."
[ "$(id -u)" -eq 0 ] || { echo "run this as root: it bootstraps a root and mounts into it" >&2; exit 1; }
[ $# -le 1 ] || { echo "usage: $0 [pelko_VERSION_ARCH.deb]" >&2; exit 2; }

./scripts/install-deps.sh --test
deb=
[ $# -eq 0 ] || deb=$(realpath "$1")
[ -z "$deb" ] || [ -f "$deb" ] || { echo "no package at $deb" >&2; exit 1; }

cache=${PELKO_ROOT_CACHE:-/var/tmp/pelko-install-test}
base=$cache/bookworm-base
root=$cache/root
mkdir -p "$cache/archives"

# The (URI, suite) pairs of this machine's bookworm sources, from one-line and deb822 files.
debian_sources() {
    shopt -s nullglob
    local files=()
    [ -f /etc/apt/sources.list ] && files+=(/etc/apt/sources.list)
    files+=(/etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources)
    awk '
        function flush(   n, u, s, i, j, us, ss) {
            n = split(uris, us, " "); m = split(suites, ss, " ")
            for (i = 1; i <= n; i++) for (j = 1; j <= m; j++) print us[i], ss[j]
            uris = suites = ""
        }
        FNR == 1 { flush() }
        /^[ \t]*#/ { next }
        /^deb[ \t]/ {
            sub(/\[[^]]*\][ \t]*/, "")
            print $2, $3
            next
        }
        /^[ \t]*$/ { flush(); next }
        /^URIs:/ { sub(/^URIs:[ \t]*/, ""); uris = $0 }
        /^Suites:/ { sub(/^Suites:[ \t]*/, ""); suites = $0 }
        END { flush() }
    ' "${files[@]}" 2>/dev/null | awk '$2 ~ /^bookworm(-updates|-security)?$/' | sort -u
}
sources=$(debian_sources)
mirror=$(awk '$2 == "bookworm" { print $1; exit }' <<<"$sources")
[ -n "$mirror" ] || { echo "no Debian 12 (bookworm) mirror in /etc/apt/sources.list*" >&2; exit 1; }

# The base root, once; the stamp is written only after debootstrap has finished.
if [ "$(cat "$cache/base.done" 2>/dev/null)" != "$mirror" ]; then
    echo "--- bootstrapping a minimal Debian 12 root from $mirror (a few minutes)"
    rm -f "$cache/base.done"
    rm -rf --one-file-system "$base"
    debootstrap --variant=minbase bookworm "$base" "$mirror" >"$cache/debootstrap.log" 2>&1 ||
        { tail -n 20 "$cache/debootstrap.log" >&2; echo "debootstrap failed" >&2; exit 1; }
    echo "$mirror" >"$cache/base.done"
fi

source tests/e2e/lib.sh
mounts=()
cleanup() {
    local i
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
        umount "${mounts[$i]}" 2>/dev/null || umount -l "${mounts[$i]}" 2>/dev/null || true
    done
    # Never delete through a mount that is still there (the X socket folder is the host's).
    if ! findmnt -rn -o TARGET | grep -q "^$root"; then
        rm -rf --one-file-system "$root"
    fi
    e2e_cleanup
}
trap cleanup EXIT
mount_in_root() {
    mkdir -p "$root$2"
    mount "${@:3}" "$1" "$root$2"
    mounts+=("$root$2")
}
in_root() {
    chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
        DEBIAN_FRONTEND=noninteractive "$@"
}
ok() { echo "ok: $*"; }
fail() { echo "FAIL: $*" >&2; exit 1; }
# Every path in the root but the package manager's state, caches, logs and the scratch folders.
tree() {
    (cd "$root" && find . -xdev \( -path ./proc -o -path ./tmp -o -path ./var/cache \
        -o -path ./var/lib/apt -o -path ./var/lib/dpkg -o -path ./var/log \) -prune -o -print) |
        sort
}

# A fresh copy of the base root, with the host's mirrors, /proc and the packages downloaded
# before.
fresh_root() {
    local i
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do umount "${mounts[$i]}" || umount -l "${mounts[$i]}"; done
    mounts=()
    rm -rf --one-file-system "$root"
    cp -a "$base" "$root"
    ok "a fresh copy of the bootstrapped Debian $(cat "$root/etc/debian_version") root"
    cp -L /etc/resolv.conf "$root/etc/resolv.conf"
    awk '{ print "deb " $1 " " $2 " main" }' <<<"$sources" >"$root/etc/apt/sources.list"
    rm -f "$root"/etc/apt/sources.list.d/*
    mount_in_root proc /proc -t proc
    cp "$cache"/archives/*.deb "$root/var/cache/apt/archives/" 2>/dev/null || true
    in_root apt-get update -q >/dev/null
}
keep_downloads() { cp -n "$root"/var/cache/apt/archives/*.deb "$cache/archives/" 2>/dev/null || true; }

if [ -z "$deb" ]; then
    echo "--- the source package, built in a clean root"
    fresh_root
    tarball=$(./scripts/source.sh "$root/tmp" | tail -n1)
    tree=/build/$(basename "$tarball" -source.tar.xz)
    mkdir -p "$root/build"
    tar -C "$root/build" -xf "$tarball"
    log=$cache/build.log
    in_root sh -c "apt-get install -y -q --no-install-recommends dpkg-dev &&
        cd $tree && apt-get build-dep -y -q --no-install-recommends ." >"$log" 2>&1 ||
        { tail -n 30 "$log" >&2; fail "apt-get build-dep"; }
    keep_downloads
    ok "the build dependencies installed from debian/control"
    in_root sh -c "cd $tree && DEB_BUILD_OPTIONS=parallel=${PELKO_JOBS:-4} dpkg-buildpackage -us -uc" \
        >"$log" 2>&1 || { tail -n 40 "$log" >&2; fail "dpkg-buildpackage (log: $log)"; }
    grep -E "tests passed|tests failed" "$log" || fail "dpkg-buildpackage ran no tests (log: $log)"
    out=$cache/out
    rm -rf "$out"
    mkdir -p "$out"
    cp "$root"/build/*.dsc "$root"/build/*.tar.* "$root"/build/*.deb "$root"/build/*.changes "$out/"
    ok "dpkg-buildpackage built $(cd "$out" && echo *.dsc *.deb)"
    for what in "$out"/*.dsc "$out"/pelko_*.deb; do
        lintian --fail-on error,warning "$what" >"$cache/lintian.log" 2>&1 ||
            { cat "$cache/lintian.log" >&2; fail "lintian reports errors or warnings in $(basename "$what")"; }
    done
    ok "lintian finds nothing in the source package or the package"
    deb=$(ls "$out"/pelko_*.deb)

    # The package's autopkgtest as autopkgtest runs it: its test dependencies installed, the
    # test run from the source tree against the installed package.
    deps=$(sed -n 's/^Depends: *//p' "$root$tree/debian/tests/control" | tr -d ' ' | tr ',' ' ')
    cp "$deb" "$root/tmp/"
    in_root sh -c "cd /tmp && apt-get install -y -q --no-install-recommends ./$(basename "$deb") \
        $(echo "$deps" | sed 's/\bpelko\b//')" >"$log" 2>&1 ||
        { tail -n 30 "$log" >&2; fail "installing the autopkgtest's dependencies"; }
    keep_downloads
    in_root sh -c "mkdir -p /tmp/adt && cd $tree && AUTOPKGTEST_TMP=/tmp/adt debian/tests/start" \
        >"$log" 2>&1 || { cat "$log" >&2; fail "the autopkgtest debian/tests/start"; }
    sed 's/^/  /' "$log"
    ok "the autopkgtest starts the installed program under Xvfb"
fi

echo "--- the package installed into a clean root"
fresh_root
cp "$deb" "$root/tmp/"

echo "--- apt-get install ./$(basename "$deb")"
# Without the recommended packages, so that what the package depends on is shown to be enough.
in_root sh -c "cd /tmp && apt-get install -y -q --no-install-recommends ./$(basename "$deb")" \
    >"$root/tmp/install.log" 2>&1 || { tail -n 30 "$root/tmp/install.log" >&2; fail "apt-get install"; }
sed -n '/^The following NEW packages/,/^[0-9]* upgraded/p' "$root/tmp/install.log"
keep_downloads
[ "$(in_root dpkg-query -W -f='${db:Status-Status}' pelko)" = installed ] || fail "pelko is not installed"
ok "installed $(in_root dpkg-query -W -f='${Package} ${Version}' pelko)"
in_root dpkg -L pelko >"$cache/files"

desktop=/usr/share/applications/io.github.pelko.desktop
[ -f "$root$desktop" ] || fail "no desktop entry at $desktop"
exec_name=$(sed -n 's/^Exec=//p' "$root$desktop" | head -n1 | cut -d' ' -f1)
program=$(in_root sh -c 'command -v "$1"' sh "$exec_name") || fail "Exec=$exec_name does not resolve"
[ -x "$root$program" ] || fail "Exec=$exec_name resolves to $program, which is not executable"
ok "the desktop entry's Exec=$exec_name resolves to $program"
family=$(in_root fc-match -f '%{family}' 'Times New Roman')
[[ $family == *"Liberation Serif"* ]] || fail "Times New Roman falls back to $family, not Liberation Serif"
ok "the layouts' Times New Roman is $family"

# The program as a learner starts it from the menu: an ordinary user on the host's Xvfb, whose
# socket folder is bound into the root.
e2e_start_display
mount_in_root /tmp/.X11-unix /tmp/.X11-unix --bind
mkdir -p "$root/home/learner"
chown 1000:1000 "$root/home/learner"
before_run=$(tree)
e2e_start_app chroot --userspec=1000:1000 "$root" /usr/bin/env -i \
    PATH=/usr/local/bin:/usr/bin:/bin HOME=/home/learner USER=learner LANG=C.UTF-8 \
    DISPLAY="$DISPLAY" DBUS_SESSION_BUS_ADDRESS=disabled: "$program"
e2e_wait_window "  About Pelko!" 20 >/dev/null || e2e_fail "no splash"
ok "the splash \"  About Pelko!\" is shown"
menu=$(e2e_wait_window "  Pelko!  ---  3. lecke:" 10) || e2e_fail "no main menu after the splash"
ok "the main menu \"  Pelko!  ---  3. lecke:\" is shown"
e2e_keys "$menu" alt+e
e2e_wait_exit 10 || e2e_fail "End did not end the program"
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS"
ok "End in the main menu ends it with status 0"
written=$(comm -13 <(echo "$before_run") <(tree))
[ -z "$written" ] || fail "the program left files behind:"$'\n'"$written"
ok "the run left no file in the root"

echo "--- apt-get remove --purge pelko"
in_root apt-get remove --purge -y -q pelko >"$root/tmp/remove.log" 2>&1 ||
    { cat "$root/tmp/remove.log" >&2; fail "apt-get remove --purge"; }
grep -E "^(Removing|Purging)" "$root/tmp/remove.log" || true
status=$(in_root dpkg-query -W -f='${db:Status-Status}' pelko 2>/dev/null || true)
[ -z "$status" ] || [ "$status" = not-installed ] || fail "pelko is still known to dpkg as $status"
left=()
while IFS= read -r path; do
    [ "$path" != /. ] || continue
    [ -e "$root$path" ] || [ -L "$root$path" ] || continue
    # A folder that other packages share (/usr/share/man/man6, ...) stays.
    [ -d "$root$path" ] && in_root dpkg-query -S "$path" >/dev/null 2>&1 && continue
    left+=("$path")
done <"$cache/files"
[ ${#left[@]} -eq 0 ] || fail "left behind after the purge: ${left[*]}"
# Nor anything a script of the package or the program could have made on the side.
named=$(cd "$root" && find . -xdev \( -path ./proc -o -path ./tmp \) -prune -o -iname '*pelko*' -print)
[ -z "$named" ] || fail "left behind after the purge:"$'\n'"$named"
ok "the purge left none of the package's $(wc -l <"$cache/files") paths behind, nor any other path named pelko"
echo "package install test passed"
