"""Writes the drawings of the new words that read_words.py reads into a fresh folder:
WORDS.DXF from the program that calls every new word, on the global face and again on a
drawing of its own (the two files must be the same bytes), and FLOORPLAN.DXF from the floor
plan of examples/floor_plan.

Usage: write_words.py FOLDER EVERY_WORD EVERY_WORD_ON_HANDLE FLOOR_PLAN [EMULATOR...]
"""

import os
import shutil
import subprocess
import sys


def main(folder, every_word, on_handle, floor_plan, *emulator):
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    for program, name in ((every_word, "WORDS.DXF"), (on_handle, "WORDS_R.DXF"),
                          (floor_plan, "FLOORPLAN.DXF")):
        result = subprocess.run(list(emulator) + [program, name], cwd=folder,
                                capture_output=True, timeout=120)
        assert result.returncode == 0, f"{program} ended with {result.returncode}:\n" \
            f"{(result.stdout + result.stderr).decode('latin-1')}"
    with open(os.path.join(folder, "WORDS.DXF"), "rb") as a, \
            open(os.path.join(folder, "WORDS_R.DXF"), "rb") as b:
        assert a.read() == b.read(), "the two faces wrote different bytes"


if __name__ == "__main__":
    main(*sys.argv[1:])
