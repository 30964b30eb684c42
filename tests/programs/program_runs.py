"""Running the two programs in a scratch directory, and reading the groups of what they wrote.

Each test script takes as its arguments the command that runs a program of the target (an
emulator, a loader or wine; none for a native build), and finds the programs' paths in the
environment variables ZORBAN1 and ZORBAN2."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))

import drawing_model  # noqa: E402,F401  (the model of the drawings, for the test scripts)
from framing import groups, lines  # noqa: E402,F401  (the framing checked on every read)

FIRST_LINE = "Testing VORMALIN DLL. Creating DXF file: {}\n"
CLOSING_LINES = "Test Complete. DXF file closed.\nUse Corel Draw, Micrografx Designer etc to view.\n"
CLOSING_GROUPS = b"0\r\nENDSEC\r\n0\r\nEOF\r\n"


import script_test  # noqa: E402

# The words that run a program of the target, the scripts' only arguments.
EMULATOR = script_test.arguments()


def program(name):
    """The path of ZORBAN1 or ZORBAN2, as the test's environment names it."""
    path = os.environ.get(name)
    if not path:
        raise unittest.SkipTest(f"{name} is not set to the program's path")
    return path


class ScratchDirectory:
    """A fresh current directory for one run, removed afterwards."""

    def __enter__(self):
        self.path = tempfile.mkdtemp(prefix="zorban-")
        return self.path

    def __exit__(self, *exc):
        shutil.rmtree(self.path, ignore_errors=True)


def windows():
    return program("ZORBAN1").lower().endswith(".exe")


def command(executable):
    return EMULATOR + [executable]


def run(executable, cwd, answers=b"", **options):
    options.setdefault("capture_output", True)
    return subprocess.run(command(executable), cwd=cwd, input=answers, timeout=120, **options)


def console(output):
    """The console text, with the line breaks of the platform read as line feeds."""
    text = output.decode("latin-1")
    return text.replace("\r\n", "\n") if windows() else text


def read(path):
    with open(path, "rb") as f:
        return f.read()


def entities(pairs):
    """The records of the ENTITIES section: lists of (code, value), each starting with group 0."""
    start = pairs.index((2, "ENTITIES")) + 1
    records = []
    for code, value in pairs[start:]:
        if code == 0 and value in ("ENDSEC", "EOF"):
            break
        if code == 0:
            records.append([])
        records[-1].append((code, value))
    return records


def values(record, *codes):
    """The value texts of the given codes in one record, in the order asked."""
    found = dict(record)
    return [found[code] for code in codes]


def check_report(test, stderr, number):
    """The runtime error report on the standard error stream; on Windows it is a message box."""
    if not windows():
        test.assertRegex(stderr.decode("latin-1"),
                         rf"\ARuntime error {number} at [0-9A-F]{{4}}:[0-9A-F]{{4}}\.\n\Z")
