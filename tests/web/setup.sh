# Sourced by scripts/test-web.sh and scripts/web/bench.sh after scripts/web/common.sh: Debian's
# Chromium, Node.js with npm, and puppeteer-core as tests/web/package-lock.json pins it, without
# a browser of its own.
# shellcheck shell=bash
need_packages chromium nodejs
# Debian's nodejs comes without npm, which is its own package there; other builds of Node.js
# bring their own npm and conflict with Debian's.
command -v npm >/dev/null || need_packages npm
# Installed again only when the lock changed: npm ci empties node_modules first, under any other
# script (the monkey, the benchmark) that is running from it.
# shellcheck disable=SC2154  # repo: set by scripts/web/common.sh, sourced first
(
    cd "$repo/tests/web" || exit
    sum=$(sha256sum package-lock.json | cut -d' ' -f1)
    if [ "$(cat node_modules/.pelko-lock-sum 2>/dev/null)" != "$sum" ]; then
        PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --silent
        echo "$sum" >node_modules/.pelko-lock-sum
    fi
)
