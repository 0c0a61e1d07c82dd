#!/usr/bin/env python3
"""Reads a Windows program's icon, version information and manifest from its resources, as
Explorer and Properties read them, with wrestool and icotool (icoutils).

    check_resources.py VERSION PROGRAM [INSTALLER]

PROGRAM must carry the icon at every size Windows shows (16 to 256 px), under the name Qt's
window class loads it by (IDI_ICON1), a version information naming the product "Pelko!" at
VERSION in its numbers and its strings, and a manifest that is per-monitor DPI aware and names
Windows 10 and 11; INSTALLER, the same icon and version and a DPI-aware manifest. Prints what it
found; exits 1 with the reasons on a fault.
"""
import os
import re
import struct
import subprocess
import sys
import tempfile

SIZES = {16, 20, 24, 32, 40, 48, 64, 256}
# What Qt's Windows window class loads as the icon of every window it makes; without it a window
# shows the generic icon until the program sets its own.
QT_ICON_NAME = "IDI_ICON1"
WINDOWS_10 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"


def resource(path, kind):
    """The raw bytes of the first resource of the type, or b"" when there is none."""
    return subprocess.run(["wrestool", "-x", "--raw", "-t", str(kind), path],
                          capture_output=True).stdout


def icon_pictures(path, work):
    """The pictures of the program's icon by size, as PNG bytes."""
    ico = os.path.join(work, os.path.basename(path) + ".ico")
    with open(ico, "wb") as f:
        f.write(subprocess.run(["wrestool", "-x", "-t", "14", path], capture_output=True).stdout)
    if os.path.getsize(ico) == 0:
        return {}
    out = os.path.join(work, os.path.basename(path) + "-icons")
    os.makedirs(out)
    subprocess.run(["icotool", "-x", "-o", out, ico], check=True, capture_output=True)
    pictures = {}
    for name in os.listdir(out):
        size = int(re.search(r"_(\d+)x\d+x\d+\.png$", name).group(1))
        with open(os.path.join(out, name), "rb") as f:
            pictures[size] = f.read()
    return pictures


def icon_names(path):
    """The names of the icon groups, as wrestool lists them (numbers or names)."""
    listing = subprocess.run(["wrestool", "-l", "-t", "14", path], capture_output=True,
                             text=True).stdout
    return re.findall(r"--name='?([^' ]+)'?", listing)


def dpi_awareness(manifest):
    """The DPI awareness a manifest declares (the newer element first), or "" without one."""
    for element in ("dpiAwareness", "dpiAware"):
        found = re.search(rf"<{element}\b[^>]*>([^<]*)</{element}>", manifest)
        if found and found.group(1).strip().lower() not in ("", "false", "unaware"):
            return found.group(1).strip()
    return ""


def version_info(path):
    """(file version, product version, {key: value}) of the version information, or None."""
    data = resource(path, 16)
    fixed = data.find(struct.pack("<I", 0xFEEF04BD))
    if fixed < 0:
        return None
    ms, ls, pms, pls = struct.unpack_from("<4I", data, fixed + 8)
    numbers = lambda hi, lo: (hi >> 16, hi & 0xFFFF, lo >> 16, lo & 0xFFFF)
    # The strings follow as UTF-16 key, padding, value; they are read here as Properties shows
    # them.
    text = data.decode("utf-16-le", errors="replace")
    strings = dict(re.findall(r"([A-Za-z]+)\x00+([^\x00]+)\x00", text))
    return numbers(ms, ls), numbers(pms, pls), strings


def check_version(path, version, faults):
    info = version_info(path)
    name = os.path.basename(path)
    if info is None:
        faults.append(f"{name} has no version information")
        return
    file_version, product_version, strings = info
    want = tuple(int(n) for n in version.split(".")) + (0,) * (4 - len(version.split(".")))
    print(f"{name}: version {file_version}, product {product_version}, "
          f"{strings.get('ProductName')!r} {strings.get('ProductVersion')!r}, "
          f"{strings.get('FileDescription')!r}, {strings.get('LegalCopyright')!r}")
    if file_version != want or product_version != want:
        faults.append(f"{name}: version {file_version}/{product_version}, not {want}")
    for key, value in (("ProductName", "Pelko!"), ("ProductVersion", version)):
        if strings.get(key) != value:
            faults.append(f"{name}: {key} is {strings.get(key)!r}, not {value!r}")
    for key in ("FileDescription", "LegalCopyright"):
        if not strings.get(key):
            faults.append(f"{name}: no {key}")


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    version, program = sys.argv[1], sys.argv[2]
    faults = []
    with tempfile.TemporaryDirectory() as work:
        icons = icon_pictures(program, work)
        print(f"{os.path.basename(program)}: icon at {sorted(icons)} px")
        if set(icons) != SIZES:
            faults.append(f"the program's icon has the sizes {sorted(icons)}, not {sorted(SIZES)}")
        names = icon_names(program)
        print(f"{os.path.basename(program)}: icon groups {names}")
        if QT_ICON_NAME not in names:
            faults.append(f"the program has no icon named {QT_ICON_NAME}, which Qt's windows use")
        check_version(program, version, faults)
        manifest = resource(program, 24).decode("utf-8", errors="replace")
        if "PerMonitorV2" not in dpi_awareness(manifest):
            faults.append("the program's manifest does not make it per-monitor DPI aware")
        if WINDOWS_10 not in manifest.lower():
            faults.append("the program's manifest does not name Windows 10 and 11")
        if len(sys.argv) == 4:
            installer = sys.argv[3]
            theirs = icon_pictures(installer, work)
            print(f"{os.path.basename(installer)}: icon at {sorted(theirs)} px")
            if theirs != icons:
                faults.append("the installer's icon is not the program's")
            check_version(installer, version, faults)
            awareness = dpi_awareness(resource(installer, 24).decode("utf-8", errors="replace"))
            print(f"{os.path.basename(installer)}: DPI awareness {awareness!r}")
            if not awareness:
                faults.append("the installer's manifest declares no DPI awareness: Windows blurs it")
    for fault in faults:
        print("FAIL: " + fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
