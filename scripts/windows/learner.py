#!/usr/bin/env python3
"""Drives the running program on $DISPLAY with real X keys, as under Wine or on Linux.

    learner.py shots OUT_DIR           the main menu, the background, About and each exercise
                                       window as opened
    learner.py items SOURCE_DIR        one item each of exercises 1, 4, 7 and 8, then End

shots saves each window's picture (its client area with the menu bar, as the X window holds it)
to OUT_DIR/NAME.png and its place and size on the screen with the extents of its frame to OUT_DIR/NAME.place. items reads what a box shows through the
clipboard (click or Tab into it, Ctrl+A, Ctrl+C), as a sighted learner reads the screen, looks
the answer up in the item tables of the sources, types it and checks the log. Prints a line per
step; exits 1 with the reason on the first failure.
"""
import os
import re
import subprocess
import sys
import time

MENU = "  Pelko!  ---  3. lecke:"
ABOUT = "  About Pelko!"
BACKGROUND = "   P E L K O  !"
TWIPS = 15  # per pixel at 96 dpi

# The English keys that type the Hungarian letters (the program's key map).
KEYS = {
    "á": "apostrophe", "Á": "quotedbl", "é": "semicolon", "É": "colon", "í": "grave",
    "Í": "asciitilde", "ó": "equal", "Ó": "plus", "ö": "0", "Ö": "parenright",
    "ő": "bracketleft", "Ő": "braceleft", "ú": "bracketright", "Ú": "braceright",
    "ü": "minus", "Ü": "underscore", "ű": "backslash", "Ű": "bar", " ": "space",
}


class Failure(Exception):
    pass


def run(*args):
    # Only the line end: the titles begin with blanks.
    return subprocess.run(args, capture_output=True, text=True).stdout.rstrip("\n")


def windows_titled(title):
    ids = run("xdotool", "search", "--onlyvisible", "--name", ".").split()
    return [i for i in ids if run("xdotool", "getwindowname", i) == title]


def wait_window(title, seconds=10):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = windows_titled(title)
        if found:
            time.sleep(0.3)  # let it draw
            return found[0]
        time.sleep(0.1)
    raise Failure(f"no window titled {title!r}")


def wait_gone(title, seconds=5):
    end = time.monotonic() + seconds
    while windows_titled(title):
        if time.monotonic() > end:
            raise Failure(f"the window {title!r} stayed")
        time.sleep(0.1)


def boxes(wid):
    """The visible windows besides wid and the background window: its message boxes."""
    ids = run("xdotool", "search", "--onlyvisible", "--name", ".").split()
    return [i for i in ids if i != wid and run("xdotool", "getwindowname", i) != BACKGROUND]


def keys(wid, *names):
    subprocess.run(["xdotool", "windowactivate", "--sync", wid], capture_output=True)
    subprocess.run(["xdotool", "windowfocus", "--sync", wid], capture_output=True)
    subprocess.run(["xdotool", "key", "--clearmodifiers", "--delay", "60", *names], check=True)
    time.sleep(0.3)


def type_text(wid, text):
    keys(wid, *[KEYS.get(c, c) for c in text])


def geometry(wid):
    info = run("xwininfo", "-id", wid)
    get = lambda what: int(re.search(what + r":\s+(-?\d+)", info).group(1))
    return (get("Absolute upper-left X"), get("Absolute upper-left Y"), get("Width"),
            get("Height"))


