#!/usr/bin/env bash
# Builds the Debian package with scripts/package.sh into $2, and the source package from the
# same tree, and checks what apt, a maintainer and a learner get: lintian finds no error and no
# warning in either; the package holds exactly what cmake --install installs, with the
# copyright and changelog Debian's tools add; its fields carry the metainfo's summary and
# description, project.conf's homepage and contact (none where it has none), the section and
# the dependencies the binary does not pull in; the copyright file names the metainfo's
# licence; the changelog is of this version; and the manual page shows the key map of the
# README.
set -euo pipefail
src=$(realpath "$1")
work=$(realpath -m "$2")
fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in lintian dpkg-deb man python3; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done

mkdir -p "$work"
deb=$("$src/scripts/package.sh" "$work/build" "$work" | tail -n1)
[ -f "$deb" ] || fail "scripts/package.sh made no package"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

tree=$(find "$work/build" -mindepth 1 -maxdepth 1 -type d -name 'pelko-*' | head -n1)
build=$(find "$tree" -mindepth 1 -maxdepth 1 -type d -name 'obj-*' | head -n1)
[ -d "$build" ] || fail "no dh build folder in $tree"
# The source package as dpkg-source makes it from the same source, unbuilt (a native one: one
# tarball).
mkdir "$tmp/source"
tar -C "$tmp/source" -xf "$work"/build/pelko-*-source.tar.xz
(cd "$tmp/source" && dpkg-source -b "$(basename "$tree")" >"$tmp/dpkg-source" 2>&1) ||
    { cat "$tmp/dpkg-source" >&2; fail "dpkg-source cannot build the source package"; }
dsc=$(ls "$tmp"/source/pelko_*.dsc)
for what in "$dsc" "$deb"; do
    lintian --fail-on error,warning "$what" >"$tmp/lintian" 2>&1 ||
        { cat "$tmp/lintian" >&2; fail "lintian reports errors or warnings in $(basename "$what")"; }
done

# The same files as an install of the same build, no more and no fewer, but for the manual page
# compressed and the copyright and changelog that Debian's tools add.
DESTDIR=$tmp/install cmake --install "$build" --prefix /usr >/dev/null
(cd "$tmp/install" && find . ! -type d | sed 's|^\(./usr/share/man/.*\)|\1.gz|' &&
    printf '%s\n' ./usr/share/doc/pelko/copyright ./usr/share/doc/pelko/changelog.gz) |
    sort >"$tmp/installed"
dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sort >"$tmp/packed"
diff -u "$tmp/installed" "$tmp/packed" || fail "the package does not hold what cmake --install installs"

mkdir "$tmp/root"
dpkg-deb -x "$deb" "$tmp/root"
dpkg-deb -f "$deb" >"$tmp/control"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

python3 - "$src" "$tmp/control" "$tmp/root" "$version" "$build" <<'EOF'
import gzip, re, sys
import xml.etree.ElementTree as ET
src, control_file, root, version, build = sys.argv[1:]
failures = []
def check(ok, what):
    if not ok:
        failures.append(what)

def words(text):
    return " ".join(text.split())

meta = ET.parse(f"{build}/io.github.pelko.metainfo.xml").getroot()
summary = meta.findtext("summary")
project = dict(re.findall(r"^([a-z]+)=(.*)$", open(f"{src}/project.conf").read(), re.M))
homepage = project["homepage"] or None
contact = project["contact"]
meta_homepage = meta.findtext("url[@type='homepage']")
check(meta_homepage == homepage, f"the metainfo's homepage is {meta_homepage}, not {homepage}")
paragraphs = [words(p.text) for p in meta.find("description").findall("p")]
licence = meta.findtext("project_license")
# The copyright file names licences by Debian's short names, the metainfo by SPDX's.
debian_licence = {"GPL-3.0-or-later": "GPL-3+"}.get(licence, licence)

# Control fields, folded lines joined.
fields = {}
for line in open(control_file, encoding="utf-8").read().splitlines():
    if line.startswith(" "):
        fields[key] += "\n" + line
    else:
        key, _, value = line.partition(":")
        fields[key] = value.strip()
