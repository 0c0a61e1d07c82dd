"""A learner who cannot see the screen: one item each of exercises 1, 4, 7 and 8 with real keys.

  atspi_learner.py SOURCE_DIR

The program must be running on $DISPLAY with its main menu open, its accessibility bridge on
the bus. The learner hears only what a screen reader says of the focused control: each focus
event and each change of the focused control's name or description, with its role, name and
description. It reads the key chart once, as words, and knows the item tables (read from the
sources) as a learner knows the answers; it never reads another control to find the item on
show. After each Enter the focused control must tell a new item of the exercise. Prints one
line per step; exits 1 with the reason on the first failure.
"""
import os
import re
import subprocess
import sys
import time

import pyatspi
from atspi_entry import spoken_title
from gi.repository import GLib

MENU = "  Pelko!  ---  3. lecke:"

# The spoken key names of an English (US) keyboard, as X key names.
KEYSYMS = {
    "apostrophe": "apostrophe", "semicolon": "semicolon", "grave accent": "grave",
    "equals": "equal", "zero": "0", "left bracket": "bracketleft",
    "right bracket": "bracketright", "hyphen": "minus", "backslash": "backslash",
}


class Failure(Exception):
    pass


def items(source, path, columns):
    """The literal item table of a source file, as tuples of its string columns."""
    text = open(os.path.join(source, path), encoding="utf-8").read()
    cell = r'"([^"]*)"'
    return re.findall(r"\{" + r", ".join([cell] * columns) + r"\}", text)


class Ear:
    """What a screen reader says of the focused control, in order."""

    def __init__(self):
        self.heard = []
        pyatspi.Registry.registerEventListener(
            self.on_event, "object:state-changed:focused",
            "object:property-change:accessible-description",
            "object:property-change:accessible-name")

    def on_event(self, event):
        if event.type.startswith("object:state-changed") and not event.detail1:
            return
        try:
            source = event.source
            if not source.getState().contains(pyatspi.STATE_FOCUSED):
                return
            self.heard.append((event.type, source.getRoleName(), source.name or "",
                               source.description or ""))
        except Exception:  # the control went away meanwhile
            pass

    def mark(self):
        return len(self.heard)

    def wait(self, since, what, test, seconds=5):
        """The first thing heard after mark since that passes test; fails after the time."""
        deadline = time.monotonic() + seconds
        context = GLib.MainContext.default()
        while True:
            while context.iteration(False):
                pass
            for said in self.heard[since:]:
                found = test(said)
                if found:
                    return found
            if time.monotonic() > deadline:
                heard = "\n  ".join(map(str, self.heard[since:])) or "nothing"
                raise Failure(f"waiting for {what}, heard:\n  {heard}")
            time.sleep(0.05)


def window_id(title, seconds=5):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "."],
                               capture_output=True, text=True).stdout.split()
        for wid in found:
            name = subprocess.run(["xdotool", "getwindowname", wid],
                                  capture_output=True, text=True).stdout.rstrip("\n")
            if name == title:
                return wid
        time.sleep(0.1)
    raise Failure(f"no window titled {title!r}")


def find_in_window(title, test):
    """The controls of the window titled title that pass test."""
    found = []
    for app in pyatspi.Registry.getDesktop(0):
        for window in app or []:
            if window is not None and window.name == spoken_title(title):
                found += pyatspi.findAllDescendants(window, lambda a: a is not None and test(a))
    return found


def keys(title, *names):
    wid = window_id(title)
    subprocess.run(["xdotool", "windowactivate", "--sync", wid], capture_output=True)
    subprocess.run(["xdotool", "key", "--clearmodifiers", "--delay", "40", *names], check=True)


