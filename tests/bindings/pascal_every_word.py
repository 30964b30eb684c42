"""The Pascal program made of tests/writers/every_word.c (make_pascal_program.py, built with
the unit Vormalin) writes the same drawing as the C program, byte for byte: every word beyond
the 24 through the Pascal declarations, on the global drawing or, built with -dON_HANDLE,
through the twins.

Usage: script_test.py pascal_every_word.py -- PASCAL_PROGRAM C_PROGRAM
"""

import subprocess
import tempfile
from pathlib import Path

import script_test

PASCAL, C = script_test.arguments()


def written(program, folder):
    path = Path(folder) / "WORDS.DXF"
    result = subprocess.run([program, str(path)], capture_output=True, timeout=60)
    assert result.returncode == 0, f"{program} ended with {result.returncode}: {result.stderr!r}"
    return path.read_bytes()


def test_the_pascal_program_writes_what_the_c_program_writes():
    with tempfile.TemporaryDirectory() as p, tempfile.TemporaryDirectory() as q:
        pascal, c = written(PASCAL, p), written(C, q)
    assert b"$INSUNITS" in c and b"INSERT" in c
    assert pascal == c, "the Pascal drawing differs"
