"""Reads the drawings in a folder with one independent DXF reader and checks what it found.

  ZORBAN1.DXF, ZORBAN2.DXF  against the content of the drawing model's groups
                            (drawings.py)
  EVERY.DXF                 (every procedure) against what ezdxf reads from it;
                            ezdxf's reading of it is checked against the calls in
                            tests/writers/read_back.py

ezdxf must also read every file strictly (ezdxf.readfile, not its recover mode) and its audit
must find no error.

Usage: script_test.py read_drawings.py -- READER FOLDER [READER_COMMAND...]
  READER: ezdxf, dime or dxf-parser; READER_COMMAND: the command that prints a reading as JSON
  for a file given as its last argument (dime_reader, or node read.js).
"""

import json
import os
import subprocess

import ezdxf
import pytest

import script_test
from drawings import EXPECTED, compare, counts

# What each reader keeps of a drawing, and how closely.
READERS = {
    "ezdxf": dict(rel_tol=0.0, not_kept=(), added_layers=("0", "Defpoints")),
    # dime keeps every real as a float.
    "dime": dict(rel_tol=1e-7, not_kept=(), added_layers=()),
    # dxf-parser keeps angles in radians and drops a CIRCLE's thickness and a VERTEX's widths.
    "dxf-parser": dict(rel_tol=1e-12, not_kept=(("CIRCLE", "thickness"), ("POLYLINE", "widths")),
                       added_layers=()),
}

FILES = ("ZORBAN1.DXF", "ZORBAN2.DXF", "EVERY.DXF")


def point(vector, size=3):
    return [float(v) for v in tuple(vector)[:size]]


def ezdxf_entity(entity):
    dxf = entity.dxf
    kind = entity.dxftype()
    record = {"type": kind, "layer": dxf.layer}
    if kind == "LINE":
        record.update(start=point(dxf.start), end=point(dxf.end))
    elif kind in ("SOLID", "3DFACE"):
        record["vertices"] = [point(dxf.get("vtx%d" % i)) for i in range(4)]
    elif kind == "TEXT":
        record.update(insert=point(dxf.insert), height=dxf.height, rotation=dxf.rotation,
                      text=dxf.text)
    elif kind == "POINT":
        record["location"] = point(dxf.location)
    elif kind == "CIRCLE":
        record.update(center=point(dxf.center), radius=dxf.radius, thickness=dxf.thickness)
    elif kind == "ARC":
        record.update(center=point(dxf.center), radius=dxf.radius,
                      start_angle=dxf.start_angle, end_angle=dxf.end_angle)
    elif kind == "POLYLINE":
        record["vertices"] = [point(v.dxf.location) + [v.dxf.start_width, v.dxf.end_width]
                              for v in entity.vertices]
    return record


def read_with_ezdxf(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    assert not auditor.has_errors, f"{path}: {[str(error) for error in auditor.errors]}"
    return {
        "extmin": point(doc.header["$EXTMIN"], 2),
        "extmax": point(doc.header["$EXTMAX"], 2),
        "layers": {layer.dxf.name: layer.color for layer in doc.layers},
        "entities": [ezdxf_entity(entity) for entity in doc.modelspace()],
    }


def read_with_command(command, path):
    result = subprocess.run(command + [path], capture_output=True, text=True, timeout=120)
    assert result.returncode == 0, f"{' '.join(command)} {path}: {result.stderr.strip()}"
    return json.loads(result.stdout)


@pytest.mark.parametrize("name", FILES)
def test_the_reader_finds_what_the_drawing_holds(name):
    reader, folder, *command = script_test.arguments()
    settings = READERS[reader]
    path = os.path.join(folder, name)
    reading = read_with_ezdxf(path) if reader == "ezdxf" else read_with_command(command, path)
    if name in EXPECTED:
        compare(reading, EXPECTED[name](), **settings)
    elif reader != "ezdxf":
        compare(reading, read_with_ezdxf(path), rel_tol=settings["rel_tol"],
                not_kept=settings["not_kept"], added_layers=READERS["ezdxf"]["added_layers"])
    print(f"{reader}: {name}: {counts(reading)}")
