#!/usr/bin/env python3
"""Checks that the Windows program's folder (installed, or unpacked from the zip) carries its
complete source, and that every file its notice (licences\\README.txt) names is there.

    check_notices.py VERSION FOLDER

The source is pelko-VERSION-source.tar.xz beside pelko.exe, holding the tree and QT-SOURCES.txt.
A name in the notice is found in the folder, in licences\\ or, for what the notice says the
source holds, in the tarball; a library it lists as having its licence file "named after" it
has a file in licences\ whose name begins with the library's. Prints what it checked; exits 1 with the reasons on a fault.
"""
import os
import re
import sys
import tarfile

# A file or folder name as the notice writes one: with an extension, or a folder ending in "\".
NAME = re.compile(r"(?<![\w.\\/-])((?:[\w.+-]+[\\/])*[\w+-][\w.+-]*\.(?:txt|exe|dll|tar\.xz|sh)"
                  r"|[\w-]+\\(?=[\s,.)]))")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    version, folder = sys.argv[1], sys.argv[2]
    faults = []
    tarball = os.path.join(folder, f"pelko-{version}-source.tar.xz")
    members = []
    if not os.path.isfile(tarball):
        faults.append(f"no {os.path.basename(tarball)} beside pelko.exe")
    else:
        with tarfile.open(tarball) as tar:
            members = tar.getnames()
        top = f"pelko-{version}/"
        for want in ("CMakeLists.txt", "QT-SOURCES.txt", "scripts/windows/build-qt.sh"):
            if top + want not in members:
                faults.append(f"the source tarball holds no {top}{want}")
        print(f"{os.path.basename(tarball)}: {len(members)} entries, "
              f"{os.path.getsize(tarball) // 1024} KiB")

    with open(os.path.join(folder, "licences", "README.txt"), encoding="utf-8") as f:
        notice = f.read()
    names = sorted(set(NAME.findall(notice)))
    if not names:
        faults.append("the notice names no file at all")
    for name in names:
        path = name.replace("\\", "/").rstrip("/")
        places = [os.path.join(folder, path), os.path.join(folder, "licences", path)]
        if any(os.path.exists(p) for p in places):
            continue
        if any(m.endswith("/" + path) for m in members):
            continue
        faults.append(f"the notice names {name}, which is neither in the folder nor the source")
    listed = re.search(r"named after them here\):\s*(.*?)(?:,? and others)?\.", notice, re.S)
    licences = os.listdir(os.path.join(folder, "licences"))
    for library in (re.split(r",\s*", listed.group(1)) if listed else []):
        if not any(f.lower().startswith(library.lower()) for f in licences):
            faults.append(f"the notice lists {library}, and licences\\ has no file named after it")
    print(f"the notice names {len(names)} files: {', '.join(names)}")
    for fault in faults:
        print("FAIL: " + fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
