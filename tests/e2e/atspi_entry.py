"""Finds the answer box of a window of the running program over AT-SPI, as a screen reader does.

  atspi_entry.py locate TITLE   prints "focused" if the window's focused control is an editable
                                text, else "X Y W H" (screen pixels) of its only editable text
  atspi_entry.py text TITLE     prints the text of the window's focused editable text

Exits 1 with a reason on stderr when the window or the box cannot be found within a few seconds
(the accessibility tree follows the widgets with a short delay).
"""
import os
import re
import sys
import time

import pyatspi


def spoken_title(title):
    """A window's title as its accessible name says it: no ellipsis at its end, no run of dashes
    between blanks, each run of blanks as one and none at the ends."""
    title = re.sub(r"(\.\.\.|\u2026)\s*$", "", title)
    title = re.sub(r"(^|\s)-{2,}(?=\s|$)", " ", title)
    return " ".join(title.split())


def find_window(title):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is None:
            continue
        for window in app:
            if window is not None and window.name == spoken_title(title):
                return window
    return None


def editable_texts(window):
    def is_box(acc):
        if acc is None:
            return False
        states = acc.getState()
        return (states.contains(pyatspi.STATE_EDITABLE)
                and states.contains(pyatspi.STATE_SHOWING)
                and states.contains(pyatspi.STATE_ENABLED)
                and "Text" in pyatspi.utils.listInterfaces(acc))
    return pyatspi.findAllDescendants(window, is_box)


def focused(boxes):
    for box in boxes:
        if box.getState().contains(pyatspi.STATE_FOCUSED):
            return box
    return None


def attempt(command, title):
    window = find_window(title)
    if window is None:
        return None, f"no accessible window titled {title!r}"
    boxes = editable_texts(window)
    box = focused(boxes)
    if command == "text":
        if box is None:
            return None, "no editable text has the focus"
        text = box.queryText()
        return text.getText(0, text.characterCount), None
    if box is not None:
        return "focused", None
    if len(boxes) != 1:
        names = [b.name for b in boxes]
        return None, f"expected one editable text, found {len(boxes)}: {names}"
    ext = boxes[0].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return f"{ext.x} {ext.y} {ext.width} {ext.height}", None


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("locate", "text"):
        print(__doc__, file=sys.stderr)
        return 2
    command, title = sys.argv[1], sys.argv[2]
    # Stretched on a busy machine as the scripts' own waits are (tests/e2e/lib.sh).
    deadline = time.monotonic() + 5 * int(os.environ.get("E2E_SLACK", "1"))
    while True:
        try:
            result, why = attempt(command, title)
        except Exception as e:  # the tree can change under the walk; try again
            result, why = None, f"{type(e).__name__}: {e}"
        if result is not None:
            print(result)
            return 0
        if time.monotonic() > deadline:
            print(why, file=sys.stderr)
            return 1
        time.sleep(0.1)


if __name__ == "__main__":
    sys.exit(main())
