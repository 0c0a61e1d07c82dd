#!/usr/bin/env python3
"""Checks that every file or folder a notice names is there: in the folder shipped, beside the
notice, or in the source tarball shipped there. Prints what is missing and ends with status 1.

    check_notices.py FOLDER NOTICE...

FOLDER is what is shipped (the Windows program's folder, the site); each NOTICE a text file in
it. Only a notice's own words count: from the first heading "==== ..." on come the licence
texts it quotes, which name files of other projects.
"""
import re
import sys
import tarfile
from pathlib import Path

# A file name with one of the extensions shipped, or a folder written with a trailing
# backslash, as Windows texts name them; a path may lead up to either.
NAME = re.compile(
    r"(?<![\w/\\.+-])((?:[\w+.-]+[/\\])*[\w+-][\w+.-]*\.(?:txt|dll|exe|tar\.xz|js|wasm|sh|html|svg)"
    r"|[\w-]+\\)(?![\w/\\])")
URL = re.compile(r"\b\w+://\S+")


def names(text):
    own = re.split(r"^==== ", text, maxsplit=1, flags=re.M)[0]
    return sorted(set(NAME.findall(URL.sub(" ", own))))


def tarball_members(folder):
    members = set()
    for tarball in folder.rglob("*-source.tar.xz"):
        with tarfile.open(tarball) as tar:
            for member in tar.getnames():
                # Without the top folder, pelko-<version>/.
                members.add(member.split("/", 1)[1] if "/" in member else member)
                members.add(Path(member).name)
    return members


def main(folder, notices):
    folder = Path(folder)
    in_tarball = tarball_members(folder)
    missing = []
    for notice in map(Path, notices):
        for name in names(notice.read_text(encoding="utf-8", errors="replace")):
            path = name.replace("\\", "/").rstrip("/")
            if any((base / path).exists() for base in (folder, notice.parent)):
                continue
            if path in in_tarball:
                continue
            missing.append(f"{notice.name} names {name}, which is not there")
    for line in missing:
        print(f"FAIL: {line}", file=sys.stderr)
    return 1 if missing else 0


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2:]))
