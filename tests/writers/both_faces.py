"""The every-procedure drawing written through the 24 procedures and through their _R twins on
a drawing of its own: byte for byte the same file, with the default decimals and with 4, on
whole values and on values just off them.

Usage: script_test.py both_faces.py -- GLOBAL_PROGRAM HANDLE_PROGRAM [EMULATOR...]"""
import os
import subprocess
import tempfile
import unittest

import script_test

GLOBAL, HANDLE, *EMULATOR = script_test.arguments()


def written(program, *arguments):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "EVERY.DXF")
        subprocess.run(EMULATOR + [program, path, *arguments], check=True, timeout=60)
        with open(path, "rb") as drawing:
            return drawing.read()


class BothFaces(unittest.TestCase):
    def test_the_same_bytes(self):
        for arguments in [(), ("0", "4"), ("0.0625",), ("1e-9", "4")]:
            with self.subTest(arguments=arguments):
                expected = written(GLOBAL, *arguments)
                self.assertGreater(len(expected), 1000)
                self.assertEqual(written(HANDLE, *arguments), expected)

