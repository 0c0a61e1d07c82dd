#!/usr/bin/env bash
# The site as a blind learner hears it through Debian's screen reader, Orca, in Debian's
# Chromium with a window (a headless one lends Orca no accessibility): orca_web.py drives the
# page by real keys and checks what Orca says. Orca is started as the desktop's Orca test
# starts it (tests/e2e/orca.sh), in a PID namespace of its own, with echo by character on.
#   tests/web/orca_web.sh SITE_DIR [DRIVER]     # DRIVER: orca_web.py by default
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

if [ -z "${E2E_ORCA_NAMESPACE:-}" ]; then
    # When this shell, the namespace's first process, ends, the kernel ends all it started.
    userns=()
    [ "$(id -u)" -eq 0 ] || userns=(--user --map-root-user)
    exec env E2E_ORCA_NAMESPACE=1 unshare "${userns[@]}" --pid --fork --mount-proc \
        bash "$0" "$@"
fi

source "$here/../e2e/lib.sh"
site=$(realpath "$1")
driver=${2:-$here/orca_web.py}

e2e_start_display
e2e_start_atspi
source "$here/../e2e/orca.sh"
unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON QT_QPA_PLATFORM

python3 "$here/../../scripts/web/serve.py" --port 0 "$site" >"$E2E_TMP/serve.out" 2>&1 &
E2E_PIDS+=($!)
for _ in $(seq $((100 * E2E_SLACK))); do
    [ -s "$E2E_TMP/serve.out" ] && break
    sleep 0.05
done
url=$(head -n1 "$E2E_TMP/serve.out")
[ -n "$url" ] || e2e_fail "the site's server did not start"

start_orca "$orca_settings"

# Chromium lends its accessibility tree to the bus only when told to; it needs no sandbox off
# but as root, which it refuses to run with one.
browser=${PELKO_CHROMIUM:-$(command -v chromium)}
[ -n "$browser" ] || e2e_fail "no chromium on PATH (or set PELKO_CHROMIUM)"
args=(--force-renderer-accessibility --user-data-dir="$E2E_TMP/profile" --no-first-run
    --disable-background-networking --disable-component-update --disable-sync
    --disable-default-apps --enable-unsafe-swiftshader --use-angle=swiftshader
    --password-store=basic "--window-position=0,0" "--window-size=1280,1000")
[ "$(id -u)" -eq 0 ] && args+=(--no-sandbox)
"$browser" "${args[@]}" "$url" >"$E2E_TMP/chromium.log" 2>&1 &
E2E_PIDS+=($!)

status=0
"$E2E_PYTHON" "$driver" "$here/../.." "$speech_log" || status=$?
[ -n "${E2E_ORCA_LOG:-}" ] && cp "$speech_log" "$E2E_ORCA_LOG"
[ "$status" = 0 ] || e2e_fail "the listening learner did not hear the site right"
echo "1 passed, 0 failed"
