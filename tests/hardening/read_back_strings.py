"""Runs hostile_strings and reads its drawing back with ezdxf, an independent DXF reader:
every string with control characters must come back as one value in caret notation, and the
entities after it must still be there.

Usage: script_test.py read_back_strings.py -- PROGRAM [EMULATOR...]
"""
import os
import subprocess
import tempfile

import ezdxf

import script_test


def test_control_characters_come_back_in_caret_notation_as_one_value():
    program, *emulator = script_test.arguments()
    with tempfile.TemporaryDirectory() as directory:
        path = os.path.join(directory, "HOSTILE.DXF")
        subprocess.run(emulator + [program, path], check=True)
        doc = ezdxf.readfile(path)

    # ezdxf adds its own layers "0" and "Defpoints".
    layers = [layer.dxf.name for layer in doc.layers if layer.dxf.name not in ("0", "Defpoints")]
    assert layers == ["PLAIN", "TAB^IBED"], layers
    views = [view.dxf.name for view in doc.views]
    assert views == ["TWO^M^JLINES"], views

    found = [(e.dxftype(), e.dxf.layer, e.dxf.text if e.dxftype() == "TEXT" else None)
             for e in doc.modelspace()]
    assert found == [
        ("TEXT", "PLAIN", "x^M^J0^M^JEOF"),
        ("TEXT", "TAB^IBED", "bell^G, escape^[ and caret ^ stay"),
        ("LINE", "TAB^IBED", None),
    ], found
