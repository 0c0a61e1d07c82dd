"""A learner who only listens, through Orca, on the site in Chromium: the page loaded, the
program's controls shown to the screen reader by the page's button, the main menu's button for
exercise 1 with its label (said, and in the page's mirror of the controls), exercise 1 by its
go-to key, the word box with its word once, right answers and a wrong one (its box said first),
the key chart, and exercise 8's Person chooser moved with Down, checked against what Orca says
(tests/e2e/orca_learner.py reads its log).

  orca_web.py SOURCE_DIR ORCA_DEBUG_LOG

Chromium must be starting on $DISPLAY with the site, and Orca running with echo by character.
Each thing is to be said once: the focused control, the new window's title, the item, the box,
the chart, the chooser's new value and each typed letter as the box got it; and after a right
answer, the item answered is not said again. Every check is made and reported; exits 1 when any
failed.
"""
import os
import re
import subprocess
import sys
import time

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from orca_learner import DONE, SLACK, WRONG, Learner, key  # noqa: E402

MENU = "Pelko! 3. lecke:"
# The text beside the main menu's button for exercise 1, as said.
LABEL1 = "Put in the correct suffixes. -ban or -ben"
# The learner's path takes two items whose word needs rewriting at least: a right answer moves
# the focus back from the word to the suffix box, where the old item was said again.
ANSWERS = 3
# An item as said, after the box's name and text: its word and the suffixes missing.
ITEM = re.compile(r"(?:^|[,.] )([^,.]+), suffix missing -ban or -ben")
# What Orca says of Qt's text field when the keyboard comes to it, and nothing more of it.
FIELD = "entry."


