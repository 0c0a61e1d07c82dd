"""A learner who only listens, through the screen reader Orca: every exercise by real keys,
About, and the switches in place, checked against what Orca says.

  orca_learner.py SOURCE_DIR ORCA_DEBUG_LOG [orca-first|program-first|orca-restarted|slow-bus|
                                           no-session-bus]

The program must be starting on $DISPLAY with Orca running and logging to ORCA_DEBUG_LOG. What
Orca says is the log's "SPEECH OUTPUT" lines, and "Interrupting presentation" where it cut its
speech short. The learner knows the item tables and the key map (read from the sources) as a
learner knows the answers, and hears the item only from Orca. Every check is made and reported;
exits 1 when any failed.
"""
import os
import re
import datetime
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atspi_learner  # noqa: E402
from atspi_learner import KEYSYMS, items, spoken_title  # noqa: E402

MENU = "  Pelko!  ---  3. lecke:"
SPLASH = "  About Pelko!"
WRONG = "Sorry, it's wrong. Try again. Pay attention to the spelling too."
DONE = ("This exercise has been accomplished. If you want to restart it, click on the "
        "\"Restart\" button.")
SOLUTION = "The correct solution is: "
LAUNCH = "INFO: Preparing to launch."  # the first line of each start of Orca
STAMP = re.compile(r"^(\d\d:\d\d:\d\d\.\d+) - ")
FOCUS = re.compile(r"^ORCA: Changing locusOfFocus from .* to \[([^]|]+) \|.*\]\. Notify")
# What a speech synthesizer reads aloud by name at Orca's default punctuation level: names and
# descriptions are written for the ear without it.
READ_ALOUD = re.compile(r"[()/;+\[\]{}\\|`~=_]")
# Text added to the log of answers of exercises 1-3, 4-6 and 7.
LOGGED = re.compile(r"^EVENT MANAGER: object:text-changed:insert for \[text \| "
                    r"(?:Answers so far|Solved sentences|Log)\] in \[application \| [^]]*\] "
                    r"\(\d+, \d+, (.*)\)$", re.M)
ACTIVATED = re.compile(r"^EVENT MANAGER: window:activate for \[frame \| [^]]*\] in "
                       r"\[application \| [^]]*\] \(0, 0, (.*)\)$")
DEACTIVATED = re.compile(r"^EVENT MANAGER: window:deactivate for \[frame \| [^]]*\] in "
                         r"\[application \| [^]]*\] \(0, 0, (.*)\)$")
# An event Orca was told by the program.
FROM_PROGRAM = re.compile(r"^EVENT MANAGER: \S+ for \[.*\] in \[application \| pelko\]")
# The limits of the waits below are written for a machine at rest; a busy one is slow, not wrong.
SLACK = float(os.environ.get("E2E_SLACK", "5"))
SPOKEN = re.compile(r"^SPEECH DISPATCHER: Speaking '<speak>(.*?)</speak>'", re.S)
SAID = re.compile(r"^SPEECH OUTPUT: '(.*)'(?: voice=\S+)? ?\[?\{[^{}]*\}\]?$", re.S)


