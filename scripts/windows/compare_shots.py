#!/usr/bin/env python3
"""Compares the pictures of the same windows taken on two systems (learner.py shots on Linux and
Windows, tests/web/shots.mjs in the browser).

    compare_shots.py [--system NAME] [--place frame|window] LINUX_DIR OTHER_DIR

NAME (default Windows) names the other system in what is printed. --place tells what stands
where the layout centres the window there: the outer frame, caption included (frame, the
default, as on Windows), or the window inside its frame (window, as on Linux). A folder may hold a file
"screen" with the width and height of the screen its pictures were taken on (the browser's
page); else the screen is $DISPLAY's. For each window: the place of its frame on the other system, the client area (the bottom of the picture, as high as the layout makes it;
the menu bar above it is the system's) must have the same size, and the controls in it the same
places. A control is a connected patch of pixels that differ from the window's background (the most
common colour along its edges) and is at least 16 pixels wide and high: boxes, buttons, coloured labels,
panels. Each one on either side must have a partner on the other whose edges lie within
TOLERANCE pixels, or lie inside one of the other's (abutting controls whose borders one style
draws lighter join on the other side). Text drawn straight on the background is left out, as the systems draw
letters differently. The background window must fill the width of the screen ($DISPLAY) in
its colour, &H00E0E0E0&, on both. Exits 1 on the first window that differs, naming what differs.
"""
import os
import subprocess
import sys
from collections import Counter

TOLERANCE = 3
MIN_SIDE = 16
# The windows' sizes as the layouts give them, in twips (15 to a pixel): the client area.
LAYOUT_TW = {"alap": (5985, 6915), "sobre": (5445, 3405), "p03d1": (9210, 5880),
             "p03d4": (9210, 5880), "p03d7": (9210, 5880), "p03d8": (9210, 5880)}


def screen_size(directory):
    given = os.path.join(directory, "screen")
    if os.path.exists(given):
        w, h = open(given).read().split()
        return int(w), int(h)
    info = subprocess.run(["xdpyinfo"], check=True, capture_output=True, text=True).stdout
    w, h = info.split("dimensions:")[1].split()[0].split("x")
    return int(w), int(h)


def load(path):
    """(width, height, rows of RGB tuples) of a PNG, through ImageMagick."""
    size = subprocess.run(["identify", "-format", "%w %h", path], check=True,
                          capture_output=True, text=True).stdout.split()
    w, h = int(size[0]), int(size[1])
    raw = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], check=True,
                         capture_output=True).stdout
    return w, h, [[tuple(raw[(y * w + x) * 3:(y * w + x) * 3 + 3]) for x in range(w)]
                  for y in range(h)]


def controls(rows):
    """Bounding boxes (left, top, right, bottom) of the patches that differ from the background."""
    h, w = len(rows), len(rows[0])
    border = rows[1][1:-1] + rows[-2][1:-1] + [row[1] for row in rows] + [row[-2] for row in rows]
    background = Counter(border).most_common(1)[0][0]
    differs = [[max(abs(a - b) for a, b in zip(p, background)) > 24 for p in row] for row in rows]
    seen = [[False] * w for _ in range(h)]
    found = []
    for y in range(h):
        for x in range(w):
            if not differs[y][x] or seen[y][x]:
                continue
            seen[y][x] = True
            stack = [(x, y)]
            box = [x, y, x, y]
            while stack:
                cx, cy = stack.pop()
                box = [min(box[0], cx), min(box[1], cy), max(box[2], cx), max(box[3], cy)]
                for nx, ny in ((cx + 1, cy), (cx - 1, cy), (cx, cy + 1), (cx, cy - 1)):
                    if 0 <= nx < w and 0 <= ny < h and differs[ny][nx] and not seen[ny][nx]:
                        seen[ny][nx] = True
                        stack.append((nx, ny))
            if box[2] - box[0] + 1 >= MIN_SIDE and box[3] - box[1] + 1 >= MIN_SIDE:
                found.append(tuple(box))
    return found


def near(b, o):
    return all(abs(p - q) <= TOLERANCE for p, q in zip(b, o))


def inside(b, o):
    t = TOLERANCE
    return b[0] >= o[0] - t and b[1] >= o[1] - t and b[2] <= o[2] + t and b[3] <= o[3] + t


def unmatched(these, those):
    """The patches of these with no partner in those. Where one style draws the borders of
    abutting controls darker than the other, their patches join on one side only: a patch that
    lies inside one of the other side's counts as matched."""
    return [b for b in these if not any(near(b, o) or inside(b, o) for o in those)]


def compare(name, linux, windows, system, screen, place):
    lw, lh, lrows = load(linux)
    ww, wh, wrows = load(windows)
    x, y, _, _, left, _, top, _ = map(int, open(windows[:-len(".png")] + ".place").read().split())
    # On Windows the outer frame, caption included, stands where the layout centres the window.
    # (The Linux build places its client area there, with the frame around it.)
    width_tw, height_tw = LAYOUT_TW[name]
    screen_w, screen_h = screen
    want = (round((screen_w * 15 - width_tw) / 30), round((screen_h * 15 - height_tw) / 30))
    at = (x - left, y - top) if place == "frame" else (x, y)
    if any(abs(p - q) > TOLERANCE for p, q in zip(at, want)):
        return f"{name}: the {place} stands at {at[0]}, {at[1]} on {system}, not at {want}"
    client = round(height_tw / 15)
    if lw != ww or min(lh, wh) < client:
        return f"{name}: the pictures are {lw} x {lh} and {ww} x {wh}, the client area " \
               f"{client} high"
    # Both pictures end with the client area.
    lrows, wrows = lrows[lh - client:], wrows[wh - client:]
    on_linux, on_windows = controls(lrows), controls(wrows)
    faults = [f"{name}: on Linux only {b}" for b in unmatched(on_linux, on_windows)]
    faults += [f"{name}: on {system} only {b}" for b in unmatched(on_windows, on_linux)]
    print(f"{name}: client area {lw} x {client}, {len(on_linux)} controls on Linux, "
          f"{len(on_windows)} on {system}")
    return "\n".join(faults)


def background_window(directory):
    """The background window fills the screen's width, maximised, in its own colour."""
    w, h, rows = load(os.path.join(directory, "hatter.png"))
    screen = screen_size(directory)[0]
    # Near a corner: the other windows stand in the middle.
    colour = rows[h - 20][20]
    if w != screen or colour != (0xE0, 0xE0, 0xE0):
        return f"{directory}: the background window is {w} wide on a screen {screen} wide, " \
               f"coloured {colour}"
    return ""


def main():
    args = sys.argv[1:]
    options = {"--system": "Windows", "--place": "frame"}
    while args[:1] and args[0] in options and len(args) > 1:
        options[args[0]], args = args[1], args[2:]
    system, place = options["--system"], options["--place"]
    if len(args) != 2 or place not in ("frame", "window"):
        sys.exit(__doc__)
    faults = [f for f in map(background_window, args) if f]
    for name in LAYOUT_TW:
        fault = compare(name, *(os.path.join(d, name + ".png") for d in args), system,
                        screen_size(args[1]), place)
        if fault:
            faults.append(fault)
    if faults:
        print("\n".join(faults))
        return 1
    print(f"The windows on {system} match those on Linux.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
