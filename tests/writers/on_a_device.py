"""The every-procedure and every-word drawings, on both faces, written to a character device (a
pseudo-terminal in raw mode, named by the empty name: standard output) and to a file: byte for
byte the same. A device gets each group passed on and checked on its own, by ways of its own;
this holds them to the file's bytes for every writer.

Usage: script_test.py on_a_device.py -- PROGRAM... [EMULATOR...]"""
import os
import pty
import subprocess
import tempfile
import tty
import unittest

import script_test

ARGUMENTS = script_test.arguments()
PROGRAMS = [a for a in ARGUMENTS if os.path.basename(a).startswith("every_")]
EMULATOR = ARGUMENTS[len(PROGRAMS):]


def on_file(command):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "EVERY.DXF")
        subprocess.run(command[:1] + [path] + command[1:], check=True, timeout=60)
        with open(path, "rb") as drawing:
            return drawing.read()


def on_device(command):
    controller, device = pty.openpty()
    tty.setraw(device)  # no translation of CR LF
    try:
        process = subprocess.Popen(command[:1] + [""] + command[1:], stdout=device)
    finally:
        os.close(device)
    received = b""
    while True:
        try:
            chunk = os.read(controller, 65536)
        except OSError:  # EIO: the program closed its end
            break
        if not chunk:
            break
        received += chunk
    os.close(controller)
    if process.wait(timeout=60) != 0:
        raise AssertionError(f"{command}: exit status {process.returncode}")
    return received


@unittest.skipIf(EMULATOR, "a pseudo-terminal is the host's; the programs run in an emulator")
class OnADevice(unittest.TestCase):
    def test_the_same_bytes_as_on_a_file(self):
        self.assertEqual(len(PROGRAMS), 4)
        for program in PROGRAMS:
            # every_procedure takes the fine offset and the decimals after the file's name
            extras = [[], ["0.37", "4"]] if "procedure" in os.path.basename(program) else [[]]
            for extra in extras:
                with self.subTest(program=os.path.basename(program), arguments=extra):
                    expected = on_file([program] + extra)
                    self.assertGreater(len(expected), 1000)
                    self.assertEqual(on_device([program] + extra), expected)


if __name__ == "__main__":
    unittest.main()
