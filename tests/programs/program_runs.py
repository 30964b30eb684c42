"""Running the two programs in a scratch directory, and reading the groups of what they wrote."""

import os
import shutil
import subprocess
import tempfile
import unittest

FIRST_LINE = "Testing VORMALIN DLL. Creating DXF file: {}\n"
CLOSING_LINES = "Test Complete. DXF file closed.\nUse Corel Draw, Micrografx Designer etc to view.\n"
CLOSING_GROUPS = b"0\r\nENDSEC\r\n0\r\nEOF\r\n"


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


def run(executable, cwd, answers=b""):
    return subprocess.run([executable], cwd=cwd, input=answers, capture_output=True, timeout=60)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def lines(data):
    """The lines of a drawing; every line, the last too, must end with CR LF."""
    assert data.endswith(b"\r\n"), "the last line is not ended by CR LF"
    parts = data[:-2].split(b"\r\n")
    assert not any(b"\r" in part or b"\n" in part for part in parts), "a lone CR or LF"
    return [part.decode("latin-1") for part in parts]


def groups(data):
    """(code, value) pairs; a drawing cut off inside a group loses that group."""
    text = lines(data)
    return [(int(text[i]), text[i + 1]) for i in range(0, len(text) - 1, 2)]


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
