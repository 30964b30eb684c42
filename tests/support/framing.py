"""The framing of a drawing, which DXF readers forgive and so cannot check: every line, the
last one too, ends with CR LF and there is no other CR or LF; the lines pair up into groups (an
even number of lines); every group code is decimal digits with no padding and no leading zero;
the file starts with 0 SECTION and ends with 0 ENDSEC 0 EOF, with nothing after the last line
end. The tests read every whole drawing through lines() or groups(), which check all of it.

Run as a script it checks the drawings named:  framing.py DRAWING...
"""

import re
import sys

CODE = re.compile(r"0|[1-9][0-9]{0,3}")


class FramingError(AssertionError):
    pass


def lines(data, name="the drawing"):
    """The lines of a whole drawing, as text, once its framing is checked."""
    def require(condition, message):
        if not condition:
            raise FramingError(f"{name}: {message}")
    require(data.endswith(b"\r\n"), "the last line does not end with CR LF")
    text = data[:-2].decode("latin-1").split("\r\n")
    for number, line in enumerate(text, 1):
        require("\r" not in line and "\n" not in line, f"line {number}: a lone CR or LF")
    require(len(text) % 2 == 0, f"{len(text)} lines, not whole groups")
    for number in range(0, len(text), 2):
        require(CODE.fullmatch(text[number]),
                f"line {number + 1}: {text[number]!r} is not an unpadded group code")
    require(text[:2] == ["0", "SECTION"], "does not start with 0 SECTION")
    require(text[-4:] == ["0", "ENDSEC", "0", "EOF"], f"ends with {text[-4:]}, not 0 ENDSEC 0 EOF")
    return text


def groups(data, name="the drawing"):
    """The (code, value) pairs of a whole drawing, once its framing is checked."""
    text = lines(data, name)
    return [(int(text[i]), text[i + 1]) for i in range(0, len(text), 2)]


if __name__ == "__main__":
    for path in sys.argv[1:]:
        with open(path, "rb") as f:
            print(f"framing: {path}: {len(lines(f.read(), path))} lines")
