#!/usr/bin/env python3
"""Runs the Windows build's QtTest binaries under Wine, each on a display of its own.

    wine_tests.py BUILD_DIR [NAME_REGEX]

The tests, their arguments, environment and time limits come from ctest's own list of the build,
so the run is the Linux suite's; QT_QPA_PLATFORM is set to the Windows platform plugin (a test
that picks its platform itself keeps its choice). Each binary gets a private Xvfb with openbox:
without a window manager Wine waits two seconds on every window it hides. Fails on any failed
test, a crash, or a binary that does not finish within its limit.
"""
import json
import os
import re
import shutil
import subprocess
import sys
import time

# Tests that cannot run on Windows, by name, with the reason.
LEFT_OUT = {
    "test_spelling": "runs every Hungarian word through hunspell's hu_HU, a Linux program",
}


# Under Wine the windowing system runs in the program's own thread (user32 and gdi32 are
# libraries there, where X11's work is done by the X server): creating a window or a message box
# costs that thread up to 140 ms of CPU time. The monkey's stall limit allows for it.
WINE_ENV = {"MONKEY_STALL_MS": "250"}


def wine_path(path):
    return "Z:" + path.replace("/", "\\")


def start_display():
    """A private Xvfb on a free display number, with openbox on it; returns (display, procs)."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as r:
        number = r.readline().strip()
    if not number:
        xvfb.kill()
        raise RuntimeError("Xvfb did not start")
    display = ":" + number
    wm = subprocess.Popen(["openbox", "--config-file", "/dev/null"],
                          env=dict(os.environ, DISPLAY=display),
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(0.3)
    return display, [wm, xvfb]


def stop(procs):
    for p in procs:
        p.terminate()
    for p in procs:
        try:
            p.wait(timeout=5)
        except subprocess.TimeoutExpired:
            p.kill()
            p.wait()


def run_one(wine, test, results):
    name = test["name"]
    props = {p["name"]: p["value"] for p in test.get("properties", [])}
    # The programs run a few times slower under Wine; the limits are there to catch a hang.
    limit = float(props.get("TIMEOUT", 300)) * 2
    env = dict(os.environ)
    for item in props.get("ENVIRONMENT", []):
        key, _, value = item.partition("=")
        env[key] = value
    env["QT_QPA_PLATFORM"] = "windows"
    env.update(WINE_ENV)
    result = os.path.join(results, name + ".txt")
    if os.path.exists(result):
        os.remove(result)
    exe, *args = test["command"]
    display, procs = start_display()
    env["DISPLAY"] = display
    started = time.monotonic()
    try:
        # Wine does not implement a call the Windows plugin makes for every window, and the
        # plugin says so each time: without a limit on warnings the run would lose its figures.
        proc = subprocess.run([wine, exe, *args, "-maxwarnings", "0",
                               "-o", wine_path(result) + ",txt"], env=env,
                              cwd=os.path.dirname(exe), timeout=limit,
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        verdict = None
        code = proc.returncode
    except subprocess.TimeoutExpired:
        verdict = "did not finish within %d s" % limit
        code = None
    finally:
        # Ends whatever the binary left in the prefix (a hung process, a dialog) with its display.
        subprocess.run(["wineserver", "-k"], env=env, stderr=subprocess.DEVNULL)
        stop(procs)
    seconds = time.monotonic() - started
    text = open(result, encoding="utf-8", errors="replace").read() if os.path.exists(result) else ""
    totals = re.search(r"^Totals: (\d+) passed, (\d+) failed, (\d+) skipped", text, re.M)
    if verdict is None:
        if not totals:
            verdict = "ended with status %s and no result" % code
        elif int(totals.group(2)) or code != 0:
            verdict = "%s failed (status %s)" % (totals.group(2), code)
    return verdict, seconds, text, totals


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    build = os.path.abspath(sys.argv[1])
    pattern = re.compile(sys.argv[2] if len(sys.argv) == 3 else "")
    wine = shutil.which("wine64") or "/usr/lib/wine/wine64"
    listing = subprocess.run(["ctest", "--show-only=json-v1"], cwd=build, check=True,
                             capture_output=True, text=True).stdout
    tests = [t for t in json.loads(listing)["tests"] if pattern.search(t["name"])]
    failures = []
    # The results stay in the build for a look at a failure.
    results = os.path.join(build, "wine-results")
    os.makedirs(results, exist_ok=True)
    for test in tests:
        name = test["name"]
        if name in LEFT_OUT:
            print("%-24s left out: %s" % (name, LEFT_OUT[name]), flush=True)
            continue
        verdict, seconds, text, totals = run_one(wine, test, results)
        summary = totals.group(0) if totals else ""
        print("%-24s %-6s %6.1f s  %s" % (name, "FAIL" if verdict else "ok", seconds,
                                          verdict or summary), flush=True)
        if verdict:
            failures.append(name)
            for line in text.splitlines():
                if line.startswith(("FAIL!", "   Loc:", "QFATAL", "QWARN")) or \
                        line.startswith("   Actual") or line.startswith("   Expected"):
                    print("    " + line)
    if failures:
        print("Failed under Wine: " + " ".join(failures))
        return 1
    print("All %d test runs passed under Wine (%d left out)." %
          (len([t for t in tests if t["name"] not in LEFT_OUT]),
           len([t for t in tests if t["name"] in LEFT_OUT])))
    return 0


if __name__ == "__main__":
    sys.exit(main())
