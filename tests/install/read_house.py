"""Reads the drawing of README's example program with ezdxf: strictly, with an audit free of
errors, and holding the layers and entities that the program's calls describe.

Usage: script_test.py read_house.py -- HOUSE.DXF
"""

import ezdxf

import script_test


def test_the_readme_drawing_reads_back_as_its_calls_describe():
    path, = script_test.arguments()
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    assert not auditor.has_errors, [str(error) for error in auditor.errors]
    assert tuple(doc.header["$EXTMAX"])[:2] == (12, 10)
    for name, colour in (("WALLS", 7), ("ROOF", 1), ("NOTES", 3)):
        assert doc.layers.get(name).color == colour, name
    entities = list(doc.modelspace())
    assert [e.dxftype() for e in entities] == [
        "POLYLINE", "SOLID", "LINE", "LINE", "LINE", "CIRCLE", "TEXT"], entities
    walls = [tuple(v.dxf.location)[:2] for v in entities[0].vertices]
    assert walls == [(1, 1), (11, 1), (11, 6), (1, 6), (1, 1)], walls
    # The roof's corners, a side and then the opposite side: (6, 9) twice.
    roof = [tuple(entities[1].dxf.get("vtx%d" % i))[:2] for i in range(4)]
    assert roof == [(0.5, 6), (11.5, 6), (6, 9), (6, 9)], roof
    assert entities[6].dxf.text == "Front view" and entities[6].dxf.height == 0.5
