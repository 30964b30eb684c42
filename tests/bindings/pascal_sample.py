"""The Pascal ZORBAN1 (pascal/zorban1.pas, built with the unit Vormalin) writes the same
drawing as the C program, byte for byte, and the same console lines.

Usage: /usr/bin/python3 pascal_sample.py PASCAL_PROGRAM C_PROGRAM EXPECTED_DXF
"""

import subprocess
import sys
import tempfile
from pathlib import Path


def run(program, folder):
    result = subprocess.run([program], cwd=folder, capture_output=True, timeout=60)
    assert result.returncode == 0, f"{program} ended with {result.returncode}: {result.stderr!r}"
    return result.stdout, (Path(folder) / "ZORBAN1.DXF").read_bytes()


def main(pascal, c, expected):
    with tempfile.TemporaryDirectory() as p, tempfile.TemporaryDirectory() as q:
        pascal_console, pascal_drawing = run(pascal, p)
        c_console, c_drawing = run(c, q)
    assert pascal_drawing == Path(expected).read_bytes(), "the Pascal drawing differs"
    assert pascal_drawing == c_drawing
    assert pascal_console == c_console, f"{pascal_console!r} != {c_console!r}"
    print(f"the Pascal ZORBAN1 wrote {len(pascal_drawing)} bytes, as the C program")


if __name__ == "__main__":
    main(*sys.argv[1:])
