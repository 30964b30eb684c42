"""The Pascal ZORBAN1 (pascal/zorban1.pas, built with the unit Vormalin) writes the same
drawing as the C program, byte for byte, and the same console lines.

Usage: script_test.py pascal_sample.py -- PASCAL_PROGRAM C_PROGRAM EXPECTED_DXF
"""

import subprocess
import tempfile
from pathlib import Path

import script_test

PASCAL, C, EXPECTED = script_test.arguments()


def run(program, folder):
    result = subprocess.run([program], cwd=folder, capture_output=True, timeout=60)
    assert result.returncode == 0, f"{program} ended with {result.returncode}: {result.stderr!r}"
    return result.stdout, (Path(folder) / "ZORBAN1.DXF").read_bytes()


def test_the_pascal_program_writes_what_the_c_program_writes():
    with tempfile.TemporaryDirectory() as p, tempfile.TemporaryDirectory() as q:
        pascal_console, pascal_drawing = run(PASCAL, p)
        c_console, c_drawing = run(C, q)
    assert pascal_drawing == Path(EXPECTED).read_bytes(), "the Pascal drawing differs"
    assert pascal_drawing == c_drawing
    assert pascal_console == c_console, f"{pascal_console!r} != {c_console!r}"