def copied(wid, *before):
    """The text of the focused box after the keys before: Ctrl+A, Ctrl+C, the clipboard."""
    # Emptied first; xclip stays behind to serve its empty selection until the copy takes it.
    subprocess.run(["xclip", "-selection", "clipboard", "-i", "/dev/null"],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    keys(wid, *before, "ctrl+a", "ctrl+c")
    time.sleep(0.3)
    return subprocess.run(["xclip", "-selection", "clipboard", "-o"], capture_output=True,
                          text=True).stdout


def click_at(wid, client_height_tw, x_tw, y_tw):
    """Clicks the client-area place given in twips; the client area ends the X window."""
    x, y, w, h = geometry(wid)
    top = y + h - round(client_height_tw / TWIPS)
    subprocess.run(["xdotool", "mousemove", "--sync", str(x + round(x_tw / TWIPS)),
                    str(top + round(y_tw / TWIPS)), "click", "1"], check=True)
    time.sleep(0.3)


def items(source, path, columns):
    text = open(os.path.join(source, path), encoding="utf-8").read()
    cell = r'"([^"]*)"'
    return re.findall(r"\{" + r", ".join([cell] * columns) + r"\}", text)


def save(wid, out, name):
    x, y, w, h = geometry(wid)
    subprocess.run(["import", "-window", wid, os.path.join(out, name + ".png")], check=True)
    # The window manager's frame around it: left, right, top, bottom.
    extents = re.findall(r"\d+", run("xprop", "-id", wid, "_NET_FRAME_EXTENTS").split("=")[-1])
    with open(os.path.join(out, name + ".place"), "w") as f:
        f.write(" ".join(map(str, (x, y, w, h, *(extents or [0, 0, 0, 0])))) + "\n")
    print(f"{name}: {w} x {h} at {x}, {y}")


def shots(out):
    os.makedirs(out, exist_ok=True)
    menu = wait_window(MENU, 30)
    save(menu, out, "alap")
    save(wait_window(BACKGROUND), out, "hatter")
    keys(menu, "alt+h", "a")
    about = wait_window(ABOUT)
    save(about, out, "sobre")
    keys(about, "alt+o")
    wait_gone(ABOUT)
    came_from = menu
    for n, name in ((1, "p03d1"), (4, "p03d4"), (7, "p03d7"), (8, "p03d8")):
        keys(came_from, f"alt+{n}")
        came_from = wait_window(MENU + (f" {n}." if n < 8 else "  8."))
        save(came_from, out, name)
    keys(came_from, "alt+e")
    keys(wait_window(MENU), "alt+e")


class Learner:
    def __init__(self, source):
        self.suffix = items(source, "exercises/suffix/suffixitems.cpp", 2)[:18]
        self.sentences = items(source, "exercises/sentence/sentenceitems.cpp", 3)[:12]
        self.numbers = items(source, "exercises/numbers/numberitems.cpp", 3)[:16]

    def log(self, wid, place):
        """The log box's text; place is its left, top and the client height, in twips."""
        click_at(wid, place[2], place[0] + 300, place[1] + 200)
        return copied(wid)

    def expect_log(self, wid, place, want):
        got = self.log(wid, place)
        if got != want:
            raise Failure(f"the log reads {got!r}, not {want!r}")
        print(f"  the log reads {got!r}")

    def no_box(self, wid):
        time.sleep(1)
        if boxes(wid):
            raise Failure("a message box came up: " + run("xdotool", "getwindowname", boxes(wid)[0]))

    def complete(self, wid, title, table, answer_index):
        """Start, read the box before the answer box, type the rest of the answer, Enter."""
        keys(wid, "alt+s")
        shown = copied(wid, "shift+Tab")
        found = [i for i in table if i[0] == shown]
        if not found:
            raise Failure(f"{title!r} shows {shown!r}, which no item starts with")
        expected = found[0][answer_index]
        print(f"  shows {shown!r}, answers {expected!r}")
        if expected.startswith(shown):
            keys(wid, "Tab")
            type_text(wid, expected[len(shown):])
        else:
            # The shown text itself changes (táska, táskában): rewritten whole where it stands.
            keys(wid, "ctrl+a")
            type_text(wid, expected)
        keys(wid, "Return")
        self.no_box(wid)
        return found[0]

    def run(self):
        menu = wait_window(MENU, 30)
        keys(menu, "alt+1")
        title = MENU + " 1."
        wid = wait_window(title)
        print("exercise 1")
        item = self.complete(wid, title, self.suffix, 1)
        self.expect_log(wid, (240, 1080, 5880), item[1] + "; ")

        keys(wid, "alt+4")
        title = MENU + " 4."
        wid = wait_window(title)
        print("exercise 4")
        start, answer, tail = self.complete(wid, title, self.sentences, 1)
        # The whole sentence and a line break; punctuation follows the gap at once.
        blank = "" if tail[:1] in (".", "?", ",") else " "
        self.expect_log(wid, (240, 960, 5880), answer + blank + tail + "\n")

        keys(wid, "alt+7")
        title = MENU + " 7."
        wid = wait_window(title)
        print("exercise 7")
        keys(wid, "alt+s")
        # The noun box (Text1) is no tab stop; the answer box (Text2) is left of it.
        click_at(wid, 5880, 4320 + 1000, 3840 + 240)
        noun = copied(wid)
        click_at(wid, 5880, 1080 + 1500, 3840 + 240)
        # The figures stand on a label; the noun names the item, or two: a learner who guesses
        # wrong tries the other.
        candidates = [i for i in self.numbers if i[2] == noun]
        if not candidates:
            raise Failure(f"exercise 7 shows the noun {noun!r}, which no item has")
        for k, item in enumerate(candidates):
            print(f"  the noun {noun!r}, answers {item[1]!r}")
            type_text(wid, item[1])
            keys(wid, "Return")
            time.sleep(1)
            open_boxes = boxes(wid)
            if not open_boxes:
                self.expect_log(wid, (240, 1080, 5880), f"{item[1]} {noun}" + ("*; " if k else "; "))
                break
            keys(open_boxes[0], "Return")
            keys(wid, "ctrl+a", "BackSpace")
        else:
            raise Failure("no answer to exercise 7's item was right")

        keys(wid, "alt+8")
        title = MENU + "  8."
        wid = wait_window(title)
        print("exercise 8")
        keys(wid, "Tab", "Down", "Down", "Down")  # the person chooser: te
        keys(wid, "alt+s")
        type_text(wid, "vagy")
        typed = copied(wid)
        if typed != "vagy":
            raise Failure(f"the first gap reads {typed!r}")
        keys(wid, "Return")
        self.no_box(wid)
        # A right gap hands the focus on to the next, still empty.
        following = copied(wid)
        if following:
            raise Failure(f"after Enter the focused gap reads {following!r}")
        print("  the first gap took 'vagy', the focus is in the next")
        keys(wid, "alt+e")
        keys(wait_window(MENU), "alt+e")
        print("End")


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("shots", "items"):
        print(__doc__, file=sys.stderr)
        return 2
    try:
        if sys.argv[1] == "shots":
            shots(sys.argv[2])
        else:
            Learner(sys.argv[2]).run()
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
