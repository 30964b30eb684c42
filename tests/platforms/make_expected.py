"""Writes data/ZORBAN2.DXF, the drawing that the dialogue data/ZORBAN2.in must give, from the
independent model of the programs' drawings (tests/programs/drawing_model.py): one answer per
line, each the decimal nearest Double.

Usage: make_expected.py
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "programs"))

import drawing_model  # noqa: E402

with open(os.path.join(HERE, "data", "ZORBAN2.in")) as f:
    values = [float(line) for line in f.read().split("\n") if line]
assert len(values) == 10, values
with open(os.path.join(HERE, "data", "ZORBAN2.DXF"), "wb") as out:
    out.write(drawing_model.zorban2(values))