class Speech:
    """Orca's debug log, read as it grows: what was said and where speech was cut."""

    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.partial = ""
        self.entry = None
        # (kind, text): "say" an utterance, "cut" speech stopped, "focus" the role of the
        # control Orca now presents, "log" anything else.
        self.records = []
        # When Orca logged each record, in seconds since the epoch, as time.time() counts.
        self.stamps = []
        self.stamp = None

    def poll(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as log:
                log.seek(self.offset)
                chunk = log.read()
                self.offset = log.tell()
        except FileNotFoundError:
            return
        lines = (self.partial + chunk).split("\n")
        self.partial = lines.pop()
        for line in lines:
            if STAMP.match(line):
                self.flush()
                self.stamp = STAMP.match(line).group(1)
                self.entry = STAMP.sub("", line)
            elif self.entry is not None:
                self.entry += "\n" + line
            # An utterance is whole once its closing voice settings are there.
            if self.entry is not None and SAID.match(self.entry):
                self.flush()

    def flush(self):
        if self.entry is None:
            return
        self.stamps.append(self.seconds(self.stamp))
        said = SAID.match(self.entry)
        if said:
            self.records.append(("say", said.group(1)))
        elif SPOKEN.match(self.entry):
            self.records.append(("spoken", re.sub(r"<[^>]*>", "", SPOKEN.match(self.entry)
                                                  .group(1))))
        elif self.entry.startswith("DEFAULT: Interrupting presentation"):
            self.records.append(("cut", ""))
        elif FOCUS.match(self.entry):
            self.records.append(("focus", FOCUS.match(self.entry).group(1)))
        else:
            self.records.append(("log", self.entry))
        self.entry = None

    @staticmethod
    def seconds(stamp):
        """A stamp of Orca's log (its local time of day) as seconds since the epoch: the day is
        today's, or yesterday's for a stamp logged just before midnight."""
        now = datetime.datetime.now()
        clock = datetime.datetime.strptime(stamp, "%H:%M:%S.%f").time()
        at = datetime.datetime.combine(now.date(), clock)
        if at > now + datetime.timedelta(hours=1):
            at -= datetime.timedelta(days=1)
        return at.timestamp()

    def mark(self):
        self.poll()
        return len(self.records)

    def spoken(self, since):
        """What went to the speech synthesizer after mark since, punctuation put into words."""
        self.poll()
        return [text for kind, text in self.records[since:] if kind == "spoken"]

    def said(self, since):
        self.poll()
        return [text for kind, text in self.records[since:] if kind == "say"]

    def find(self, since, kind, test, seconds=15):
        """(index, what test gave) of the first record of kind after mark since that passes
        test, or (None, None) after the time."""
        deadline = time.monotonic() + seconds
        while True:
            self.poll()
            for at in range(since, len(self.records)):
                if self.records[at][0] == kind:
                    found = test(self.records[at][1])
                    if found:
                        return at, found
            if time.monotonic() > deadline:
                return None, None
            time.sleep(0.05)

    def wait(self, since, test, seconds=15):
        """The first utterance after mark since that passes test, or None after the time."""
        return self.find(since, "say", test, seconds)[1]

    def logged(self, since, answer, seconds=15):
        """(index, entry) of the first entry added to an exercise's log after mark since that
        holds answer, as Orca was told of it, or (None, None) after the time."""
        def entry(text):
            m = LOGGED.match(text)
            return m.group(1) if m and answer in m.group(1) else None
        return self.find(since, "log", entry, seconds)

    def settle(self, since, quiet=0.8, seconds=6):
        """Waits until nothing has been said for quiet seconds."""
        deadline = time.monotonic() + seconds
        count = -1
        still = time.monotonic()
        while time.monotonic() < deadline:
            now = len(self.said(since))
            if now != count:
                count, still = now, time.monotonic()
            elif time.monotonic() - still >= quiet:
                return
            time.sleep(0.05)


def window_id(title, seconds=8):
    """The id of the visible window titled title, or None after the time."""
    try:
        return atspi_learner.window_id(title, seconds)
    except atspi_learner.Failure:
        return None


def key(*names, delay=60):
    subprocess.run(["xdotool", "key", "--delay", str(delay), *names], check=True)


class Learner:
    def __init__(self, source, log, order="orca-first"):
        self.order = order
        # Orca as it comes names each key pressed; the letter a key typed is said only with
        # echo by character on, as the README tells a learner to set it.
        self.echo_by_character = order in ("program-first", "orca-restarted")
        self.speech = Speech(log)
        self.failures = []
        # Set by exercise(): its number, the item on show and the items counted so far in its run.
        self.on_show = None
        # The standard sets, by exercise, from the tables of exercises 1-3 and 4-6.
        suffix = items(source, "exercises/suffix/suffixitems.cpp", 2)
        self.suffix = {1: suffix[0:18], 2: suffix[33:55], 3: suffix[63:80]}
        sentences = items(source, "exercises/sentence/sentenceitems.cpp", 3)
        self.sentences = {4: sentences[0:12], 5: sentences[36:43], 6: sentences[56:63]}
        self.numbers = items(source, "exercises/numbers/numberitems.cpp", 3)[:16]
        text = open(os.path.join(source, "frame/mapkey.cpp"), encoding="utf-8").read()
        self.keymap = {}
        for letter, spoken in re.findall(r"\{u'(?:\\.|[^'])+', u'(.)', \"([^\"]+)\"\}", text):
            shift, _, name = spoken.rpartition("+")
            self.keymap[letter] = ("shift+" if shift else "") + KEYSYMS[name]
        forms = open(os.path.join(source, "exercises/verbs/verbforms.cpp"), encoding="utf-8").read()
        te = re.search(r"kFormsTe\{(.*?)\}", forms, re.S).group(1)
        self.forms_te = re.findall(r'"([^"]*)"', te)

    def check(self, ok, what, since=None):
        """Records a failed check with what was said since mark since."""
        if ok:
            print(f"ok: {what}")
            return True
        heard = ""
        if since is not None:
            heard = "\n    ".join(repr(s) for s in self.speech.said(since)) or "nothing"
            heard = "\n  heard:\n    " + heard
        self.failures.append(what)
        print(f"FAIL: {what}{heard}")
        return False

    def hear(self, since, what, test, seconds=15):
        found = self.speech.wait(since, test, seconds)
        self.check(found is not None, what, since)
        return found

    def handed_on(self, since, left, entered):
        """After mark since the learner went from the window titled left to the one titled
        entered: Orca was told of the activation of entered before the loss of it by left. Told
        of the loss first, Orca stands in no window until the activation comes; its idle check
        and a key let go meanwhile had it take entered for a window already said, and never say
        its title."""
        def told(pattern, title):
            return lambda text: (m := pattern.match(text)) and m.group(1) == spoken_title(title)
        activated, _ = self.speech.find(since, "log", told(ACTIVATED, entered), 10)
        lost, _ = self.speech.find(since, "log", told(DEACTIVATED, left), 0)
        self.check(activated is not None and (lost is None or activated < lost),
                   f"from {spoken_title(left)!r} to {spoken_title(entered)!r}: the activation told "
                   "before the loss of it")

    def type(self, text):
        names = [self.keymap.get(c, "space" if c == " " else c) for c in text]
        if names:
            key(*names)

    def focus_window(self, title):
        wid = window_id(title)
        if wid:
            subprocess.run(["xdotool", "windowactivate", "--sync", wid], capture_output=True)
        return wid

    # The start: the splash, then the main menu.
    def start(self):
        # From the start of the log: the program may have shown its splash, and Orca logged it,
        # before this learner was up.
        since = 0
        menu_said = f"{spoken_title(MENU)} frame."
        menu = self.speech.wait(since, lambda s: s == menu_said, 10)
        # The splash is up for 800 ms: a busy Orca may come to its activation only once it is
        # gone, and then rightly says nothing of it. What the program owes is to tell Orca the
        # splash was activated: the event carries the window's title, which Orca logs even when
        # the window has gone by the time it asks for its name.
        told = any(kind == "log" and (m := ACTIVATED.match(text))
                   and m.group(1) == spoken_title(SPLASH)
                   for kind, text in self.speech.records[since:])
        said = f"{spoken_title(SPLASH)} frame." in self.speech.said(since)
        self.check(said or told, "the splash's title said, or its window's activation told to "
                   "Orca", since)
        self.check(menu, "the main menu's title", since)
        if menu:
            # Said whole: no cut between the title and what follows it.
            self.speech.settle(since)
            records = self.speech.records[since:]
            at = records.index(("say", menu_said))
            after = [kind for kind, _ in records[at + 1:] if kind in ("say", "cut")]
            cut = after.index("cut") if "cut" in after else len(after)
            said_after = after.index("say") if "say" in after else len(after)
            self.check(cut >= said_after, "the main menu's title said whole, not cut off", since)
            # The learner Tabs once End, where the menu opens, is heard: a busy Orca said it only
            # after the first Tab, which was then taken as heard.
            self.hear(since, "the main menu opens on End", lambda s: s == "End push button.")
        self.focus_window(MENU)
        # Tab by Tab, each heard before the next, as a listening learner goes: a busy Orca drops
        # a focus it has not said yet once a newer one comes.
        start = self.speech.mark()
        instruction = "Put in the correct suffixes. -ban or -ben"
        button = None
        for _ in range(3):
            since = self.speech.mark()
            key("Tab")
            said = self.speech.wait(since, lambda s: s if s.endswith("push button.") else None)
            if said and ("Exercise 1" in said or instruction in said):
                button = said
                break
        self.check(button, "the button for exercise 1, by Tab", start)
        if button:
            self.check(button.count(instruction) == 1 and button.endswith("push button."),
                       f"a main-menu button says its label once: {button!r}")

    # Exercises 1, 4 and 7: the item after Start, the next after Enter, a wrong answer. Orca
    # ends a description that has no closing stop with one.
    def suffix_item(self, n):
        patterns = {1: "-ban or -ben", 2: "-n, -on, -en or -ön", 3: "-t, -ot, -at, -et or -öt"}

        def parse(said):
            said = said.removesuffix(".")
            m = re.fullmatch(r"(.+), suffix missing " + re.escape(patterns[n]), said)
            found = [i for i in self.suffix[n] if m and i[0] == m.group(1)]
            return (said, found[0]) if found else None
        return parse

    def sentence_item(self, n):
        # Said with the focus (after Start from Start, or after a box), the hint gets Orca's stop.
        def parse(said):
            m = re.fullmatch(r"(.+?) gap ?(.*?)(?: Picture: [a-z ]+\.?)?", said)
            found = [i for i in self.sentences[n]
                     if m and i[0] == m.group(1) and m.group(2) in (i[2], i[2] + ".")]
            return (said, found[0]) if found else None
        return parse

    def number_item(self, said):
        said = said.removesuffix(".")
        m = re.fullmatch(r"Figures (\S+)(, on a plate)?, noun (.+)", said)
        plate = {0, 4, 8, 9, 14}  # the standard set's plate items
        found = [i for k, i in enumerate(self.numbers)
                 if m and (i[0], i[2]) == (m.group(1), m.group(3))
                 and (k in plate) == bool(m.group(2))]
        return (said, found[0]) if found else None

    def answer_rewriting(self, item):
        """Types what follows the shown text; where the shown text itself changes, rewrites it
        whole in the box before (and checks that box reads its text whole on the way)."""
        shown, expected = item[0], item[1]
        if expected.startswith(shown):
            self.type(expected[len(shown):])
            return
        since = self.speech.mark()
        key("shift+Tab")
        self.hear(since, f"the box before reads its text whole: {shown!r}",
                  lambda s: s == shown or s == shown + ".")
        key("ctrl+a")
        self.type(expected)

    def answer_number(self, item):
        self.type(item[1])

    def exercise(self, n, came_from, parse, answer, in_place=False):
        title = f"{MENU} {n}."
        self.focus_window(came_from)
        since = self.speech.mark()
        key(f"alt+{n}")
        if not self.focus_window(title):
            self.check(False, f"exercise {n}'s window opens")
            return title
        if in_place:
            self.switched(since, n)
        else:
            self.handed_on(since, came_from, title)
        since = self.speech.mark()
        key("alt+s")
        first = self.hear(since, f"exercise {n}: the item after Start", parse)
        if first:
            self.check(not READ_ALOUD.search(first[0]),
                       f"exercise {n}: the item said without punctuation read aloud: {first[0]!r}")
        if n == 1:
            self.char(title)
        if not first:
            return title
        since = self.speech.mark()
        answer(first[1])
        key("Return")
        # The next item is the first said once the answer is in the log. Logged with "*" (a
        # wrong answer before a switch, never followed by a right one), the item stays in the
        # draw and may come again at once; otherwise a new item follows.
        at, entry = self.speech.logged(since, first[1][1])
        if not self.check(entry is not None,
                          f"exercise {n}: a right answer and Enter: the answer logged", since):
            return title
        starred = "*;" in entry
        _, after = self.speech.find(
            at, "say", lambda s: (lambda p: p if p and (starred or p[0] != first[0]) else None)(
                parse(s)))
        self.check(after is not None, f"exercise {n}: the next item after a right answer and "
                   "Enter" + (" (logged with *, the same item may come again)" if starred else ""),
                   since)
        if after:
            print(f"  exercise {n}: {first[0]!r}, then {after[0]!r}")
            # What the rest of the run starts from: the item on show, and those solved so far
            # that count towards the set (an entry with "*" does not).
            self.on_show = (n, after, [] if starred else [first[1]])
            # Counted from the log: the box before, when the answer rewrote it, read its
            # description, the item before, which may be the same item.
            self.speech.settle(at)
            times = sum(s.removesuffix(".") == after[0].removesuffix(".")
                        for s in self.speech.said(at))
            self.check(times == 1, f"exercise {n}: the next item said once"
                       + ("" if times == 1 else f", not {times} times"), since)
            # The sentence window empties its gap after a wrong answer.
            self.wrong(n, title, "" if n in (4, 5, 6) else "qqq")
            if n == 4:
                self.read_only_once(n, "Rest of the sentence", after[1][2], 1)
            if n == 7:
                self.read_only_once(n, "Noun", after[1][2], 2)
        return title

    def read_only_once(self, n, name, text, tabs):
        """Tab by Tab from the answer box to the read-only box named name, which shows text:
        its name said, then its text once; then back to the answer box."""
        since = self.speech.mark()
        key(*["Tab"] * tabs)
        if self.hear(since, f"exercise {n}: the {name} box reached by Tab",
                     lambda s: s == f"{name} read only text."):
            self.speech.settle(since)
            times = sum(1 for s in self.speech.said(since)
                        if s.strip().removesuffix(".") == text.strip().removesuffix("."))
            self.check(times == 1, f"exercise {n}: the {name} box says {text!r} once, "
                       f"not {times} times", since)
        key(*["shift+Tab"] * tabs)
        self.speech.settle(since)

    def switched(self, since, n):
        """A switch in place says the exercise now on show and that Start begins it."""
        self.hear(since, f"switched in place to exercise {n}: heard",
                  lambda s: f"Exercise {n} on show" in s and "Press Start" in s)
        self.speech.settle(since)
        said = self.speech.said(since)
        self.check(not any("Start&" in s for s in said),
                   f"switched in place to exercise {n}: Start's name said without its \"&\"",
                   since)

    def switch(self, title, n):
        """Alt+n in the window titled title, which shows exercise n in place."""
        self.focus_window(title)
        since = self.speech.mark()
        key(f"alt+{n}")
        self.switched(since, n)
        return f"{MENU} {n}."

    # How to and About from the main menu: the menu items and the box's title said without the
    # dots and dashes they show; About's text said as it opens, More information by Tab and
    # Enter.
    def about(self):
        self.focus_window(MENU)
        since = self.speech.mark()
        key("alt+h")
        self.speech.find(since, "focus", lambda role: role.startswith("menu"), 10)
        key("h")
        title = "alert Pelko! 3. lecke: How to"
        said = self.hear(since, "How to: its box's title said",
                         lambda s: s if s.startswith("alert") and "How to" in s else None)
        self.check(said in (title, title + "."),
                   f"How to: its box's title said as a plain name: {said!r}")
        key("Return")
        self.speech.settle(since)
        spoken = self.speech.spoken(since)
        self.check(spoken and not any(re.search(r"\bdot dot\b|---|\bdash dash\b", s)
                                      for s in spoken),
                   "the Help menu and How to said without dots and dashes read out: "
                   + repr([s for s in spoken if "How to" in s or "About" in s]), since)
        self.focus_window(MENU)
        since = self.speech.mark()
        key("alt+h")
        # A, once the Help menu is open: Orca presents its first item.
        self.speech.find(since, "focus", lambda role: role.startswith("menu"), 10)
        key("a")
        self.hear(since, "About: its text said as it opens",
                  lambda s: "Hungarian as a foreign language" in s and "OK" in s)
        since = self.speech.mark()
        key("Tab")
        self.hear(since, "About: Tab reaches More information", lambda s: "More information" in s)
        since = self.speech.mark()
        key("Return")
        self.hear(since, "About: Enter on More information opens its text",
                  lambda s: "drill program for learners of Hungarian" in s)
        key("Return")  # the information box closed
        self.focus_window(SPLASH)
        since = self.speech.mark()
        key("Escape")  # closes About, as OK does
        self.focus_window(MENU)
        self.handed_on(since, SPLASH, MENU)

    def wrong(self, n, title, kept):
        since = self.speech.mark()
        self.type("qqq")
        key("Return")
        button = self.speech.wait(since, lambda s: s == "OK push button.")
        said = self.speech.said(since)
        self.check(button and said.count(WRONG) == 1,
                   f"exercise {n}: a wrong answer's message said once", since)
        since = self.speech.mark()
        key("Return")
        self.focus_window(title)
        if kept:
            self.hear(since, f"exercise {n}: back in the box, its text read whole",
                      lambda s: s in (kept, kept + "."))

    def reach_solution(self):
        """Solution in the suffix window, as a learner finds it: Alt+O is also Close's and the
        Options menu's, and each press moves on among them, a button reached so only focused.
        Pressed until Orca names Solution; a menu opened on the way is closed. True once there."""
        for _ in range(4):
            since = self.speech.mark()
            key("alt+o")
            _, what = self.speech.find(since, "say", lambda s: s if "push button" in s or
                                       s.endswith("menu.") else None, 8)
            if what and what.startswith("Solution"):
                return True
            if what and what.endswith("menu."):
                key("Escape")
                self.speech.settle(since, quiet=0.4)
        return False

    def solution_and_end(self, n, title, parse):
        """Solution, then the rest of the set, from the item exercise(n) left on show."""
        if self.on_show is None or self.on_show[0] != n:
            return
        self.solution(n, title, parse)
        self.end_of_set(n, title, parse, self.answer_rewriting)
        self.on_show = None

    def back_to_suffix_box(self, n):
        """Shift+Tab from Solution, by Close and Next, until Orca names the suffix box."""
        for _ in range(4):
            mark = self.speech.mark()
            key("shift+Tab")
            if self.speech.wait(mark, lambda s: s if s == "Suffix text." or
                                s.endswith("push button.") else None, 4) == "Suffix text.":
                return
        self.check(False, f"exercise {n}: Shift+Tab from Solution reaches the suffix box")

    # Solution by its access key on the item on show: the box says the answer once, and once it
    # is closed the learner hears where the focus is.
    def solution(self, n, title, parse):
        item = self.on_show[1][1]
        text = SOLUTION + item[1]
        since = self.speech.mark()
        if n <= 3:
            if not self.check(self.reach_solution(),
                              f"exercise {n}: Alt+O, pressed again, reaches Solution", since):
                return
            since = self.speech.mark()
            key("space")
        else:
            key("alt+u")
        button = self.speech.wait(since, lambda s: s == "OK push button.")
        said = self.speech.said(since)
        box = [at for at, s in enumerate(said) if s in (text, text + ".")]
        if self.check(button and len(box) == 1,
                      f"exercise {n}: Solution's box says {text!r} once", since):
            print(f"  exercise {n}: {said[box[0] - 1:box[0] + 2]!r}")
        since = self.speech.mark()
        key("Return")
        self.focus_window(title)
        if n <= 3:
            # The focus stays where the learner had taken it: on Solution.
            back = "Solution push button."
            on = self.hear(since, f"exercise {n}: after Solution, back on Solution",
                           lambda s: s == back)
            self.speech.settle(since)
            self.check(self.speech.said(since).count(back) == 1,
                       f"exercise {n}: after Solution, Solution said once", since)
            # Back to the suffix box, which still holds the wrong answer before.
            if on:
                self.back_to_suffix_box(n)
            key("ctrl+a", "BackSpace")
            return
        # The focus goes to the gap, which says the item again: the same item, once.
        self.hear(since, f"exercise {n}: after Solution, back in the gap",
                  lambda s: s == "Missing ending text.")
        self.speech.settle(since)
        times = sum(1 for s in self.speech.said(since) if (parse(s) or (None, None))[1] == item)
        self.check(times == 1, f"exercise {n}: after Solution, the item on show said once"
                   + ("" if times == 1 else f", not {times} times"), since)

    # The rest of the standard set answered right, each item as Orca says it, up to the
    # completion message; once it is closed, the learner is on Restart.
    def end_of_set(self, n, title, parse, answer):
        standard = self.suffix[n] if n <= 3 else self.sentences[n]
        _, (_, current), counted = self.on_show
        at = None
        for _ in range(3 * len(standard)):
            since = self.speech.mark()
            answer(current)
            key("Return")
            at, entry = self.speech.logged(since, current[1])
            if entry is None:
                self.check(False, f"exercise {n}: {current[1]!r} answered right: logged", since)
                return
            if "*;" not in entry:
                counted.append(current)
            if len(counted) >= len(standard):
                break
            _, found = self.speech.find(at, "say", lambda s: ("done",) if s == DONE else (
                lambda p: ("item", p[1]) if p else None)(parse(s)))
            if found is None:
                self.check(False, f"exercise {n}: the next item after {len(counted)} of "
                           f"{len(standard)} solved", since)
                return
            if found[0] == "done":  # too early: the count below says so
                break
            current = found[1]
        self.check(sorted(counted) == sorted(standard),
                   f"exercise {n}: every item of the standard set drawn and solved once "
                   f"({len(counted)} of {len(standard)})")
        button = self.speech.wait(at, lambda s: s == "OK push button.")
        said = self.speech.said(at)
        if self.check(button and said.count(DONE) == 1,
                      f"exercise {n}: the end of the set: the completion message said once", at):
            done = said.index(DONE)
            print(f"  exercise {n}: {said[done - 1:done + 2]!r}")
            self.check(not any(parse(s) for s in said[:done]),
                       f"exercise {n}: no item said after the last one", at)
        if not button:
            return
        since = self.speech.mark()
        key("Return")
        self.focus_window(title)
        restart = "Restart push button."
        self.hear(since, f"exercise {n}: the completion closed, the learner is on Restart",
                  lambda s: s == restart)
        self.speech.settle(since)
        said = self.speech.said(since)
        self.check(said.count(restart) == 1 and not any(parse(s) for s in said),
                   f"exercise {n}: after completion, Restart said once and no item", since)

    def char(self, title):
        words = "á: apostrophe key, é: semicolon key, í: grave accent key"
        since = self.speech.mark()
        key("alt+c")
        self.hear(since, "Char says the chart in words", lambda s: words in s)
        key("alt+c")  # the chart hidden again
        self.focus_window(title)

    # Exercise 8: the chooser, then every gap for "te".
    def verbs(self, came_from):
        title = f"{MENU}  8."
        self.focus_window(came_from)
        self.speech.settle(self.speech.mark(), quiet=0.5)
        since = self.speech.mark()
        pressed = time.time()
        key("alt+8")
        if not self.focus_window(title):
            self.check(False, "exercise 8's window opens")
            return
        self.opened_in_time(since, pressed, title)
        self.handed_on(since, came_from, title)
        since = self.speech.mark()
        key("Tab")
        said = self.hear(since, "the chooser named Person",
                         lambda s: s if "Person" in s and "combo box" in s else None)
        since = self.speech.mark()
        key("Down")
        self.hear(since, "Down in the chooser gives Albert", lambda s: "Albert" in s)
        # The fixed pieces of the text are no tab stops: Tab from the chooser goes on to the
        # window's buttons, and back.
        since = self.speech.mark()
        key("Tab")
        said = self.hear(since, "exercise 8: Tab from the chooser reaches a button",
                         lambda s: s if s.endswith(("push button.", "text.")) else None)
        self.check(said and said.endswith("push button."),
                   f"exercise 8: Tab from the chooser passes the pieces of the text: {said!r}")
        since = self.speech.mark()
        key("shift+Tab")
        self.hear(since, "exercise 8: Shift+Tab back to the chooser",
                  lambda s: s if "Person" in s else None)
        since = self.speech.mark()
        key("Down", "Down")
        # Start once te is heard, as a listening learner chooses: Qt's bridge holds each key until
        # the screen reader has answered for it, but acts on an access key at once, so on a busy
        # machine Alt+S overtook the second Down and the run started for én.
        self.hear(since, "Down, Down in the chooser gives te", lambda s: s.rstrip(".") == "te")
        since = self.speech.mark()
        key("alt+s")
        for gap in range(10):
            name = f"Gap {gap + 1} text."
            if not self.hear(since, f"exercise 8: gap {gap + 1} focused", lambda s: s == name):
                return
            self.speech.settle(since)
            said = self.speech.said(since)
            sentences = [s for s in said[said.index(name):]
                         if s.startswith("Person: te.") and re.search(r"\bgap\b(?! \d)", s)]
            self.check(len(sentences) == 1,
                       f"exercise 8: gap {gap + 1}'s sentence for te said once", since)
            if sentences:
                print(f"  gap {gap + 1}: {sentences[0]!r}")
            form = self.forms_te[gap]
            if "é" in form and self.echo_by_character:
                # Echoed by the letter the key typed, not by the key's own name. Orca echoes a
                # letter inserted only while it is the last key it has seen: the key is pressed
                # once Orca has caught up with the letters before it, as a learner's pause would.
                at = form.index("é")
                since = self.speech.mark()
                self.type(form[:at])
                self.speech.settle(since, quiet=0.5)
                since = self.speech.mark()
                self.type("é")
                if self.hear(since, f"exercise 8: typing {form!r} echoes é", lambda s: s == "é"):
                    self.speech.settle(since, quiet=0.5)
                    times = self.speech.said(since).count("é")
                    self.check(times == 1, f"exercise 8: é said once, not {times} times", since)
                self.type(form[at + 1:])
            else:
                since = self.speech.mark()
                self.type(form)
            key("Return")
        # The last gap filled ends the exercise: the box said, then closed, as a learner would.
        self.hear(since, "exercise 8: the end of the exercise said", lambda s: s == DONE)
        key("Return")
        self.speech.settle(since)

    def opened_in_time(self, since, pressed, title):
        """The window titled title, opened by a key pressed at time pressed (after mark since):
        its title, then its focused control, said within half a second (on a machine at rest),
        and Orca told no more than a window's worth of events before the window's activation.
        Each event told is one Orca works through, and asks the program about, before it gets to
        the title."""
        limit = 0.5 * SLACK
        key_at = since
        said = {}
        for what, text in (("title", f"{spoken_title(title)} frame."),
                           ("focused Start", "Start push button.")):
            at, _ = self.speech.find(since, "say", lambda s, text=text: s == text, 10)
            if not self.check(at is not None, f"exercise 8: its {what} said as it opens", since):
                return
            said[what] = self.speech.stamps[at] - pressed
            since = at
        print(f"  exercise 8: the title said {said['title']:.2f} s after Alt+8, Start "
              f"{said['focused Start']:.2f} s")
        for what, took in said.items():
            self.check(took <= limit, f"exercise 8: its {what} said {took:.2f} s after Alt+8 "
                       f"(at most {limit:.2f} s)")
        records = self.speech.records
        activated = next((at for at in range(key_at, len(records)) if records[at][0] == "log"
                          and (m := ACTIVATED.match(records[at][1]))
                          and m.group(1) == spoken_title(title)),
                         None)
        if self.check(activated is not None, "exercise 8: its window's activation told"):
            told = sum(1 for kind, text in records[key_at:activated]
                       if kind == "log" and FROM_PROGRAM.match(text))
            print(f"  exercise 8: {told} events told between Alt+8 and the activation")
            self.check(told <= 20, f"exercise 8: {told} events told between Alt+8 and the "
                       "window's activation (at most 20)")

    # Alt+letter pressed fast, a few ms between Alt and the letter, and Alt let go first, as
    # xdotool's own chords and quick hands do: the access key works and the focus never lands in
    # the menu bar. Alt+C shows and hides the key chart, which Orca announces each time.
    def quick_access_keys(self, title):
        since = self.speech.mark()
        self.focus_window(title)
        for press in range(20):
            mark = self.speech.mark()
            subprocess.run(["xdotool", "keydown", "alt", "sleep", "0.005", "keydown", "c",
                            "keyup", "alt", "keyup", "c"], check=True)
            if press % 2 == 0:  # the chart shown
                self.speech.wait(mark, lambda s: s.startswith("notification Key chart"), 2)
            else:
                time.sleep(0.15)
        self.speech.settle(since)
        menus = [text for kind, text in self.speech.records[since:]
                 if kind == "focus" and text.startswith("menu")]
        self.check(not menus, "twenty quick Alt+letter presses never leave the focus in the menu "
                   f"bar (it went there {len(menus)} times)")
        if menus:
            key("Escape", "Escape")
        # Alt pressed and released alone still opens the menu bar, and Escape leaves it.
        self.focus_window(title)
        since = self.speech.mark()
        key("alt")
        found = self.speech.wait(since, lambda s: any(
            kind == "focus" and text.startswith("menu")
            for kind, text in self.speech.records[since:]), seconds=4)
        self.check(found, "Alt alone puts the focus in the menu bar", since)
        key("Escape")

    # On Top, from the Options menu by keyboard: its state said whether on or off. The window
    # opens on top; Enter turns it off, and on again as it was.
    def on_top(self, title):
        for on in (True, False):
            self.focus_window(title)
            since = self.speech.mark()
            key("alt+o")
            said = self.speech.wait(since, lambda s: s if re.search(r"\bOnTop\b", s) else None,
                                    10)
            state = "checked" if on else "not checked"
            heard = said and re.search(r"\b(not )?checked\b", said)
            self.check(heard and heard.group(0) == state,
                       f"On Top {'on' if on else 'off'}: the menu item says {state!r}", since)
            if said:
                print(f"  On Top {'on' if on else 'off'}: {said!r}")
            since = self.speech.mark()
            key("Return")
            # The menu closed: Orca is back in the window.
            self.speech.find(since, "focus", lambda role: not role.startswith(("menu", "check")),
                             10)
            self.speech.settle(since)

    # Orca's Where Am I (keypad Enter) in exercise 1's answer box, the item on show and the box
    # empty: Orca says where the learner is, and the program takes no Enter from it (an empty
    # answer would be wrong).
    def where_am_i(self):
        title = f"{MENU} 1."
        self.focus_window(MENU)
        key("alt+1")
        if not self.focus_window(title):
            self.check(False, "exercise 1's window opens")
            return
        since = self.speech.mark()
        key("alt+s")
        self.hear(since, "exercise 1: the item after Start", self.suffix_item(1))
        self.speech.settle(since)
        since = self.speech.mark()
        key("KP_Enter")
        self.hear(since, "Where Am I: Orca says the box the learner is in",
                  lambda s: s.startswith("Suffix"))
        # Taken for Enter, the empty answer opens the wrong answer's box, said or not.
        box = window_id("Vorsel! ---  3. Lecke: 1", 1.5 * SLACK)
        said = self.speech.said(since)
        self.check(not box and WRONG not in said,
                   "Where Am I: keypad Enter not taken for the learner's Enter", since)
        if box:
            key("Return")

    # Orca started (or restarted) while the program ran: the window on show is heard.
    def late_start(self):
        # As Orca comes up, with no key pressed: the window the learner is in (from the newest
        # start of Orca in its log on).
        self.speech.poll()
        started = max(at for at, (kind, text) in enumerate(self.speech.records)
                      if kind == "log" and text.startswith(LAUNCH))
        self.hear(started, "started before Orca: the window on show said as Orca comes up",
                  lambda s: s.startswith(spoken_title(MENU)) and s.endswith(" frame."), 10)
        # Tab in that window: the control it reaches is said.
        since = self.speech.mark()
        key("Tab", "Tab")
        self.hear(since, "started before Orca: Tab heard in the window on show",
                  lambda s: re.search(r"(push button|combo box|text)\.$", s), 10)

    def run(self):
        if self.order == "orca-restarted":
            self.late_start()
            return not self.failures
        if self.order == "program-first":
            # Echo by character on, key echo off: the item, the next and a wrong answer's
            # message are heard the same, and a mapped key's letter is said once.
            self.late_start()
            title = self.exercise(3, MENU, self.suffix_item(3), self.answer_rewriting)
            title = self.exercise(5, title, self.sentence_item(5), self.answer_rewriting)
            self.on_top(title)
            self.verbs(title)
            return not self.failures
        self.start()
        if self.order == "slow-bus":
            return not self.failures
        if self.order == "no-session-bus":
            self.where_am_i()
            return not self.failures
        self.about()
        title = self.exercise(1, MENU, self.suffix_item(1), self.answer_rewriting)
        title = self.exercise(2, title, self.suffix_item(2), self.answer_rewriting, True)
        self.solution_and_end(2, title, self.suffix_item(2))
        title = self.switch(title, 1)
        title = self.exercise(3, title, self.suffix_item(3), self.answer_rewriting, True)
        self.solution_and_end(3, title, self.suffix_item(3))
        title = self.exercise(4, title, self.sentence_item(4), self.answer_rewriting)
        title = self.exercise(5, title, self.sentence_item(5), self.answer_rewriting, True)
        self.solution_and_end(5, title, self.sentence_item(5))
        title = self.exercise(6, title, self.sentence_item(6), self.answer_rewriting, True)
        self.solution_and_end(6, title, self.sentence_item(6))
        title = self.switch(title, 4)
        title = self.exercise(7, title, self.number_item, self.answer_number)
        self.quick_access_keys(title)
        self.on_top(title)
        self.verbs(title)
        return not self.failures


def main():
    if len(sys.argv) not in (3, 4):
        print(__doc__, file=sys.stderr)
        return 2
    learner = Learner(*sys.argv[1:])
    ok = learner.run()
    if not ok:
        print(f"{len(learner.failures)} checks failed", file=sys.stderr)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
