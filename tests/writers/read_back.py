"""Runs every_procedure and reads its drawing back with ezdxf, an independent DXF reader:
the file must load strictly, pass the audit without errors, and hold exactly the tables and
entities that the program's calls describe.

Usage: /usr/bin/python3 read_back.py [EMULATOR...] PROGRAM
"""
import os
import subprocess
import sys
import tempfile

import ezdxf


def main(command):
    with tempfile.TemporaryDirectory() as directory:
        # A relative name, which every target's file system (wine's too) takes as it is.
        subprocess.run(command + ["EVERY.DXF"], cwd=directory, check=True)
        doc = ezdxf.readfile(os.path.join(directory, "EVERY.DXF"))
    auditor = doc.audit()
    assert not auditor.has_errors, [str(error) for error in auditor.errors]

    assert tuple(doc.header["$EXTMIN"])[:2] == (-1, -1)
    assert tuple(doc.header["$EXTMAX"])[:2] == (12, 8)
    assert doc.linetypes.get("CONTINUOUS").dxf.description == "Solid line"
    colours = {"TEXT": 3, "SHAPES": 5, "BARS": 7, "AXES": 1}
    for name, colour in colours.items():
        layer = doc.layers.get(name)
        assert layer.color == colour and layer.dxf.linetype == "CONTINUOUS", name
    view = doc.views.get("WHOLE")
    assert (view.dxf.height, view.dxf.width) == (9, 13)
    assert tuple(view.dxf.center)[:2] == (5.5, 3.5)
    assert tuple(view.dxf.direction) == (0, 0, 1)

    # (type, layer, the attributes read back), in the order of the calls.
    expected = [
        ("TEXT", "TEXT", dict(insert=(1, 7, 0), align_point=(1, 7, 0), height=0.5,
                              rotation=90, halign=1, valign=2, text="Centred")),
        ("TEXT", "TEXT", dict(insert=(1, 6, 0), height=0.5, rotation=0, text="Plain")),
        ("POINT", "SHAPES", dict(location=(2, 3, 0))),
        ("ARC", "SHAPES", dict(center=(5, 5, 0), radius=1.5, start_angle=0, end_angle=90)),
        # A SOLID holds one side, then the opposite side in the same direction.
        ("SOLID", "SHAPES", dict(vtx0=(6, 1, 0), vtx1=(7, 1, 0), vtx2=(6, 2, 0),
                                 vtx3=(7, 2, 0))),
        ("LINE", "SHAPES", dict(start=(0, 0.5, 0), end=(10, 0.5, 0))),
        ("POLYLINE", "SHAPES", {}),
        ("3DFACE", "SHAPES", dict(vtx0=(8, 1, 0), vtx1=(9, 1, 0), vtx2=(9, 2, 1),
                                  vtx3=(8, 2, 1))),
        ("CIRCLE", "SHAPES", dict(center=(10, 5, 0), radius=1, thickness=2)),
        ("SOLID", "BARS", dict(vtx0=(2, 0, 0), vtx1=(3, 0, 0), vtx2=(2, 4.5, 0),
                               vtx3=(3, 4.5, 0))),
        ("LINE", "AXES", dict(start=(0, 0, 0), end=(4, 0, 0))),
    ]
    for x in range(5):
        expected.append(("LINE", "AXES", dict(start=(x, 0.3, 0), end=(x, 0, 0))))
        expected.append(("TEXT", "AXES", dict(insert=(x, -0.35, 0), height=0.25,
                                              text="%d.0" % x)))
    expected.append(("LINE", "AXES", dict(start=(0, 0, 0), end=(0, 2, 0))))
    for y in range(3):
        # "2.0" has 3 characters: the labels start at 0 - (0.25 * 3 + 0.25) -> -1.
        expected.append(("LINE", "AXES", dict(start=(0, y, 0), end=(0.3, y, 0))))
        expected.append(("TEXT", "AXES", dict(insert=(-1, y, 0), height=0.25,
                                              text="%d.0" % y)))

    entities = list(doc.modelspace())
    actual = [(entity.dxftype(), entity.dxf.layer) for entity in entities]
    assert actual == [(kind, layer) for kind, layer, _ in expected], actual
    for entity, (kind, layer, attributes) in zip(entities, expected):
        for name, value in attributes.items():
            got = entity.dxf.get(name)
            if isinstance(value, tuple):
                got = tuple(got)
            assert got == value, (kind, name, got, value)

    polyline = next(entity for entity in entities if entity.dxftype() == "POLYLINE")
    vertices = [(tuple(vertex.dxf.location), vertex.dxf.start_width, vertex.dxf.end_width,
                 vertex.dxf.layer) for vertex in polyline.vertices]
    assert vertices == [((1, 1, 0), 0.5, 0, "SHAPES"), ((3, 1, 0), 0, 0.5, "SHAPES"),
                        ((3, 4, 0), 0, 0, "SHAPES")], vertices
    print("read back %d entities" % len(entities))


if __name__ == "__main__":
    main(sys.argv[1:])
