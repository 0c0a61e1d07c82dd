#!/usr/bin/env bash
# The web build tested in browsers on Debian 12; slow on a fresh machine (Qt for the web is
# built first), so not part of the suite:
#   1. Qt for WebAssembly if its cache lacks it (scripts/web/build-qt.sh: Qt 6.8.2 in a Debian 13
#      build root, or 6.4.2 with PELKO_WEB_QT=6.4.2), then the program and its site
#      (scripts/web/build.sh, build-web/site/ or build-web-6.4.2/site/);
#   2. the site served on 127.0.0.1 (scripts/web/serve.py) and the program driven in Debian's
#      Chromium, headless, with real key events through the DevTools protocol
#      (tests/web/learner.mjs, puppeteer-core pinned in tests/web/package-lock.json): exercises
#      1, 4, 7 and 8, a wrong answer, End, and the page again with the network cut off, heard
#      through the live region in the accessibility tree; the page's conventions
#      (tests/web/conventions.mjs: Tab in a one-button box, F2 to the page and back, a click on
#      the background, the focus kept with the program, an exercise closed from its frame, On
#      Top said checked or not, Qt's mirror of the controls, Enter on End);
#      phones, a tablet and 200 % zoom (tests/web/screens.mjs);
#   3. the service worker against a server that fails (tests/web/worker.mjs, fault_server.py),
#      and a rebuild while the site is served (tests/web/rebuild.mjs);
#   4. the same learner and service worker in Firefox over WebDriver BiDi and in WebKitGTK's
#      MiniBrowser over WebDriver (tests/web/engines.mjs), each with a window under Xvfb; the
#      site heard through Orca in Chromium with a window (tests/web/orca_web.sh);
#   5. a picture of each window in the browser against the same window of the Linux build.
# Fails on the first step that fails, and on any page or console error in the browser.
#   scripts/test-web.sh                                     # Qt 6.8.2
#   PELKO_WEB_QT=6.4.2 scripts/test-web.sh [--tarballs DIR]
set -euo pipefail
source "$(dirname "$0")/web/common.sh"
cd "$repo"

# Firefox and WebKitGTK run with a window, and the Linux pictures the browser's are compared
# with are taken, under Xvfb.
need_packages "${web_packages[@]}" imagemagick xvfb openbox xdotool x11-utils firefox-esr \
    webkit2gtk-driver dbus-x11 at-spi2-core python3-pyatspi python3-gi orca speech-dispatcher
source "$repo/tests/web/setup.sh"
./scripts/install-deps.sh

t0=$SECONDS
"$web_dir/build-qt.sh" "$@"
t1=$SECONDS
build=$repo/build-web
[ -n "$web_root" ] || build=$repo/build-web-$web_qt
"$web_dir/build.sh" "$build"
site=$build/site
t2=$SECONDS

source "$repo/tests/e2e/lib.sh"

# The complete source beside the program: the page's source link answers with it, and every
# file LICENCE.txt names is on the site or in that tarball.
check_source_offer() {
    python3 tests/web/source_link.py "$site" || e2e_fail "the site's source link"
    python3 scripts/check_notices.py "$site" "$site/LICENCE.txt" ||
        e2e_fail "LICENCE.txt names files that are not there"
}
check_source_offer

python3 tests/web/tables.py . >"$E2E_TMP/tables.json"
node tests/web/learner.mjs "$site" "$E2E_TMP/tables.json" || e2e_fail "the browser test failed"
node tests/web/conventions.mjs "$site" || e2e_fail "the page's conventions test failed"
node tests/web/screens.mjs "$site" "$E2E_TMP/tables.json" || e2e_fail "the screens test failed"

# The service worker against a failing server, with another build of the same site to update to
# (the page marked, so every file's sum but the code's differs).
mkdir "$E2E_TMP/page"
cp web/index.html web/sw.js web/manifest.webmanifest "$E2E_TMP/page/"
echo '<!-- another build -->' >>"$E2E_TMP/page/index.html"
"$web_dir/site.sh" --page-dir "$E2E_TMP/page" "$build/pelko.js" "$build/pelko.wasm" \
    "$E2E_TMP/site-new" >/dev/null
node tests/web/worker.mjs "$site" "$E2E_TMP/site-new" || e2e_fail "the service worker test failed"
# A rebuild while the site is served.
node tests/web/rebuild.mjs "$site" "$web_dir/build.sh" "$build" ||
    e2e_fail "a rebuild served a half-made site"

# The same learner and service worker in Firefox and in WebKitGTK, on a display.
e2e_start_display
for engine in firefox webkit; do
    node tests/web/learner.mjs "$site" "$E2E_TMP/tables.json" "$engine" ||
        e2e_fail "the browser test failed in $engine"
    node tests/web/worker.mjs "$site" "$E2E_TMP/site-new" "$engine" ||
        e2e_fail "the service worker test failed in $engine"
done
# A blind learner's path, heard through Orca: each thing said once, typed letters echoed as the
# boxes got them.
tests/web/orca_web.sh "$site" || e2e_fail "the site as Orca says it"
t3=$SECONDS

# The windows: the Linux build's pictures on the display, then the browser's, each window found
# on the page where its Linux picture fits inside its frame.
e2e_linux_shots "$E2E_TMP/linux"
node tests/web/shots.mjs "$site" "$E2E_TMP/web" || e2e_fail "no pictures in the browser"
python3 tests/web/windows_in_page.py "$E2E_TMP/web" "$E2E_TMP/linux" ||
    e2e_fail "the windows are not on the page"
python3 scripts/windows/compare_shots.py --system "the browser" "$E2E_TMP/linux" "$E2E_TMP/web" || e2e_fail "the windows in the browser differ from Linux"
t4=$SECONDS

echo "Times: Qt $((t1 - t0)) s, the program and its site $((t2 - t1)) s," \
    "the browser test $((t3 - t2)) s, the windows $((t4 - t3)) s"
echo "Web tests passed."
