"""The framing of the drawings in a folder, which DXF readers forgive and so cannot check:
every line, the last one too, ends with CR LF and there is no other CR or LF; the lines pair up
into groups (an even number of lines); every group code is decimal digits with no padding and
no leading zero; the file starts with 0 SECTION and ends with 0 ENDSEC 0 EOF, with nothing after
the last line end.

Usage: python3 framing.py FOLDER
"""

import os
import re
import sys

CODE = re.compile(rb"0|[1-9][0-9]{0,3}")

# Lines of each drawing: ZORBAN1 709 groups, ZORBAN2 544 groups, whatever the answers.
LINES = {"ZORBAN1.DXF": 1418, "ZORBAN2.DXF": 1088, "EVERY.DXF": None}


def check(path, expected_lines):
    data = open(path, "rb").read()
    assert data.endswith(b"\r\n"), f"{path}: the last line does not end with CR LF"
    lines = data[:-2].split(b"\r\n")
    for number, line in enumerate(lines, 1):
        assert b"\r" not in line and b"\n" not in line, f"{path}:{number}: a lone CR or LF"
    assert len(lines) % 2 == 0, f"{path}: {len(lines)} lines, not whole groups"
    if expected_lines is not None:
        assert len(lines) == expected_lines, f"{path}: {len(lines)} lines, not {expected_lines}"
    for number in range(0, len(lines), 2):
        assert CODE.fullmatch(lines[number]), \
            f"{path}:{number + 1}: {lines[number]!r} is not an unpadded group code"
    assert lines[:2] == [b"0", b"SECTION"], f"{path}: does not start with 0 SECTION"
    assert lines[-4:] == [b"0", b"ENDSEC", b"0", b"EOF"], \
        f"{path}: ends with {lines[-4:]}, not 0 ENDSEC 0 EOF"
    return len(lines)


def main(folder):
    for name, expected_lines in LINES.items():
        count = check(os.path.join(folder, name), expected_lines)
        print(f"framing: {name}: {count} lines")


if __name__ == "__main__":
    main(sys.argv[1])
