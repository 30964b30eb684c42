"""ZORBAN1 and ZORBAN2 (the dialogue of data/ZORBAN2.in), run as the target runs programs,
write exactly the expected drawings. The drawings stay in the folder WRITTEN, where the cross
test command compares them across the targets.

Usage: script_test.py program_drawings.py -- ZORBAN1 ZORBAN2 EXPECTED_ZORBAN1 WRITTEN [EMULATOR...]
  EMULATOR: the words that run a program of the target (none for a native build).
"""

import os
import shutil
import subprocess
import unittest

import script_test

HERE = os.path.dirname(os.path.abspath(__file__))
ZORBAN1, ZORBAN2, EXPECTED_ZORBAN1, WRITTEN, *EMULATOR = script_test.arguments()


def first_difference(expected, actual):
    at = next((i for i, (a, b) in enumerate(zip(expected, actual)) if a != b),
              min(len(expected), len(actual)))
    line = expected.count(b"\n", 0, at) + 1
    return (f"first difference at byte {at} (line {line}): expected "
            f"{expected[at - 20:at + 20]!r}, written {actual[at - 20:at + 20]!r}; "
            f"sizes {len(expected)} and {len(actual)}")


class ProgramDrawings(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        shutil.rmtree(WRITTEN, ignore_errors=True)
        os.makedirs(WRITTEN)

    def check(self, program, answers, drawing, expected_path):
        result = subprocess.run(EMULATOR + [program], cwd=WRITTEN, input=answers,
                                capture_output=True, timeout=120)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(expected_path, "rb") as f:
            expected = f.read()
        with open(os.path.join(WRITTEN, drawing), "rb") as f:
            written = f.read()
        self.assertTrue(written == expected, first_difference(expected, written))

    def test_zorban1(self):
        self.check(ZORBAN1, b"", "ZORBAN1.DXF", EXPECTED_ZORBAN1)

    def test_zorban2_dialogue(self):
        with open(os.path.join(HERE, "data", "ZORBAN2.in"), "rb") as f:
            answers = f.read()
        self.check(ZORBAN2, answers, "ZORBAN2.DXF", os.path.join(HERE, "data", "ZORBAN2.DXF"))