class Learner:
    def __init__(self, source):
        self.ear = Ear()
        self.suffix = items(source, "exercises/suffix/suffixitems.cpp", 2)
        self.sentences = items(source, "exercises/sentence/sentenceitems.cpp", 3)
        self.numbers = items(source, "exercises/numbers/numberitems.cpp", 3)
        self.keymap = {}

    def type(self, title, text):
        """Types text key by key, Hungarian letters by the keys the chart names."""
        names = []
        for c in text:
            if c in self.keymap:
                names.append(self.keymap[c])
            elif c == " ":
                names.append("space")
            else:
                names.append(c)
        if names:
            keys(title, *names)

    def read_chart(self, title):
        """The key chart's words, from the chart the Char button has just shown."""
        charts = find_in_window(title, lambda a: (a.name or "").startswith("Key chart"))
        if len(charts) != 1:
            raise Failure(f"expected one key chart, found {len(charts)}")
        for letter, shift, key in re.findall(r"(\S): (shift )?([a-z ]+?) key(?:,|$)",
                                             charts[0].description):
            if key not in KEYSYMS:
                raise Failure(f"the chart names an unknown key {key!r}")
            self.keymap[letter] = ("shift+" if shift else "") + KEYSYMS[key]
        if len(self.keymap) != 18:
            raise Failure(f"the chart reads as {charts[0].description!r}")
        print(f"the key chart: {charts[0].description}")

    def item(self, since, what, parse):
        """Waits for the focused control to tell an item; returns what parse makes of it."""
        def test(said):
            _, role, name, description = said
            return parse(description) if role == "text" else None
        return self.ear.wait(since, what, test)

    def one_item(self, n, came_from, parse, answer):
        """From window came_from, by its button for exercise n, into one item of n."""
        title = MENU + f" {n}."
        keys(came_from, f"alt+{n}")
        window_id(title)
        since = self.ear.mark()
        keys(title, "alt+s")
        if n == 1:
            keys(title, "alt+c")
            self.read_chart(title)
        first = self.item(since, f"exercise {n}'s first item", parse)
        print(f"exercise {n}: hears {first[0]!r}")
        since = self.ear.mark()
        answer(title, first[1])
        keys(title, "Return")
        after = self.item(since, f"exercise {n}'s next item",
                          lambda d: (lambda p: p if p and p[0] != first[0] else None)(parse(d)))
        print(f"exercise {n}: after Enter hears {after[0]!r}")
        return title

    # What each answer box tells, and the item it names: (what was heard, its item).
    def suffix_item(self, description):
        m = re.fullmatch(r"(.+), suffix missing -ban or -ben", description)
        if not m:
            return None
        found = [i for i in self.suffix[:18] if i[0] == m.group(1)]
        return (description, found[0]) if found else None

    def sentence_item(self, description):
        m = re.fullmatch(r"(.+?) gap ?(.*)", description)
        if not m:
            return None
        found = [i for i in self.sentences[:12] if (i[0], i[2]) == m.groups()]
        return (description, found[0]) if found else None

    def number_item(self, description):
        m = re.fullmatch(r"Figures (\S+)(, on a plate)?, noun (.+)", description)
        if not m:
            return None
        plate = {0, 4, 8, 9, 14}  # the standard set's plate items
        found = [i for k, i in enumerate(self.numbers[:16])
                 if (i[0], i[2]) == (m.group(1), m.group(3)) and (k in plate) == bool(m.group(2))]
        return (description, found[0]) if found else None

    def complete(self, title, shown, expected):
        """Types what follows the text shown in the box before the focused one; where the
        shown text itself changes, rewrites it whole in that box instead."""
        if expected.startswith(shown):
            self.type(title, expected[len(shown):])
        else:
            keys(title, "shift+Tab", "ctrl+a")
            self.type(title, expected)

    def answer_suffix(self, title, item):
        self.complete(title, item[0], item[1])

    def answer_sentence(self, title, item):
        self.complete(title, item[0], item[1])

    def answer_number(self, title, item):
        self.type(title, item[1])

    def chooser(self, title):
        """Exercise 8's person chooser: a stray wheel turn, then te by the keyboard."""
        found = find_in_window(title, lambda a: a.getRoleName() == "combo box")
        if len(found) != 1:
            raise Failure(f"expected one combo box, found {len(found)}")
        box = found[0].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        subprocess.run(["xdotool", "mousemove", "--sync", str(box.x + box.width // 2),
                        str(box.y + box.height // 2), "click", "5"], check=True)
        time.sleep(0.3)
        edit = [c for c in found[0] if c is not None and c.getRoleName() == "text"]
        shown = edit[0].queryText().getText(0, -1) if edit else None
        if shown != "Ki?":
            raise Failure(f"a wheel turn over the unfocused chooser made it {shown!r}")
        since = self.ear.mark()
        keys(title, "Tab")
        said = self.ear.wait(since, "the chooser with the focus",
                             lambda s: s if s[1] == "combo box" else None)
        if said[2] != "Person":
            raise Failure(f"the chooser is named {said[2]!r}")
        print(f"exercise 8: the chooser reads {said[2]!r}")
        keys(title, "Down")
        time.sleep(0.3)
        shown = edit[0].queryText().getText(0, -1)
        if shown != "Albert":
            raise Failure(f"the first Down key gave {shown!r}")
        keys(title, "Down", "Down")

    def verbs(self, came_from):
        title = MENU + "  8."
        keys(came_from, "alt+8")
        window_id(title)
        self.chooser(title)
        since = self.ear.mark()
        keys(title, "alt+s")
        gap = lambda want: lambda s: s if s[1] == "text" and s[3] == want else None
        said = self.ear.wait(since, "gap 1 for te", gap("Person: te. Te Albert gap."))
        print(f"exercise 8: hears {said[3]!r}")
        since = self.ear.mark()
        self.type(title, "vagy")
        keys(title, "Return")
        said = self.ear.wait(since, "gap 2 for te", gap("Person: te. Angol gap."))
        print(f"exercise 8: after Enter {said[2]!r} hears {said[3]!r}")

    def run(self):
        window_id(MENU, 10)
        # Each exercise window opens the next by its go-to button.
        title = self.one_item(1, MENU, self.suffix_item, self.answer_suffix)
        title = self.one_item(4, title, self.sentence_item, self.answer_sentence)
        title = self.one_item(7, title, self.number_item, self.answer_number)
        self.verbs(title)


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        Learner(sys.argv[1]).run()
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