class WebLearner(Learner):
    def __init__(self, source, log):
        super().__init__(source, log, "program-first")

    def wait(self, since, test, seconds=15):
        return self.speech.wait(since, test, seconds * SLACK / 5)

    def hear(self, since, what, test, seconds=15):
        found = self.wait(since, test, seconds)
        self.check(found is not None, what, since)
        return found

    def once(self, since, what, test):
        """After Orca has gone quiet: what passes test said once since mark since."""
        self.speech.settle(since)
        times = sum(1 for s in self.speech.said(since) if test(s))
        return self.check(times == 1, f"{what}: said once"
                          + ("" if times == 1 else f", not {times} times"), since)

    def said_once(self, since, what, text):
        """text, said on its own, heard, and once only."""
        if self.hear(since, what, lambda s: s.removesuffix(".") == text.removesuffix(".")):
            self.once(since, what, lambda s: s.removesuffix(".") == text.removesuffix("."))

    def item(self, said):
        """The item of exercise 1's table said last in said, if any."""
        words = [m.group(1) for m in ITEM.finditer(said)]
        found = [i for i in self.suffix[1] if words and i[0] == words[-1]]
        return found[0] if found else None

    def browser(self):
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--class",
                                "chromium"], capture_output=True, text=True).stdout.split()
        if found:
            subprocess.run(["xdotool", "windowactivate", "--sync", found[-1]],
                           capture_output=True)
        return found

    def load(self):
        self.check(self.browser(), "Chromium's window is on the display")
        end = "End, button"
        if not self.hear(0, "the main menu's End said as the page loads", lambda s: s == end, 60):
            return False
        self.once(0, "the main menu's title", lambda s: s == MENU)
        self.once(0, "the main menu's End", lambda s: s == end)
        return True

    # The page's help, reached by F2, and its button that shows the controls to the screen
    # reader, which takes the learner back into the program.
    def into_program(self):
        since = self.speech.mark()
        key("F2")
        self.hear(since, "F2: the page's help said", lambda s: s.startswith(
            "Pelko! in this page: keyboard and screen reader"))
        since = self.speech.mark()
        key("Tab")
        self.hear(since, "Tab in the help: the button that shows the controls",
                  lambda s: s.startswith("Show the controls to a screen reader"))
        since = self.speech.mark()
        key("Return")
        self.hear(since, "the button pressed: back in the program's text field",
                  lambda s: s == FIELD)

    def menu_button(self):
        """Tab by Tab, each heard before the next, to the main menu's button for exercise 1: said
        with the label beside it first, as the desktop says the label it is labelled by."""
        start = self.speech.mark()
        button = None
        for _ in range(3):
            since = self.speech.mark()
            key("Tab")
            said = self.wait(since, lambda s: s if s.endswith(", button") else None)
            if said and "Exercise 1" in said:
                button = said
                break
        if self.check(button, "the main menu's button for exercise 1, by Tab", start):
            self.check(button == f"{LABEL1}, Exercise 1, button",
                       f"a main-menu button says its label, then its name: {button!r}", start)
            self.once(since, "the main menu's button for exercise 1",
                      lambda s: "Exercise 1" in s)

    def mirrored_button(self):
        """The same button in the page's mirror of the controls, as Chromium hands it to a
        screen reader for reading the page (browse mode): named by its label, then its name."""
        want = f"{LABEL1} Exercise 1"
        names = []
        deadline = time.monotonic() + 2 * SLACK
        while want not in names and time.monotonic() < deadline:
            names = [b.name for app in pyatspi.Registry.getDesktop(0)
                     if app is not None and "chrom" in (app.name or "").lower()
                     for b in pyatspi.findAllDescendants(
                         app, lambda a: a is not None and a.getRole() == pyatspi.ROLE_PUSH_BUTTON
                         and "Exercise 1" in (a.name or ""))]
            time.sleep(0.2)
        self.check(want in names,
                   f"the mirror's button for exercise 1 named by its label first: {names!r}")

    def open_exercise(self, n, focused):
        title = f"{MENU} {n}."
        since = self.speech.mark()
        key(f"alt+{n}")
        if self.hear(since, f"Alt+{n}: exercise {n}'s window opens with {focused}",
                     lambda s: s == focused):
            self.once(since, f"Alt+{n}: exercise {n}'s title", lambda s: s == title)
            self.once(since, f"Alt+{n}: {focused}", lambda s: s == focused)

    def typed(self, text):
        """Types text letter by letter, each heard before the next, as a listening learner
        does: each letter echoed once as the box got it (by the key map's key where it maps)."""
        for letter in text:
            since = self.speech.mark()
            self.type(letter)
            how = f"typing {text!r}: {letter!r} echoed"
            if self.hear(since, how, lambda s, letter=letter: s == letter, 5):
                self.once(since, how, lambda s, letter=letter: s == letter)

    def suffixes(self):
        self.open_exercise(1, "Start, button")
        since = self.speech.mark()
        key("alt+s")
        said = self.hear(since, "exercise 1: the item after Start",
                         lambda s: s if self.item(s) else None)
        if not said:
            return
        self.once(since, "exercise 1: the item after Start", lambda s: ITEM.search(s))
        current = self.item(said)
        for _ in range(ANSWERS):
            # The whole word rewritten in the word box: the right answer then takes the focus
            # back to the suffix box.
            since = self.speech.mark()
            key("shift+Tab")
            if self.hear(since, "exercise 1: Shift+Tab to the word box",
                         lambda s: s.startswith("Word, edit")):
                # Its text begins the item it is described by: said once, as part of the item.
                self.speech.settle(since)
                word = re.compile(rf"(?<!\w){re.escape(current[0])}(?!\w)")
                times = sum(len(word.findall(s)) for s in self.speech.said(since))
                self.check(times == 1, f"exercise 1: the word box says {current[0]!r} once"
                           + ("" if times == 1 else f", not {times} times"), since)
            self.speech.settle(since)
            key("ctrl+a")
            self.typed(current[1])
            since = self.speech.mark()
            key("Return")
            said = self.hear(since, f"exercise 1: {current[1]!r} answered: the next item",
                             lambda s: s if self.item(s) or s == DONE else None)
            if not said or said == DONE:
                return
            self.speech.settle(since)
            old = [s for s in self.speech.said(since)
                   if re.search(rf"(^|[,.] ){re.escape(current[0])}, suffix missing", s)]
            self.check(not old, f"exercise 1: after {current[1]!r}, its item not said again: "
                       f"{old!r}", since)
            following = self.item(said)
            self.once(since, f"exercise 1: the next item {following[0]!r}",
                      lambda s, w=following[0]: re.search(
                          rf"(^|[,.] ){re.escape(w)}, suffix missing", s))
            current = following
        self.wrong()
        self.chart()

    def wrong(self):
        since = self.speech.mark()
        key("q", "q", "q")
        self.speech.settle(since, quiet=0.5)
        since = self.speech.mark()
        key("Return")
        if self.hear(since, "exercise 1: a wrong answer's box", lambda s: WRONG in s):
            self.once(since, "exercise 1: a wrong answer's box", lambda s: WRONG in s)
            # The element the browser's focus goes to with the box says nothing of its own.
            first = self.speech.said(since)[0]
            self.check(WRONG in first,
                       f"exercise 1: the wrong answer's box said first: {first!r}", since)
        since = self.speech.mark()
        key("Return")
        self.hear(since, "exercise 1: the box closed, back in the suffix box",
                  lambda s: s.startswith("Suffix, edit"))
        self.once(since, "exercise 1: the box closed, the answer left in the box",
                  lambda s: "qqq" in s)

    def chart(self):
        since = self.speech.mark()
        key("alt+c")
        words = "á: apostrophe key, é: semicolon key, í: grave accent key"
        self.hear(since, "Char: the key chart", lambda s: words in s)
        self.once(since, "Char: the key chart", lambda s: words in s)
        key("alt+c")
        self.speech.settle(since)

    def chooser(self):
        self.open_exercise(8, "Start, button")
        since = self.speech.mark()
        key("Tab")
        self.said_once(since, "exercise 8: Tab to the chooser", "Person, combo box, Ki?")
        self.once(since, "exercise 8: the chooser's text", lambda s: "Ki?" in s)
        for person in ("Albert", "én"):
            since = self.speech.mark()
            key("Down")
            self.said_once(since, f"exercise 8: Down in the chooser gives {person}", person)
            self.check(not any("Selection" in s for s in self.speech.said(since)),
                       "exercise 8: Down says the person alone", since)

    def run(self):
        if self.load():
            self.into_program()
            self.menu_button()
            self.mirrored_button()
            self.suffixes()
            self.chooser()
        return not self.failures


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    learner = WebLearner(*sys.argv[1:])
    ok = learner.run()
    if not ok:
        print(f"{len(learner.failures)} checks failed", file=sys.stderr)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
