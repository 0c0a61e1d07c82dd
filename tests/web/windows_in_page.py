#!/usr/bin/env python3
"""Finds each window in the browser's pictures of the page (shots.mjs) and writes them as the
window comparison takes them (scripts/windows/compare_shots.py):

    windows_in_page.py WEB_DIR LINUX_DIR
    windows_in_page.py --frame PAGE_PNG OUT_PNG    the window with its frame, for the README

For each WEB_DIR/page-NAME.png: the window's outer frame is the patch of pixels that differ from
the page's background (the background window's colour) around the one nearest the middle of the
page, caption included. Inside it the window itself (menu bar and client area) is found where the
same window's Linux picture (LINUX_DIR/NAME.png) fits best; the frame is as wide on the right
and at the bottom as on the left. Writes NAME.png (the window inside its frame) and NAME.place
(its place and size, then the frame's left, right, top and bottom), and hatter.png (the page as
the main menu stands on it). Exits 1 when a window is not found.
"""
import os
import shutil
import subprocess
import sys
from collections import Counter

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "scripts", "windows"))
from compare_shots import LAYOUT_TW, load  # noqa: E402

SEARCH = 60  # the farthest the window may stand from the frame's corner, in pixels


def differs(p, q, by=8):
    return max(abs(a - b) for a, b in zip(p, q)) > by


def outer_frame(w, h, rows):
    """The bounding box (left, top, right, bottom) of the patch nearest the page's middle."""
    edge = rows[0] + rows[-1] + [row[0] for row in rows] + [row[-1] for row in rows]
    background = Counter(edge).most_common(1)[0][0]
    cx, cy = w // 2, h // 2
    seed = None
    for r in range(max(w, h)):
        for x, y in ((cx + r, cy), (cx - r, cy), (cx, cy + r), (cx, cy - r)):
            if 0 <= x < w and 0 <= y < h and differs(rows[y][x], background):
                seed = (x, y)
                break
        if seed:
            break
    if not seed:
        return None
    seen = {seed}
    stack = [seed]
    box = [seed[0], seed[1], seed[0], seed[1]]
    while stack:
        x, y = stack.pop()
        box = [min(box[0], x), min(box[1], y), max(box[2], x), max(box[3], y)]
        for n in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
            if (0 <= n[0] < w and 0 <= n[1] < h and n not in seen
                    and differs(rows[n[1]][n[0]], background)):
                seen.add(n)
                stack.append(n)
    return tuple(box)


def best_fit(rows, frame, template):
    """Where in the frame the template's top-left corner fits best: the offsets from the frame's
    corner, tried over the template's pixels that differ from their right neighbour."""
    tw, th, trows = template
    points = [(x, y) for y in range(0, th, 3) for x in range(0, tw - 1, 2)
              if differs(trows[y][x], trows[y][x + 1], 40)][::3]
    left, top, right, bottom = frame
    best = None
    for dy in range(0, min(SEARCH, bottom - top - th + 2)):
        for dx in range(0, min(SEARCH, right - left - tw + 2)):
            cost = 0
            for x, y in points:
                px, py = left + dx + x, top + dy + y
                if py >= len(rows) or px >= len(rows[0]):
                    cost += 255
                    continue
                cost += max(abs(a - b) for a, b in zip(rows[py][px], trows[y][x]))
            if best is None or cost < best[0]:
                best = (cost, dx, dy)
    return best


def crop(src, dst, x, y, w, h):
    subprocess.run(["convert", src, "-crop", f"{w}x{h}+{x}+{y}", "+repage", dst], check=True)


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--frame":
        w, h, rows = load(sys.argv[2])
        frame = outer_frame(w, h, rows)
        if not frame:
            sys.exit(f"no window in {sys.argv[2]}")
        left, top, right, bottom = frame
        crop(sys.argv[2], sys.argv[3], left, top, right - left + 1, bottom - top + 1)
        return 0
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    web, linux = sys.argv[1:]
    faults = []
    shutil.copy(os.path.join(web, "page-alap.png"), os.path.join(web, "hatter.png"))
    for name in LAYOUT_TW:
        page = os.path.join(web, f"page-{name}.png")
        w, h, rows = load(page)
        frame = outer_frame(w, h, rows)
        if not frame:
            faults.append(f"{name}: no window on the page")
            continue
        fit = best_fit(rows, frame, load(os.path.join(linux, name + ".png")))
        if not fit:
            faults.append(f"{name}: the frame {frame} is smaller than the window on Linux")
            continue
        _, border, top = fit
        x, y = frame[0] + border, frame[1] + top
        width = frame[2] - frame[0] + 1 - 2 * border
        height = frame[3] - y + 1 - border
        crop(page, os.path.join(web, name + ".png"), x, y, width, height)
        with open(os.path.join(web, name + ".place"), "w") as f:
            f.write(f"{x} {y} {width} {height} {border} {border} {top} {border}\n")
        print(f"{name}: {width} x {height} at {x}, {y} in a frame from {frame[:2]}")
    if faults:
        print("\n".join(faults))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
