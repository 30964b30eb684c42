"""Writes the drawings that the reader tests read into a fresh folder: ZORBAN1.DXF and
ZORBAN2.DXF as the programs write them into their current directory (ZORBAN2 answering the
dialogue in DIALOGUE), and EVERY.DXF from the program that calls every procedure.

Usage: write_drawings.py FOLDER DIALOGUE ZORBAN1 ZORBAN2 EVERY [EMULATOR...]
  EMULATOR: the words that run a program of the target (none for a native build).
"""

import os
import shutil
import subprocess
import sys


def main(folder, dialogue, zorban1, zorban2, every, *emulator):
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    with open(dialogue, "rb") as f:
        answers = f.read()
    for command, typed in (([zorban1], b""), ([zorban2], answers), ([every, "EVERY.DXF"], b"")):
        result = subprocess.run(list(emulator) + command, cwd=folder, input=typed,
                                capture_output=True, timeout=120)
        assert result.returncode == 0, f"{command} ended with {result.returncode}:\n" \
            f"{(result.stdout + result.stderr).decode('latin-1')}"
    for name in ("ZORBAN1.DXF", "ZORBAN2.DXF", "EVERY.DXF"):
        assert os.path.exists(os.path.join(folder, name)), f"{name} was not written"


if __name__ == "__main__":
    main(*sys.argv[1:])
