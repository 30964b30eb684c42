"""The one way to run the Python tests: pytest, on the tests named, with the arguments after
`--` handed to them.

    script_test.py TEST... [-- ARGUMENT...]

A TEST is a script, or a part of one (test_zorban1.py::ExpectedFile). A script's tests are
test_ functions and unittest.TestCase classes; it takes the arguments from arguments(). The
scripts that run a program of the target take its words last (an emulator, a loader or wine;
none for a native build). pytest keeps no cache, and with python -B no bytecode is written
among the sources.
"""

import sys


def arguments():
    """The arguments after `--` on the runner's command line; none without it."""
    return sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []


def main(tests):
    """Runs the tests named; pytest's exit status."""
    import pytest
    return pytest.main(["-q", "-rs", "-p", "no:cacheprovider"] + list(tests))


if __name__ == "__main__":
    given = sys.argv[1:]
    sys.exit(main(given[:given.index("--")] if "--" in given else given))
