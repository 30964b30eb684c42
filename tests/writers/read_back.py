"""Runs every_procedure and reads its drawings back with ezdxf, an independent DXF reader:
each file must load strictly, pass the audit without errors, and hold exactly the tables and
entities that the program's calls describe.

- The drawing as every_procedure writes it by default: every value as the one-decimal rendering
  of the value given (tests/support/drawing_model.py) makes it.
- With a fine part added to every real and four decimals chosen: every value within half a
  unit of the fourth decimal of the value given, every label text with four decimals.
- Choosing one decimal gives the same bytes as not choosing, with and without the fine part.

Usage: script_test.py read_back.py -- PROGRAM [EMULATOR...]
"""
import math
import os
import subprocess
import sys
import tempfile

import ezdxf

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))

import drawing_model  # noqa: E402
import script_test  # noqa: E402

# Added to every real of the drawing with four decimals: 1.0123789 is written 1.0124.
FINE = "0.0123789"


def write(command, arguments):
    """The bytes of the drawing that the program writes with these arguments after the name."""
    with tempfile.TemporaryDirectory() as directory:
        # A relative name, which every target's file system (wine's too) takes as it is.
        subprocess.run(command + ["EVERY.DXF"] + arguments, cwd=directory, check=True)
        with open(os.path.join(directory, "EVERY.DXF"), "rb") as f:
            return f.read()


def read(drawing):
    with tempfile.TemporaryDirectory() as directory:
        path = os.path.join(directory, "EVERY.DXF")
        with open(path, "wb") as f:
            f.write(drawing)
        doc = ezdxf.readfile(path)
    auditor = doc.audit()
    assert not auditor.has_errors, [str(error) for error in auditor.errors]
    return doc


class Scientific(float):
    """A value that the drawing holds in scientific notation, 15 digits whatever the decimals
    chosen: the axis labels' Y and height, and their Z, the integer 0."""


def half_away(x):
    return math.copysign(math.floor(abs(x) + 0.5), x)


def check(doc, fine, decimals, reads, tolerance):
    """Checks the drawing of every_procedure with `fine` added to every real: `reads(v)` is what
    a reader finds for the value v given, found within `tolerance`; an axis label's text has
    `decimals` decimals and reads as its tick's position."""
    def given(v):
        return v + fine

    def near(got, value):
        if isinstance(value, tuple):
            return len(got) == len(value) and all(map(near, got, value))
        if isinstance(value, Scientific):
            return math.isclose(got, value, rel_tol=1e-14)
        return abs(got - reads(value)) <= tolerance

    def labelled(text, value):
        return len(text.partition(".")[2]) == decimals and near(float(text), value)

    def point(*xyz):
        return tuple(given(v) for v in xyz)

    assert near(tuple(doc.header["$EXTMIN"])[:2], point(-1, -1))
    assert near(tuple(doc.header["$EXTMAX"])[:2], point(12, 8))
    assert doc.linetypes.get("CONTINUOUS").dxf.description == "Solid line"
    colours = {"TEXT": 3, "SHAPES": 5, "BARS": 7, "AXES": 1}
    for name, colour in colours.items():
        layer = doc.layers.get(name)
        assert layer.color == colour and layer.dxf.linetype == "CONTINUOUS", name
    view = doc.views.get("WHOLE")
    assert near((view.dxf.height, view.dxf.width), point(9, 13))
    assert near(tuple(view.dxf.center)[:2], point(5.5, 3.5))
    assert tuple(view.dxf.direction) == (0, 0, 1)

    # (type, layer, the attributes read back), in the order of the calls.
    expected = [
        ("TEXT", "TEXT", dict(insert=point(1, 7, 0), align_point=point(1, 7, 0),
                              height=given(0.5), rotation=given(90), halign=1, valign=2,
                              text="Centred")),
        ("TEXT", "TEXT", dict(insert=point(1, 6, 0), height=given(0.5), rotation=given(0),
                              text="Plain")),
        ("POINT", "SHAPES", dict(location=point(2, 3, 0))),
        ("ARC", "SHAPES", dict(center=point(5, 5, 0), radius=given(1.5), start_angle=given(0),
                               end_angle=given(90))),
        # A SOLID holds one side, then the opposite side in the same direction.
        ("SOLID", "SHAPES", dict(vtx0=point(6, 1, 0), vtx1=point(7, 1, 0), vtx2=point(6, 2, 0),
                                 vtx3=point(7, 2, 0))),
        ("LINE", "SHAPES", dict(start=point(0, 0.5, 0), end=point(10, 0.5, 0))),
        ("POLYLINE", "SHAPES", {}),
        ("3DFACE", "SHAPES", dict(vtx0=point(8, 1, 0), vtx1=point(9, 1, 0), vtx2=point(9, 2, 1),
                                  vtx3=point(8, 2, 1))),
        ("CIRCLE", "SHAPES", dict(center=point(10, 5, 0), radius=given(1),
                                  thickness=given(2))),
    ]
    # The chart helpers draw in the plane Z = 0: the bar, the axis lines and ticks, and the
    # labels at the ticks' positions, an X-axis label 0.35 below the axis, its text the position.
    def flat(x, y):
        return (x, y, 0.0)

    bar_x, bar_y, bar_width, bar_height = point(2, 0, 1, 4.5)
    right, top = bar_x + bar_width, bar_y + bar_height
    expected.append(("SOLID", "BARS", dict(vtx0=flat(bar_x, bar_y), vtx1=flat(right, bar_y),
                                           vtx2=flat(bar_x, top), vtx3=flat(right, top))))
    expected.append(("LINE", "AXES", dict(start=flat(given(0), given(0)),
                                          end=flat(given(4), given(0)))))
    labels = {}
    for x in range(5):
        expected.append(("LINE", "AXES", dict(start=flat(given(x), given(0.25)),
                                              end=flat(given(x), given(0)))))
        expected.append(("TEXT", "AXES", dict(
            insert=(given(x), Scientific(given(0) - 0.35), Scientific(0)),
            height=Scientific(0.25))))
        labels[len(expected) - 1] = given(x)
    expected.append(("LINE", "AXES", dict(start=flat(given(0), given(0)),
                                          end=flat(given(0), given(2)))))
    for y in range(3):
        expected.append(("LINE", "AXES", dict(start=flat(given(0), given(y)),
                                              end=flat(given(0.25), given(y)))))
        expected.append(("TEXT", "AXES", dict(height=Scientific(0.25))))
        labels[len(expected) - 1] = given(y)

    entities = list(doc.modelspace())
    actual = [(entity.dxftype(), entity.dxf.layer) for entity in entities]
    assert actual == [(kind, layer) for kind, layer, _ in expected], actual
    for entity, (kind, layer, attributes) in zip(entities, expected):
        for name, value in attributes.items():
            got = entity.dxf.get(name)
            if isinstance(value, tuple):
                got = tuple(got)
            elif isinstance(value, str) or name in ("halign", "valign"):
                assert got == value, (kind, name, got, value)
                continue
            assert near(got, value), (kind, name, got, value)
    for index, position in labels.items():
        text = entities[index].dxf.text
        assert labelled(text, position), (index, text, position)

    # The Y-axis labels start left of the axis by 0.25 per character of the label of YEnd,
    # plus 0.25, rounded to a whole number; their baseline lies at the tick's height.
    y_labels = [entities[index] for index in sorted(labels)[5:]]
    width = 0.25 * len(y_labels[-1].dxf.text) + 0.25
    for label, y in zip(y_labels, range(3)):
        insert = tuple(label.dxf.insert)
        assert insert[0] == half_away(given(0) - width), (insert, width)
        assert near(insert[1:], (Scientific(given(y)), Scientific(0))), insert

    polyline = next(entity for entity in entities if entity.dxftype() == "POLYLINE")
    vertices = [(tuple(vertex.dxf.location), vertex.dxf.start_width, vertex.dxf.end_width)
                for vertex in polyline.vertices]
    assert all(vertex.dxf.layer == "SHAPES" for vertex in polyline.vertices)
    assert near(tuple(vertices), ((point(1, 1, 0), given(0.5), given(0)),
                                  (point(3, 1, 0), given(0), given(0.5)),
                                  (point(3, 4, 0), given(0), given(0))))
    return len(entities)


