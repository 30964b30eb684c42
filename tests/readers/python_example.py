"""Runs examples/python/draw.py, which calls the library through the package vormalin, and
reads its drawing with ezdxf: strictly, with an audit free of errors, and holding what the
example's calls describe, as the drawing model (tests/support/drawing_model.py) writes them.

Usage: script_test.py python_example.py -- EXAMPLE LIBRARY
"""

import os
import subprocess
import sys
import tempfile

import ezdxf

import script_test
from drawings import compare, drawing_model, reading
from read_drawings import READERS, read_with_ezdxf

RAINFALL = [3.2, 2.8, 4.1, 5.0, 6.3, 4.4]
MONTHS = ["JAN", "FEB", "MAR", "APR", "MAY", "JUN"]
CENTRES = [0.4, 1.4, 2.4, 3.4, 4.4, 5.4]   # i + 0.4


def expected():
    """The example's calls, in the drawing model."""
    d = drawing_model.Drawing()
    d.header(-1.5, -1.5, 7.0, 8.0)
    d.start_tables(4)
    for layer, colour in (("BARS", 5), ("AXES", 7), ("LABELS", 3), ("TREND", 1)):
        d.add_layer(layer, colour)
    d.start_view_table(0)
    d.end_tables()
    for i, (month, value) in enumerate(zip(MONTHS, RAINFALL)):
        d.bar(i, 0.0, 0.8, value, "BARS")
        d.text11(CENTRES[i], -0.8, 0.0, 0.3, 0.0, 0, 1, month, "LABELS")
    d.poly("TREND")
    for centre, value in zip(CENTRES, RAINFALL):
        d.vertex(centre, value, 0.0, 0.1, 0.1, "TREND")
    d.end_poly()
    d.x_axis(0.0, 0.0, 6.0, 6, "AXES")
    d.y_axis(0.0, 0.0, 7.0, 7, "AXES")
    d.text10(0.0, 7.5, 0.0, 0.4, 0.0, "Rainfall, January to June", "LABELS")
    d.close()
    return reading(d.groups)


def test_the_examples_drawing_reads_back_as_its_calls_describe():
    example, library = script_test.arguments()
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
