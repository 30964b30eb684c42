"""Runs examples/python/draw.py, which calls the library through the package vormalin, and
reads its drawing with ezdxf: strictly, with an audit free of errors, and holding what the
example's calls describe, worked out by hand.

Usage: /usr/bin/python3 python_example.py EXAMPLE LIBRARY
"""

import os
import subprocess
import sys
import tempfile

import ezdxf

from drawings import bar, compare, text, x_axis, y_axis
from read_drawings import READERS, read_with_ezdxf

RAINFALL = [3.2, 2.8, 4.1, 5.0, 6.3, 4.4]
MONTHS = ["JAN", "FEB", "MAR", "APR", "MAY", "JUN"]
CENTRES = [0.4, 1.4, 2.4, 3.4, 4.4, 5.4]   # i + 0.4


def expected():
    entities = []
    for i, value in enumerate(RAINFALL):
        entities.append(bar(i, 0, 0.8, value, "BARS"))
        entities.append(text("LABELS", (CENTRES[i], -0.8, 0), 0.3, 0, MONTHS[i]))
    entities.append({"type": "POLYLINE", "layer": "TREND", "vertices": [
        [CENTRES[i], value, 0, 0.1, 0.1] for i, value in enumerate(RAINFALL)]})
    entities += x_axis(0, 0, 6, 6, "AXES")
    entities += y_axis(0, 0, 7, 7, "AXES")  # "7.0": labels at 0 - (3 * 0.25 + 0.25) = -1
    entities.append(text("LABELS", (0, 7.5, 0), 0.4, 0, "Rainfall, January to June"))
    return {"extmin": [-1.5, -1.5], "extmax": [7, 8],
            "layers": {"BARS": 5, "AXES": 7, "LABELS": 3, "TREND": 1},
            "entities": entities}


def main(example, library):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "RAINFALL.DXF")
        subprocess.run([sys.executable, example, path], check=True, timeout=60,
                       env=dict(os.environ, VORMALIN_LIBRARY=library))
        compare(read_with_ezdxf(path), expected(), **READERS["ezdxf"])
        # The month names are centred: justification and the alignment point read back.
        months = [e for e in ezdxf.readfile(path).modelspace().query("TEXT")
                  if e.dxf.text in MONTHS]
        assert [label.dxf.text for label in months] == MONTHS
        for centre, label in zip(CENTRES, months):
            assert (label.dxf.halign, label.dxf.valign) == (1, 0), label.dxf.text
            assert tuple(label.dxf.align_point) == (centre, -0.8, 0), label.dxf.text
    print("the Python example's drawing reads back as its calls describe")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