synopsis, *body = fields["Description"].split("\n")
check(fields["Package"] == "pelko", f"Package is {fields['Package']}")
check(fields["Version"] == version, f"Version {fields['Version']} is not the project's {version}")
check(fields["Section"] == "education", f"Section is {fields['Section']}")
# The project's address where it has one; else one under .invalid, which never delivers, so
# that the package claims no address.
address = re.fullmatch(r"[^<>]+ <([^@<>]+@[^<>]+)>", fields.get("Maintainer", ""))
wanted = contact if "@" in contact else None
check(address and (address.group(1) == wanted if wanted else address.group(1).endswith(".invalid")),
      f"Maintainer {fields.get('Maintainer')} is not a name with {wanted or 'an address under .invalid'}")
check(fields.get("Homepage") == homepage, f"Homepage is {fields.get('Homepage')}, not {homepage}")
check(synopsis == summary, f"the synopsis {synopsis!r} is not the metainfo summary")
described = [words(p) for p in "\n".join(l[1:] for l in body).split("\n.\n")]
check(described == paragraphs, f"the description {described} is not the metainfo's {paragraphs}")
depends = {d.strip().split(" ")[0] for d in fields["Depends"].split(",")}
for needed in ["fonts-liberation2", "libqt6svg6", "libqt6widgets6", "libc6"]:
    check(needed in depends, f"Depends lacks {needed}: {fields['Depends']}")

doc = f"{root}/usr/share/doc/pelko"
stanzas = [dict(re.findall(r"^([A-Za-z-]+):[ \t]*(.*)$", s, re.M))
           for s in open(f"{doc}/copyright", encoding="utf-8").read().split("\n\n")]
everything = [s for s in stanzas if s.get("Files") == "*"]
check(len(everything) == 1 and everything[0].get("License") == debian_licence,
      f"the copyright file's licence for Files: * is not the metainfo's {licence}")
check(any("Files" not in s and s.get("License") == debian_licence for s in stanzas),
      f"the copyright file has no text for {debian_licence}")

first = gzip.open(f"{doc}/changelog.gz", "rt", encoding="utf-8").readline()
check(first.startswith(f"pelko ({version}) "), f"the changelog starts with {first.strip()!r}")

if failures:
    sys.exit("FAIL: " + "\nFAIL: ".join(failures))
EOF

# The manual page as man shows it: its name line, and the key map table row by row as in
# the README (both as a learner reads them, so every key must come out as the plain character).
man=$tmp/root/usr/share/man/man6/pelko.6.gz
[ -f "$man" ] || fail "no manual page pelko(6)"
LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$man" 2>"$tmp/man.err" >"$tmp/man.txt"
[ ! -s "$tmp/man.err" ] || { cat "$tmp/man.err" >&2; fail "man reports problems in pelko(6)"; }
grep -q '^ *pelko - ' "$tmp/man.txt" || fail "pelko(6) has no NAME line 'pelko - ...'"
python3 - "$src/README.md" "$tmp/man.txt" <<'EOF'
import re, sys
readme, page = sys.argv[1:]

def key(cell):
    # `x`, or `` x `` for a backtick; \| is a pipe inside a table.
    cell = cell.strip().replace("\\|", "|")
    m = re.fullmatch(r"``\s(.*)\s``|`(.*)`", cell)
    return m.group(1) if m.group(1) is not None else m.group(2)

text = open(readme, encoding="utf-8").read()
section = text.split("## Typing Hungarian letters", 1)[1].split("\n## ", 1)[0]
rows = []
for line in section.splitlines():
    cells = re.split(r"(?<!\\)\|", line)[1:-1]
    if len(cells) == 4 and "`" in line:
        rows.append((cells[0].strip(), key(cells[1]), cells[2].strip(), key(cells[3])))
if len(rows) != 9:
    sys.exit(f"FAIL: the README's key table has {len(rows)} rows, not 9")

lines = open(page, encoding="utf-8").read().split("TYPING HUNGARIAN LETTERS", 1)[1].splitlines()
start = next(i for i, l in enumerate(lines) if l.split()[:2] == ["Letter", "Key"])
shown = [tuple(l.split()) for l in lines[start + 2:start + 2 + len(rows)]]
if shown != rows:
    sys.exit("FAIL: pelko(6) shows the key map\n  " + "\n  ".join(map(" ".join, shown)) +
             "\nbut the README has\n  " + "\n  ".join(map(" ".join, rows)))
EOF
echo "$(basename "$deb"): lintian clean, $(wc -l <"$tmp/packed") files, fields and pages agree"
