"""Makes the expected drawings again from the drawing model (drawing_model.py) and checks them
against the facts that the program tests work out by hand:

  tests/programs/data/ZORBAN1.DXF    ZORBAN1's sample drawing
  tests/platforms/data/ZORBAN2.DXF   ZORBAN2 answering tests/platforms/data/ZORBAN2.in, one
                                     answer per line, each read as the Double nearest to it

Usage: /usr/bin/python3 tests/support/make_expected.py [--check]
  --check  writes nothing: fails when a committed file differs from what the model makes.
A file that the model makes differently is a change of the drawings: the program tests then
fail until the library writes the new bytes too.
"""

import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
TESTS = os.path.dirname(HERE)
sys.path[:0] = [HERE, os.path.join(TESTS, "programs")]

import drawing_model  # noqa: E402

ZORBAN1 = os.path.join(TESTS, "programs", "data", "ZORBAN1.DXF")
ZORBAN2 = os.path.join(TESTS, "platforms", "data", "ZORBAN2.DXF")
ZORBAN2_ANSWERS = os.path.join(TESTS, "platforms", "data", "ZORBAN2.in")


def zorban2_answers():
    with open(ZORBAN2_ANSWERS) as f:
        values = [float(line) for line in f.read().split("\n") if line]
    assert len(values) == 10, values
    return values


def main(check_only):
    made = {ZORBAN1: drawing_model.zorban1(), ZORBAN2: drawing_model.zorban2(zorban2_answers())}
    for path, data in made.items():
        with open(path, "rb") as f:
            same = f.read() == data
        name = os.path.relpath(path, os.path.dirname(TESTS))
        if check_only:
            print(f"{name}: {'as the model makes it' if same else 'DIFFERS from the model'}")
            if not same:
                return 1
        else:
            if not same:
                with open(path, "wb") as f:
                    f.write(data)
            print(f"{name}: {'unchanged' if same else 'written'}")
    # The facts worked out by hand, which a fault shared by the model and the library would break.
    import test_zorban1  # noqa: E402
    import test_zorban2  # noqa: E402
    suite = unittest.TestSuite(unittest.defaultTestLoader.loadTestsFromTestCase(case)
                               for case in (test_zorban1.ExpectedFile, test_zorban2.ExpectedFile))
    return 0 if unittest.TextTestRunner(verbosity=2).run(suite).wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main("--check" in sys.argv[1:]))
