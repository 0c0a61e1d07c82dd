#!/usr/bin/env python3
"""A random learner at a real X display: keys (Alt+digit often followed at once by Enter),
typed text, clicks anywhere in the program's windows and Alt+F4, from a seeded generator.

Usage: monkey.py PROGRAM LOG. The display and window manager are already up. The program is
started again whenever it ends with status 0 (End, or its last window closed). The run fails on
any other exit status, a sanitizer report, a program that spins or stops answering, and a broken
promise: two exercise windows, an exercise window beside the main menu, a process with no window.
E2E_MONKEY_SEED and E2E_MONKEY_SECONDS choose the run; a failing seed reproduces its start.
"""
import os
import random
import re
import subprocess
import sys
import time

SPLASH = "  About Pelko!"
MENU = "  Pelko!  ---  3. lecke:"
BACKGROUND = "   P E L K O  !"
SANITIZER = re.compile(r"ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:")

KEYS = (list("abcdefghijklmnopqrstuvwxyz0123456789")
        + ["apostrophe", "semicolon", "grave", "equal", "bracketleft", "bracketright", "minus",
           "backslash", "quotedbl", "colon", "asciitilde", "plus", "parenright", "braceleft",
           "braceright", "underscore", "bar", "space", "period", "comma", "question",
           "Return", "Return", "Return", "Tab", "shift+Tab", "Escape", "BackSpace", "Up", "Down"])
ACCESS = list("sonpcrueathoxbig")
WORDS = ["xq", "ban", "ben", "on", "en", ";n", "'t", "hazban", "egy", "ketto", "Albert", "  ",
         "[", "-t", "ot", "a h'rmas"]


RECENT = []  # the last actions, for the report of a failure


def fail(what, log_path):
    print(f"FAIL: {what}", file=sys.stderr)
    print("after: " + "; ".join(RECENT), file=sys.stderr)
    try:
        with open(log_path, errors="replace") as log:
            tail = log.readlines()[-40:]
        if tail:
            print("--- program output (last 40 lines):", file=sys.stderr)
            sys.stderr.writelines(tail)
    except OSError:
        pass
    sys.exit(1)


def run(*args):
    try:
        return subprocess.run(args, capture_output=True, text=True, timeout=20).stdout
    except (subprocess.TimeoutExpired, FileNotFoundError):  # gdb, for one, may not be there
        return ""


def xdo(*args):
    return run("xdotool", *args)


