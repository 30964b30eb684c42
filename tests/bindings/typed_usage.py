"""The package's documented uses, for `mypy --strict` (never run): each must type-check as a
user writes it, and each misuse below must be an error of its kind, so that a hint that falls
back to Any or to too narrow a type fails (--strict warns of an ignore that is not needed)."""

import io
from pathlib import Path
from typing import Dict, List, Optional, Tuple

import vormalin
from vormalin import *  # noqa: F401,F403 - exports no builtin's name

layers: Dict[str, int] = {"WALLS": 7, "ROOF": 1}
pairs: List[Tuple[str, int]] = [("WALLS", 7)]
views = [("ALL", 10.0, 10.0, 5.0, 5.0)]

with vormalin.Drawing("PLAN.DXF", decimals=3) as plan:
    plan.begin((0, 0, 10, 10), layers, views)
    plan.add_line(0, 0, 0, 10, 10, 0, "WALLS")
    plan.add_text10(1, 1, 0, 0.5, 0, "\u00d8 10", b"WALLS")
    plan.add_point(0, 0, 0, None)
with vormalin.Drawing(io.BytesIO(), encoding="utf-8") as memory:
    memory.begin([0.0, 0.0, 1.0, 1.0], pairs)
    memory.begin((0, 0, 1, 1), {b"BYTES": 1})
    memory.add_x_axis(0, 0, 1, 2, "AXES")
with vormalin.Drawing(Path("P.DXF")) as path:
    closed: bool = path.closed

with vormalin.drawing("G.DXF", (0, 0, 1, 1), layers):
    vormalin.add_circle(0, 0, 0, 1, 0, "WALLS")
    add_bar(0, 0, 1, 1, "WALLS")  # noqa: F405
vormalin.open_drawing(b"G.DXF")
vormalin.set_decimals(2)
vormalin.close()

try:
    vormalin.Drawing("/dev/full").close()
except vormalin.Error as error:
    number: int = error.number
    report: Optional[str] = error.report
    code: int = error.system_error
version: str = vormalin.__version__
text: str = open("notes.txt").read()  # the builtin open, still

# Misuses: each an error of the kind named.
plan.add_line(0, 0, 0, 10, 10, "WALLS")  # type: ignore[call-arg, arg-type]
plan.add_line("0", 0, 0, 10, 10, 0, "WALLS")  # type: ignore[arg-type]
plan.add_layer("WALLS", 7.5)  # type: ignore[arg-type]
vormalin.add_point(0, 0, 0, 7)  # type: ignore[arg-type]
vormalin.Drawing(42)  # type: ignore[arg-type]
plan.begin((0, 0, 1, 1), {"A": "red"})  # type: ignore[arg-type]
nothing: int = plan.add_poly("P")  # type: ignore[assignment]

# Batches: rows from sequences and from numpy arrays (any object with the buffer protocol).
import numpy

plan.add_lines([(0.0, 0.0, 0.0, 1.0, 1.0, 0.0)], "WALLS")
plan.add_points(numpy.zeros((10, 3)), "POINTS")
plan.add_texts([[0, 0, 0, 1, 0]], ["label"], None)
plan.flush()
vormalin.add_circles(numpy.ones((2, 5), dtype=numpy.float32), "C")
plan.add_lines(5, "WALLS")  # type: ignore[arg-type]
plan.add_texts([[0, 0, 0, 1, 0]], [7], "T")  # type: ignore[list-item]
