"""The drawings that the readers read keep the framing that readers forgive and so cannot check
(tests/support/framing.rules).

Usage: script_test.py framing_of_drawings.py -- FOLDER   (the drawings of write_drawings.py)
"""

import os

import pytest

import script_test
from framing import lines
from read_drawings import FILES


@pytest.mark.parametrize("name", FILES)
def test_the_drawing_keeps_the_framing_rules(name):
    folder, = script_test.arguments()
    with open(os.path.join(folder, name), "rb") as f:
        lines(f.read(), name)