class Program:
    def __init__(self, path, log_path):
        self.path = path
        self.log_path = log_path
        self.log = open(log_path, "ab")
        self.proc = None
        self.runs = 0
        self.cpu = []  # (wall, cpu seconds) samples

    def start(self):
        self.proc = subprocess.Popen([self.path], stdout=self.log, stderr=self.log,
                                     stdin=subprocess.DEVNULL)
        self.runs += 1
        self.cpu = []
        # Acting starts with the first window: on a busy machine the start may take a while.
        deadline = time.monotonic() + 30
        while not self.windows():
            if not self.alive() or time.monotonic() > deadline:
                fail("no window after the start", self.log_path)
            time.sleep(0.05)

    def alive(self):
        return self.proc.poll() is None

    def cpu_seconds(self):
        try:
            with open(f"/proc/{self.proc.pid}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
            return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
        except (OSError, IndexError, ValueError):
            return None

    def windows(self):
        """The program's visible windows as (id, kind, title)."""
        found = []
        ids = xdo("search", "--all", "--onlyvisible", "--pid", str(self.proc.pid),
                  "--name", ".").split()
        for wid in ids:
            title = xdo("getwindowname", wid).rstrip("\n")
            dialog = "DIALOG" in run("xprop", "-id", wid, "_NET_WM_WINDOW_TYPE")
            if dialog:
                kind = "box"
            elif title == SPLASH:
                kind = "splash"
            elif title == MENU:
                kind = "menu"
            elif title == BACKGROUND:
                kind = "background"
            else:
                kind = "exercise"
            found.append((wid, kind, title))
        return found


def activate(wid):
    # Not --sync: a window behind a modal box never becomes active (the box takes the focus
    # back), and xdotool would wait for it for 15 s.
    xdo("windowactivate", wid)
    time.sleep(0.05)


def broken(windows):
    kinds = [kind for _, kind, _ in windows]
    if kinds.count("exercise") > 1:
        return "two exercise windows: " + repr([t for _, k, t in windows if k == "exercise"])
    if "exercise" in kinds and "menu" in kinds:
        return "an exercise window beside the main menu"
    if not windows:
        return "a process with no window"
    return None


def check(program):
    """Fails on a broken promise that lasts (windows map and unmap in separate steps)."""
    text = open(program.log_path, errors="replace").read()
    if SANITIZER.search(text):
        fail("sanitizer report", program.log_path)
    if not program.alive():
        return
    problem = broken(program.windows())
    deadline = time.monotonic() + 3
    while problem and time.monotonic() < deadline and program.alive():
        time.sleep(0.2)
        problem = broken(program.windows())
    if problem and program.alive():
        hidden = xdo("search", "--all", "--pid", str(program.proc.pid), "--name", ".").split()
        names = [xdo("getwindowname", w).strip() for w in hidden]
        fail(f"{problem}; its windows, shown or not: {names}", program.log_path)
    now = time.monotonic()
    cpu = program.cpu_seconds()
    if cpu is not None:
        program.cpu.append((now, cpu))
        program.cpu = [(t, c) for t, c in program.cpu if now - t <= 10]
        first_t, first_c = program.cpu[0]
        if now - first_t >= 8 and cpu - first_c >= 0.9 * (now - first_t):
            fail("the program spins: %.1f s of CPU in %.1f s" % (cpu - first_c, now - first_t),
                 program.log_path)


def act(rng, program):
    windows = program.windows()
    kind = rng.randrange(100)
    if windows and rng.randrange(100) < 15:
        activate(rng.choice(windows)[0])
    if kind < 30:
        key = rng.choice(KEYS)
        xdo("key", "--delay", "10", key)
        return "key " + key
    if kind < 45:
        # Alt+digit and at once Enter; often a wrong answer typed first, so that the Enter
        # would show a box.
        digit = str(rng.randint(1, 8))
        if rng.randrange(2):
            xdo("type", "--delay", "5", "--", rng.choice(WORDS))
        xdo("key", "--delay", str(rng.choice([0, 0, 5, 30, 90])), "alt+" + digit, "Return")
        return f"alt+{digit} Return"
    if kind < 53:
        key = "alt+" + rng.choice(ACCESS)
        xdo("key", key)
        return key
    if kind < 58:
        xdo("key", "alt+F4")
        return "alt+F4"
    if kind < 88 and windows:
        # Mostly the windows in front; the background fills the screen.
        front = [w for w in windows if w[1] != "background"]
        wid, what, _ = rng.choice(front if front and rng.randrange(100) < 85 else windows)
        geometry = dict(line.split("=", 1) for line in
                        xdo("getwindowgeometry", "--shell", wid).split() if "=" in line)
        try:
            x, y = int(geometry["X"]), int(geometry["Y"])
            w, h = int(geometry["WIDTH"]), int(geometry["HEIGHT"])
        except (KeyError, ValueError):
            return "click (window gone)"
        if what == "splash" and rng.randrange(100) < 40:
            px, py = x + 332, y + 196  # the information picture
        else:
            px, py = x + rng.randrange(max(w, 1)), y + rng.randrange(max(h, 1))
        xdo("mousemove", str(px), str(py), "click", "1")
        return f"click {what} at {px - x},{py - y}"
    if kind < 96:
        text = rng.choice(WORDS)
        xdo("type", "--delay", "10", "--", text)
        return "type " + text
    pause = rng.uniform(0.1, 0.9)
    time.sleep(pause)  # the splash's and the pictures' timers fall due
    return "wait %.1f s" % pause


def close_all(program):
    """Closes every window as a learner would; the program must then end with status 0."""
    lonely_since = None
    deadline = time.monotonic() + 60
    while program.alive() and time.monotonic() < deadline:
        windows = program.windows()
        if not windows:
            lonely_since = lonely_since or time.monotonic()
            if time.monotonic() - lonely_since > 3:
                fail("a process with no window", program.log_path)
            time.sleep(0.1)
            continue
        lonely_since = None
        order = {"box": 0, "splash": 1, "exercise": 2, "menu": 3, "background": 4}
        wid, kind, _ = min(windows, key=lambda w: order[w[1]])
        activate(wid)
        if kind == "box":
            xdo("key", "Return")
        elif kind == "splash":
            xdo("key", "alt+o")
            time.sleep(0.3)
        else:
            xdo("key", "alt+F4")
        time.sleep(0.15)
    try:
        status = program.proc.wait(timeout=10)
    except subprocess.TimeoutExpired:
        left = [(kind, title) for _, kind, title in program.windows()]
        before = program.cpu_seconds() or 0
        time.sleep(2)
        spin = (program.cpu_seconds() or 0) - before
        stacks = run("gdb", "-p", str(program.proc.pid), "-batch", "-ex", "thread apply all bt 30")
        fail(f"the program did not end once its windows were closed; left: {left}; "
             f"CPU {spin:.1f} s in the last 2 s\n{stacks[-6000:]}", program.log_path)
    if status != 0:
        fail(f"exit status {status}", program.log_path)


def main():
    path, log_path = sys.argv[1], sys.argv[2]
    seed = int(os.environ.get("E2E_MONKEY_SEED", "20261222"))
    seconds = float(os.environ.get("E2E_MONKEY_SECONDS", "60"))
    rng = random.Random(seed)
    program = Program(path, log_path)
    program.start()
    end = time.monotonic() + seconds
    actions = 0
    while time.monotonic() < end:
        if not program.alive():
            status = program.proc.wait()
            if status != 0:
                fail(f"exit status {status}", log_path)
            program.start()
        t0 = time.monotonic()
        if rng.randrange(150) == 0:
            # Now and then the learner closes everything: the program must end with status 0.
            RECENT.append("close every window")
            close_all(program)
            program.start()
            continue
        RECENT.append(act(rng, program))
        del RECENT[:-10]
        t1 = time.monotonic()
        actions += 1
        check(program)
        if os.environ.get("E2E_MONKEY_TRACE"):
            print("%-40s act %.3f check %.3f" % (RECENT[-1], t1 - t0, time.monotonic() - t1))
    close_all(program)
    check(program)
    print(f"e2e monkey: seed {seed}, {actions} actions, {program.runs} program runs, "
          f"{seconds:.0f} s")


if __name__ == "__main__":
    main()
