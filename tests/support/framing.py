"""The framing of a drawing, which DXF readers forgive and so cannot check, by the rules of
framing.rules (beside this file), which the calls fuzzer's checker follows too. The tests read
every whole drawing through lines() or groups(), which check all of it.
"""

import os
import re


def read_rules(path=os.path.join(os.path.dirname(os.path.abspath(__file__)), "framing.rules")):
    """The patterns of the rules file, by name."""
    with open(path, encoding="ascii") as f:
        return dict(line.rstrip("\n").split(" ", 1) for line in f
                    if line.strip() and not line.startswith("#"))


RULES = read_rules()
CODE = re.compile(RULES["code"])
FIRST = RULES["first"].split(" ")
LAST = RULES["last"].split(" ")
CONTROL = re.compile(r"[\x00-\x1f]")


class FramingError(AssertionError):
    pass


def lines(data, name="the drawing", *, begins_with_header=True):
    """The lines of a whole drawing, as text, once its framing is checked. A drawing whose
    calls begin with another than DXFHEADER is checked for all but its first groups."""
    def require(condition, message):
        if not condition:
            raise FramingError(f"{name}: {message}")
    require(data.endswith(b"\r\n"), "the last line does not end with CR LF")
    text = data[:-2].decode("latin-1").split("\r\n")
    for number, line in enumerate(text, 1):
        control = CONTROL.search(line)
        require(control is None,
                f"line {number}: {line!r} holds the control character {control and control[0]!r}")
    require(len(text) % 2 == 0, f"{len(text)} lines, not whole groups")
    for number in range(0, len(text), 2):
        require(CODE.fullmatch(text[number]),
                f"line {number + 1}: {text[number]!r} is not an unpadded group code")
    require(text[-len(LAST):] == LAST, f"ends with {text[-len(LAST):]}, not {' '.join(LAST)}")
    require(not begins_with_header or text[:len(FIRST)] == FIRST,
            f"does not start with {' '.join(FIRST)}")
    return text


def groups(data, name="the drawing"):
    """The (code, value) pairs of a whole drawing, once its framing is checked."""
    text = lines(data, name)
    return [(int(text[i]), text[i + 1]) for i in range(0, len(text), 2)]