def command():
    """The emulator's words, then the program."""
    program, *emulator = script_test.arguments()
    return emulator + [program]


def every_procedure_drawing():
    """The calls of every_procedure.c without a fine part, in the drawing model."""
    d = drawing_model.Drawing()
    d.header(-1, -1, 12, 8)
    d.start_tables(4)
    for layer, color in [("TEXT", 3), ("SHAPES", 5), ("BARS", 7), ("AXES", 1)]:
        d.add_layer(layer, color)
    d.start_view_table(1)
    d.add_view("WHOLE", 9, 13, 5.5, 3.5)
    d.end_tables()
    d.text11(1, 7, 0, 0.5, 90, 2, 1, "Centred", "TEXT")
    d.text10(1, 6, 0, 0.5, 0, "Plain", "TEXT")
    d.point(2, 3, 0, "SHAPES")
    d.arc(5, 5, 0, 1.5, 0, 90, "SHAPES")
    d.solid(6, 1, 0, 7, 1, 0, 7, 2, 0, 6, 2, 0, "SHAPES")
    d.line(0, 0.5, 0, 10, 0.5, 0, "SHAPES")
    d.poly("SHAPES")
    d.vertex(1, 1, 0, 0.5, 0, "SHAPES")
    d.vertex(3, 1, 0, 0, 0.5, "SHAPES")
    d.vertex(3, 4, 0, 0, 0, "SHAPES")
    d.end_poly()
    d.add_3d_face(8, 1, 0, 9, 1, 0, 9, 2, 1, 8, 2, 1, "SHAPES")
    d.circle(10, 5, 0, 1, 2, "SHAPES")
    d.bar(2, 0, 1, 4.5, "BARS")
    d.x_axis(0, 0, 4, 4, "AXES")
    d.y_axis(0, 0, 2, 2, "AXES")
    d.close()
    return d


def test_the_default_drawing_is_the_model_s_byte_for_byte():
    # Every writer's groups as the model, made from the rules of the format, lays them out.
    expected = every_procedure_drawing().text()
    written = write(command(), [])
    at = next((i for i, (a, b) in enumerate(zip(written, expected)) if a != b),
              min(len(written), len(expected)))
    assert written == expected, (f"first difference at byte {at}: written "
                                 f"{written[at - 40:at + 40]!r}, model {expected[at - 40:at + 40]!r}")


def test_every_value_with_one_decimal_by_default():
    one_decimal = lambda v: float(drawing_model.format_fixed(v))  # noqa: E731
    print("read back %d entities" % check(read(write(command(), [])), 0.0, 1, one_decimal, 0.0))


def test_every_value_within_half_a_unit_of_the_fourth_decimal_with_four():
    check(read(write(command(), [FINE, "4"])), float(FINE), 4, lambda v: v, 0.5e-4)


def test_one_decimal_chosen_writes_the_bytes_of_the_default():
    for fine in ("0", FINE):
        default = write(command(), [] if fine == "0" else [fine])
        assert write(command(), [fine, "1"]) == default, "one decimal chosen, fine part " + fine
