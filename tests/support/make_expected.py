"""Makes the expected drawings again from the drawing model (drawing_model.py) and checks them
against the facts that the program tests work out by hand:

  tests/programs/data/ZORBAN1.DXF    ZORBAN1's sample drawing
  tests/platforms/data/ZORBAN2.DXF   ZORBAN2 answering tests/platforms/data/ZORBAN2.in, one
                                     answer per line, each read as the Double nearest to it

Usage: /usr/bin/python3 tests/support/make_expected.py
It writes the files that the model makes differently, then runs the ExpectedFile tests of the
program tests (EXPECTED_FILE_TESTS, which the test programs.expected_files runs too). A file
that the model makes differently is a change of the drawings: the program tests then fail until
the library writes the new bytes too.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TESTS = os.path.dirname(HERE)
sys.path[:0] = [HERE, os.path.join(TESTS, "programs")]

import drawing_model  # noqa: E402
import script_test  # noqa: E402

ZORBAN1 = os.path.join(TESTS, "programs", "data", "ZORBAN1.DXF")
ZORBAN2 = os.path.join(TESTS, "platforms", "data", "ZORBAN2.DXF")
ZORBAN2_ANSWERS = os.path.join(TESTS, "platforms", "data", "ZORBAN2.in")
# The committed files against the model and the facts worked out by hand, which a fault shared
# by the model and the library would break.
EXPECTED_FILE_TESTS = [os.path.join(TESTS, "programs", name + "::ExpectedFile")
                       for name in ("test_zorban1.py", "test_zorban2.py")]


def zorban2_answers():
    with open(ZORBAN2_ANSWERS) as f:
        values = [float(line) for line in f.read().split("\n") if line]
    assert len(values) == 10, values
    return values


def main():
    made = {ZORBAN1: drawing_model.zorban1(), ZORBAN2: drawing_model.zorban2(zorban2_answers())}
    for path, data in made.items():
        with open(path, "rb") as f:
            same = f.read() == data
        if not same:
            with open(path, "wb") as f:
                f.write(data)
        print(f"{os.path.relpath(path, os.path.dirname(TESTS))}: "
              f"{'unchanged' if same else 'written'}")
    return script_test.main(EXPECTED_FILE_TESTS)


if __name__ == "__main__":
    sys.exit(main())
