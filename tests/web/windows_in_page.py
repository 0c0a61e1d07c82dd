#!/usr/bin/env python3
"""Finds each window in the browser's pictures of the program's screen (shots.mjs) and writes
them as the window comparison takes them (scripts/windows/compare_shots.py):

    windows_in_page.py WEB_DIR LINUX_DIR
    windows_in_page.py --frame PAGE_PNG OUT_PNG    the active window with its frame, for the README

Where the platform makes each window an element of the page, shots.mjs wrote the active
window's place beside its picture (page-NAME.window), which is taken as it stands. Elsewhere the
window looked for is the active one: its caption bar is the patch of the active caption's
colour, as wide as the window. The frame around it is the one the main menu has, which stands
alone on the background: the border as wide as from its caption to the background, in the
colours it has right of its caption. The window (menu bar and client area) begins below the
caption where the same window's Linux picture (LINUX_DIR/NAME.png) fits best, and ends where
the frame's bottom border begins. Writes NAME.png
(the window inside its frame) and NAME.place (its place and size, then the frame's left, right,
top and bottom), and hatter.png (the screen as the main menu stands on it). Exits 1 when a
window is not found.
"""
import os
import shutil
import subprocess
import sys
from collections import Counter

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "scripts", "windows"))
from compare_shots import LAYOUT_TW, load  # noqa: E402

CAPTION = (0x30, 0x8C, 0xC6)  # the active window's caption bar
GAP = 16  # the farthest below its caption that a window may begin, in pixels


def differs(p, q, by=8):
    return max(abs(a - b) for a, b in zip(p, q)) > by


class Screen:
    def __init__(self, path):
        self.w, self.h, self.rows = load(path)
        edge = self.rows[0] + self.rows[-1] + [r[0] for r in self.rows] + [r[-1] for r in self.rows]
        self.background = Counter(edge).most_common(1)[0][0]

    def at(self, x, y):
        return self.rows[y][x] if 0 <= x < self.w and 0 <= y < self.h else self.background

    def caption(self):
        """The bounding box (left, top, right, bottom) of the caption colour, or None."""
        xs, ys = [], []
        for y in range(self.h):
            for x, p in enumerate(self.rows[y]):
                if not differs(p, CAPTION, 4):
                    xs.append(x)
                    ys.append(y)
        return (min(xs), min(ys), max(xs), max(ys)) if xs else None

    def run_to_background(self, x, y, dx, dy):
        """The last point from x, y in the direction dx, dy before the background."""
        while not (x + dx < 0 or y + dy < 0 or x + dx >= self.w or y + dy >= self.h) \
                and differs(self.at(x + dx, y + dy), self.background):
            x, y = x + dx, y + dy
        return x, y


class Frame:
    """The frame the platform draws around every window, read off a window that stands alone on
    the background (the main menu): the border's width, the rows above the caption, and the
    border's colours from the inside out, as on the right and at the bottom."""

    def __init__(self, screen):
        caption = screen.caption()
        if not caption:
            raise LookupError("no active window's caption on the screen")
        left, top, right, bottom = caption
        middle = (top + bottom) // 2
        self.border = left - screen.run_to_background(left - 1, middle, -1, 0)[0]
        self.above = top - screen.run_to_background(left + 4, top - 1, 0, -1)[1]
        self.colours = [screen.at(right + 1 + i, middle) for i in range(self.border)]


def window(screen, frame, template=None):
    """(outer frame, window): the active window with its frame and inside it, as (left, top,
    right, bottom), or a string saying what was not found."""
    caption = screen.caption()
    if not caption:
        return "no active window's caption on the screen"
    left, top, right, bottom = caption
    b = frame.border
    inner_top = best_top(screen, left, bottom + 1, template) if template else bottom + 1 + b
    # The window ends where the frame's bottom border begins, down its third column.
    for y in range(inner_top + 1, screen.h):
        if all(not differs(screen.at(left + 2, y + i), c) for i, c in enumerate(frame.colours)):
            return (left - b, top - frame.above, right + b, y - 1 + b), (left, inner_top, right, y - 1)
    return "no bottom border below the caption"


def best_top(screen, left, first, template):
    """The row from first down where the template's top, at left, fits best; tried over the
    template's pixels that differ from their right neighbour."""
    tw, th, trows = template
    points = [(x, y) for y in range(0, min(th, 120)) for x in range(0, tw - 1, 2)
              if differs(trows[y][x], trows[y][x + 1], 40)]
    costs = []
    for top in range(first, first + GAP):
        cost = sum(max(abs(a - b) for a, b in zip(screen.at(left + x, top + y), trows[y][x]))
                   for x, y in points)
        costs.append((cost, top))
    return min(costs)[1]


def dom_window(page):
    """(outer frame, window) as the page's elements place the active window (page-NAME.window
    beside page-NAME.png, where the platform makes each window an element), else None."""
    place = page[:-len(".png")] + ".window"
    if not os.path.exists(place):
        return None
    with open(place) as f:
        x, y, w, h, fl, fr, ft, fb = map(int, f.read().split())
    right, bottom = x + w - 1, y + h - 1
    return (x - fl, y - ft, right + fr, bottom + fb), (x, y, right, bottom)


def crop(src, dst, x, y, w, h):
    subprocess.run(["convert", src, "-crop", f"{w}x{h}+{x}+{y}", "+repage", dst], check=True)


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--frame":
        found = dom_window(sys.argv[2])
        if not found:
            screen = Screen(sys.argv[2])
            found = window(screen, Frame(screen))
        if isinstance(found, str):
            sys.exit(f"{sys.argv[2]}: {found}")
        left, top, right, bottom = found[0]
        crop(sys.argv[2], sys.argv[3], left, top, right - left + 1, bottom - top + 1)
        return 0
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    web, linux = sys.argv[1:]
    faults = []
    shutil.copy(os.path.join(web, "page-alap.png"), os.path.join(web, "hatter.png"))
    frame = None if dom_window(os.path.join(web, "page-alap.png")) else \
        Frame(Screen(os.path.join(web, "page-alap.png")))
    for name in LAYOUT_TW:
        page = os.path.join(web, f"page-{name}.png")
        found = dom_window(page) or window(Screen(page), frame,
                                           load(os.path.join(linux, name + ".png")))
        if isinstance(found, str):
            faults.append(f"{name}: {found}")
            continue
        (fl, ft, fr, fb), (x, y, right, bottom) = found
        width, height = right - x + 1, bottom - y + 1
        crop(page, os.path.join(web, name + ".png"), x, y, width, height)
        with open(os.path.join(web, name + ".place"), "w") as f:
            f.write(f"{x} {y} {width} {height} {x - fl} {fr - right} {y - ft} {fb - bottom}\n")
        print(f"{name}: {width} x {height} at {x}, {y}, its frame {fl}, {ft} to {fr}, {fb}")
    if faults:
        print("\n".join(faults))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
