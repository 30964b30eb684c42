"""framing.py keeps the rules of tests/support/framing.rules: it accepts and rejects the drawings
of tests/support/framing.cases as the table says (the fuzzer's checker reads the same table in
framing_rules_test.cpp)."""

import codecs
import os

import pytest

from framing import FramingError, lines

CASES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support", "framing.cases")


def cases():
    with open(CASES, encoding="ascii") as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                verdict, start, drawing = line.rstrip("\n").split(" ", 2)
                yield pytest.param(verdict == "accept", start == "header",
                                   codecs.decode(drawing, "unicode_escape").encode("latin-1"),
                                   id=drawing)


@pytest.mark.parametrize("accepted, begins_with_header, drawing", cases())
def test_the_checker_follows_the_table(accepted, begins_with_header, drawing):
    try:
        lines(drawing, begins_with_header=begins_with_header)
        found = True
    except FramingError:
        found = False
    assert found == accepted
