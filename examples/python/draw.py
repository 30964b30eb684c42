"""Writes a bar chart of half a year's rainfall as a DXF drawing, calling the VORMALIN library
from Python through ctypes, the way any language with a C foreign-function interface can.

Usage: python3 draw.py [OUTPUT.DXF]            (default RAINFALL.DXF)
The library is looked up as VORMALIN_LIBRARY names it (a path to libvormalin.so or
VORMALIN.DLL), else by the system's library search.
"""

import ctypes
import ctypes.util
import os
import sys

# Every procedure with its parameter types; none returns a value.
D, I, S = ctypes.c_double, ctypes.c_int16, ctypes.c_char_p
PROCEDURES = {
    "DXFOPEN": [S],
    "DXFHEADER": [D, D, D, D],
    "DXFSTARTTABLES": [I],
    "DXFADDLAYER": [S, I],
    "DXFSTARTVIEWTABLE": [I],
    "DXFADDVIEW": [S, D, D, D, D],
    "DXFENDTABLES": [],
    "DXFADDTEXT11": [D, D, D, D, D, I, I, S, S],
    "DXFADDTEXT10": [D, D, D, D, D, S, S],
    "DXFADDPOINT": [D, D, D, S],
    "DXFADDARC": [D, D, D, D, D, D, S],
    "DXFADDSOLID": [D] * 12 + [S],
    "DXFADDLINE": [D] * 6 + [S],
    "DXFADDPOLY": [S],
    "DXFADDVERTEX": [D, D, D, D, D, S],
    "DXFENDPOLY": [],
    "DXFADD3DFACE": [D] * 12 + [S],
    "DXFADDCIRCLE": [D, D, D, D, D, S],
    "DXFCLOSE": [],
    "DXFADDBAR": [D, D, D, D, S],
    "DXFADDXAXIS": [D, D, D, I, S],
    "DXFADDYAXIS": [D, D, D, I, S],
    "DXFSETDECIMALS": [I],
}


def load_library():
    path = os.environ.get("VORMALIN_LIBRARY") or ctypes.util.find_library("vormalin")
    if not path:
        sys.exit("libvormalin not found: set VORMALIN_LIBRARY to its path")
    library = ctypes.CDLL(path)
    for name, argtypes in PROCEDURES.items():
        procedure = getattr(library, name)
        procedure.argtypes = argtypes
        procedure.restype = None
    return library


def main(output):
    dxf = load_library()
    months = ["JAN", "FEB", "MAR", "APR", "MAY", "JUN"]
    rainfall = [3.2, 2.8, 4.1, 5.0, 6.3, 4.4]  # one decimal: the file keeps one decimal

    # Strings are bytes; keep them ASCII. A failure inside a call ends this process with the
    # library's runtime error report and exit status; no call returns an error.
    dxf.DXFOPEN(output.encode("ascii"))
    dxf.DXFHEADER(-1.5, -1.5, 7.0, 8.0)
    dxf.DXFSTARTTABLES(4)
    for layer, colour in (("BARS", 5), ("AXES", 7), ("LABELS", 3), ("TREND", 1)):
        dxf.DXFADDLAYER(layer.encode(), colour)
    dxf.DXFSTARTVIEWTABLE(0)
    dxf.DXFENDTABLES()

    for i, (month, value) in enumerate(zip(months, rainfall)):
        dxf.DXFADDBAR(i, 0.0, 0.8, value, b"BARS")
        # Centred under the bar (horizontal justification 1, vertical alignment 0): the
        # insertion point is also the alignment point.
        dxf.DXFADDTEXT11(i + 0.4, -0.8, 0.0, 0.3, 0.0, 0, 1, month.encode(), b"LABELS")
    # A line through the tops of the bars, 0.1 wide.
    dxf.DXFADDPOLY(b"TREND")
    for i, value in enumerate(rainfall):
        dxf.DXFADDVERTEX(i + 0.4, value, 0.0, 0.1, 0.1, b"TREND")
    dxf.DXFENDPOLY()

    dxf.DXFADDXAXIS(0.0, 0.0, 6.0, 6, b"AXES")
    dxf.DXFADDYAXIS(0.0, 0.0, 7.0, 7, b"AXES")
    dxf.DXFADDTEXT10(0.0, 7.5, 0.0, 0.4, 0.0, b"Rainfall, January to June", b"LABELS")
    dxf.DXFCLOSE()
    print(f"wrote {output}")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "RAINFALL.DXF")
