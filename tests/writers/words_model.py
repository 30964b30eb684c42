"""The drawing of every new word (every_word.c) against the independent model of the groups and
the renderings (tests/support/drawing_model.py): the program's calls, read from its source,
made on the model, give the bytes the program writes, on both faces.

Usage: script_test.py words_model.py -- EVERY_WORD EVERY_WORD_ON_HANDLE [EMULATOR...]
"""

import ast
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
import drawing_model  # noqa: E402
import script_test  # noqa: E402

GLOBAL, HANDLE, *EMULATOR = script_test.arguments()
# The names that every_word.c passes beside literals.
NAMES = {"NULL": None, "kZigDot": [3, -1.5, 0, -1.5]}


def calls():
    """The procedure calls of every_word.c's main, in order, but DXFOPEN."""
    with open(os.path.join(HERE, "every_word.c"), encoding="ascii") as source:
        text = source.read()
    found = []
    # every call is one line, so that none is passed over
    assert len(re.findall(r"^\s*DXF\w+\(", text, re.M)) == \
        len(re.findall(r"^\s*DXF\w+\(.*\);(\s*/\*.*\*/)?$", text, re.M))
    for name, arguments in re.findall(r"^\s*(DXF\w+)\((.*)\);", text, re.M):
        if name == "DXFOPEN":
            continue
        values = [NAMES[a.strip()] if a.strip() in NAMES else ast.literal_eval(a.strip())
                  for a in re.findall(r'"(?:[^"\\]|\\.)*"|[^,]+', arguments)]
        found.append((name, values))
    return found


def method(model, c_name):
    """The model's method of a procedure: DXFSETPEN -> set_pen, DXFADDINSERT -> insert."""
    methods = {m.replace("_", "").upper(): m for m in dir(model) if not m.startswith("_")}
    return getattr(model, methods.get(c_name[3:]) or methods[c_name[6:]])


def written(program):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "WORDS.DXF")
        subprocess.run(EMULATOR + [program, path], check=True, timeout=60)
        with open(path, "rb") as drawing:
            return drawing.read()


def test_every_word_writes_the_model_s_bytes_on_both_faces():
    model = drawing_model.Drawing()
    for name, arguments in calls():
        method(model, name)(*arguments)
    expected = model.text()
    for program in (GLOBAL, HANDLE):
        assert written(program) == expected, program
