#!/usr/bin/env bash
# Makes the site from the program built for the browser: what any static web server can publish
# as it stands. The site is written in a folder beside SITE_DIR and put in its place in one
# step, so a server publishing SITE_DIR serves the old site whole until it serves the new one
# whole: never a half-made site, a missing page or a directory listing.
#
#   scripts/web/site.sh [--page-dir DIR] JS WASM SITE_DIR
#
# --page-dir takes the page, its service worker and manifest from DIR instead of web/.
set -euo pipefail
source "$(dirname "$0")/common.sh"
page_dir=$repo/web
if [ "${1:-}" = --page-dir ]; then
    page_dir=$(realpath "${2:?--page-dir needs a folder}")
    shift 2
fi
[ $# -eq 3 ] || { echo "usage: $0 [--page-dir DIR] JS WASM SITE_DIR" >&2; exit 2; }
js=$1
wasm=$2
site=$(realpath -m "$3")

# On the same file system as the site, so that it can take the site's place by a rename.
next=$(dirname "$site")/.$(basename "$site").next
rm -rf "$next"
mkdir -p "$next"
cp "$js" "$next/pelko.js"
cp "$wasm" "$next/pelko.wasm"
cp "$repo/assets/pelko.svg" "$page_dir/sw.js" "$page_dir/manifest.webmanifest" "$next/"
# Served compressed (serve.py, or any server told to): Brotli where the browser takes it, else
# gzip. -n keeps the build time out of the gzip file, so the same build gives the same bytes.
gzip -9 -n -k "$next/pelko.wasm"
brotli -q 11 -k "$next/pelko.wasm"

# The complete source beside the program, which the page and LICENCE.txt link to.
source_tarball=$(basename "$("$repo/scripts/source.sh" --qt web "$next" | tail -n1)")
commit=$(source_commit)
"$web_dir/licence.sh" "$source_tarball" "$commit" >"$next/LICENCE.txt"

# The build id names the service worker's cache: a site with any file changed is a new build,
# which the browser fetches afresh and then keeps instead of the old one.
build_id=$(cd "$next" && cat pelko.js pelko.wasm pelko.svg manifest.webmanifest LICENCE.txt \
    "$page_dir/index.html" sw.js | sha256sum | cut -c1-16)
wasm_bytes=$(stat -c %s "$next/pelko.wasm")
sed -e "s/@BUILD_ID@/$build_id/g" -e "s/@WASM_BYTES@/$wasm_bytes/g" \
    -e "s|@SOURCE@|$source_tarball|g" "$page_dir/index.html" >"$next/index.html"
# Qt 6.4, built only to compare, names the program's factory as it names every program's.
[ -n "$web_root" ] || sed -i 's/\bpelko_entry(/createQtAppInstance(/' "$next/index.html"

# The service worker keeps a file only with the size and SHA-256 sum it has here.
python3 - "$next" "$build_id" <<'PY'
import hashlib, json, os, sys
site, build_id = sys.argv[1:]
names = ["index.html", "pelko.js", "pelko.wasm", "pelko.svg", "manifest.webmanifest", "LICENCE.txt"]
files = {}
for name in names:
    with open(os.path.join(site, name), "rb") as f:
        data = f.read()
    files[name] = [len(data), hashlib.sha256(data).hexdigest()]
path = os.path.join(site, "sw.js")
with open(path, encoding="utf-8") as f:
    text = f.read()
table = "{\n" + ",\n".join(f"  {json.dumps(n)}: {json.dumps(v)}" for n, v in files.items()) + ",\n}"
text = text.replace("@BUILD_ID@", build_id).replace("@FILES@", table)
with open(path, "w", encoding="utf-8") as f:
    f.write(text)
PY

# The new site takes the old one's place in one rename, which swaps the two folders
# (renameat2 with RENAME_EXCHANGE: a plain rename cannot replace a folder that has files); the
# old one is then removed from the place aside.
python3 - "$next" "$site" <<'PY'
import ctypes, os, sys
new, site = (os.fsencode(p) for p in sys.argv[1:])
if not os.path.isdir(site):
    os.rename(new, site)
    sys.exit(0)
libc = ctypes.CDLL(None, use_errno=True)
AT_FDCWD, RENAME_EXCHANGE = -100, 2
if libc.renameat2(AT_FDCWD, new, AT_FDCWD, site, RENAME_EXCHANGE) != 0:
    sys.exit(f"cannot swap {sys.argv[1]} with {sys.argv[2]}: {os.strerror(ctypes.get_errno())}")
PY
rm -rf "$next"

echo "Site in $site (build $build_id):"
(cd "$site" && stat -c '  %n %s bytes' pelko.wasm pelko.wasm.gz pelko.wasm.br pelko.js)
