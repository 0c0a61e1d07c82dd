#!/usr/bin/env python3
"""Prints, as JSON, what a learner of the browser test knows: the item tables of the exercises
it drills and the key map, read from the sources as the desktop learners read them.

    tables.py SOURCE_DIR
"""
import json
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "scripts", "windows"))
from learner import items  # noqa: E402


def key_map(source):
    """Hungarian letter -> the character of the English key that types it."""
    text = open(os.path.join(source, "frame/mapkey.cpp"), encoding="utf-8").read()
    pairs = re.findall(r"\{u'((?:\\.|[^'])+)', u'(.)', \"", text)
    return {letter: key.encode().decode("unicode_escape") for key, letter in pairs}


def forms_te(source):
    text = open(os.path.join(source, "exercises/verbs/verbforms.cpp"), encoding="utf-8").read()
    return re.findall(r'"([^"]*)"', re.search(r"kFormsTe\{(.*?)\}", text, re.S).group(1))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    source = sys.argv[1]
    # The standard sets the exercises open with: the first rows of each table.
    json.dump({
        "suffix": items(source, "exercises/suffix/suffixitems.cpp", 2)[:18],
        "sentences": items(source, "exercises/sentence/sentenceitems.cpp", 3)[:12],
        "numbers": items(source, "exercises/numbers/numberitems.cpp", 3)[:16],
        "formsTe": forms_te(source),
        "keyMap": key_map(source),
    }, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
