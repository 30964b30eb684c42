"""Neither program starts when the shared library cannot be found: a copy of the program in a
directory where its relative library path leads nowhere is refused by the loader before any
of its code runs, while the program in its place starts."""

import os
import shutil
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from program_runs import ScratchDirectory, command, program  # noqa: E402


def without_library_path():
    return {k: v for k, v in os.environ.items() if k not in ("LD_LIBRARY_PATH", "LD_PRELOAD")}


class MissingLibrary(unittest.TestCase):

    def test_programs_do_not_start_without_the_library(self):
        for name in ("ZORBAN1", "ZORBAN2"):
            with self.subTest(name), ScratchDirectory() as cwd:
                in_place = subprocess.run(command(program(name)), cwd=cwd, input=b"", capture_output=True,
                                          env=without_library_path(), timeout=60)
                self.assertEqual(0, in_place.returncode, in_place.stderr)
                os.remove(os.path.join(cwd, f"{name}.DXF"))

                copy = os.path.join(cwd, "alone", name)
                os.mkdir(os.path.dirname(copy))
                shutil.copy2(program(name), copy)
                moved = subprocess.run(command(copy), cwd=cwd, input=b"", capture_output=True,
                                       env=without_library_path(), timeout=60)
                self.assertEqual(127, moved.returncode)  # the loader's status for a missing library
                self.assertEqual(b"", moved.stdout)      # not even the first console line
                self.assertIn(b"libvormalin", moved.stderr)
                self.assertFalse(os.path.exists(os.path.join(cwd, f"{name}.DXF")))
