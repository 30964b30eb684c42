"""Reads the drawings of the new words, WORDS.DXF (every new word) and FLOORPLAN.DXF (the floor
plan of examples/floor_plan), with one independent DXF reader and checks what it found against
the content worked out from the programs' calls (words.py): units, line types and their
patterns, layers with their line types and states, colours and line types of the entities,
closed flags and bulges, blocks and inserts, and where the reader places the inserts' entities
in the world, their world coordinates.

  ezdxf       strict reading and a clean audit; every reading above; the arcs of the bulges
              (ezdxf's own construction) within 1e-9 of the arcs the bulges intend, their
              ends, centre, radius, middle point and angle; the inserts' entities in the world.
  dxf-parser  (node read_words.js) every reading above but the locked state, a layer's line
              type and the TRACE, which it does not keep.
  dime        (dime_reader --words) every reading above but the locked state, reals as
              floats.
  gdal        (ogrinfo) one feature per entity, each insert's block merged into one: the
              colours and line type patterns of its style, closed outlines, the points of
              every arc on the circle its bulge intends, the inserts' entities in the world.
  librecad    (librecad dxf2pdf) the strokes and fills of the PDF it prints: the colours of
              the entities, their layers, the pen and the inserts, nothing of the layers off
              or frozen; on the floor plan, the inserted doors in the world, the dashed
              outline's pattern and the window's extent.

Usage: script_test.py read_words.py -- READER FOLDER [READER_COMMAND...]
"""

import math
import os
import re
import subprocess
import zlib

import ezdxf
import pytest

import gdal_reader  # as a module: its test is not this file's
import script_test
from read_drawings import read_with_command
from words import EXPECTED, angle_point, arc_of, differences, world

FILES = ("WORDS.DXF", "FLOORPLAN.DXF")
POINTS = 1e-9  # the arcs' points and the inserts' world coordinates


def point(vector):
    return [float(v) for v in tuple(vector)[:3]]


def ezdxf_entity(e):
    dxf = e.dxf
    kind = e.dxftype()
    record = {"type": kind, "layer": dxf.layer, "color": dxf.get("color"),
              "linetype": dxf.get("linetype")}
    if kind == "LINE":
        record.update(start=point(dxf.start), end=point(dxf.end))
    elif kind == "CIRCLE":
        record.update(center=point(dxf.center), radius=dxf.radius)
    elif kind == "ARC":
        record.update(center=point(dxf.center), radius=dxf.radius, start_angle=dxf.start_angle,
                      end_angle=dxf.end_angle)
    elif kind == "POINT":
        record["location"] = point(dxf.location)
    elif kind == "TEXT":
        record.update(insert=point(dxf.insert), text=dxf.text)
    elif kind == "TRACE":
        record["vertices"] = [point(dxf.get("vtx%d" % i)) for i in range(4)]
    elif kind == "INSERT":
        array = None
        if dxf.hasattr("column_count") or dxf.hasattr("row_count"):
            array = [dxf.column_count, dxf.row_count, dxf.column_spacing, dxf.row_spacing]
        record.update(name=dxf.name, insert=point(dxf.insert),
                      scale=[dxf.xscale, dxf.yscale, dxf.zscale], rotation=dxf.rotation,
                      array=array)
    elif kind == "POLYLINE":
        record.update(closed=e.is_closed,
                      vertices=[point(v.dxf.location) + [v.dxf.bulge] for v in e.vertices])
    return record


def read_with_ezdxf(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    assert not auditor.has_errors, f"{path}: {[str(error) for error in auditor.errors]}"
    return {
        "units": doc.header.get("$INSUNITS"),
        "linetypes": {lt.dxf.name: [t.value for t in lt.pattern_tags.tags if t.code == 49]
                      for lt in doc.linetypes if lt.dxf.name not in ("ByBlock", "ByLayer")},
        "layers": {layer.dxf.name: [layer.dxf.color, layer.dxf.linetype, layer.is_frozen()]
                   for layer in doc.layers if layer.dxf.name not in ("0", "Defpoints")},
        "locked": [layer.dxf.name for layer in doc.layers if layer.is_locked()],
        "blocks": {block.name: [ezdxf_entity(e) for e in block]
                   for block in doc.blocks if not block.name.startswith("*")},
        "entities": [ezdxf_entity(e) for e in doc.modelspace()],
    }


@pytest.mark.parametrize("name", FILES)
def test_the_reader_finds_what_the_calls_wrote(name):
    reader, folder, *command = script_test.arguments()
    if reader == "gdal":
        check_gdal(command[0], os.path.join(folder, name), EXPECTED[name]())
        return
    if reader == "librecad":
        check_librecad(command, os.path.join(folder, name), name, EXPECTED[name]())
        return
    path = os.path.join(folder, name)
    expected = EXPECTED[name]()
    if reader == "ezdxf":
        reading = read_with_ezdxf(path)
        assert reading["locked"] == (["LOCKED"] if name == "WORDS.DXF" else [])
    elif reader == "dime":
        reading = read_with_command(command[:1] + ["--words"] + command[1:], path)
        # dime keeps reals as floats, gives an entity without a colour 256 (BYLAYER) and an
        # insert without an array one column and one row.
        for e in expected["entities"] + [e for b in expected["blocks"].values() for e in b]:
            e["color"] = 256 if e["color"] is None else e["color"]
            if e["type"] == "INSERT" and e["array"] is None:
                e["array"] = [1, 1, 0.0, 0.0]
    else:
        reading = read_with_command(command, path)
        # dxf-parser keeps no TRACE and no line type of a layer.
        expected["entities"] = [e for e in expected["entities"] if e["type"] != "TRACE"]
        for layer in expected["layers"].values():
            layer[1] = None
    problems = differences(expected, reading, 1e-7 if reader == "dime" else 1e-12)
    assert not problems, "\n".join(problems)


# ---------------------------------------------------------------------------------------
# ezdxf's geometry: the arcs it makes of the bulges and the inserts it places in the world.


def near(a, b, tolerance=POINTS):
    return len(a) == len(b) and all(abs(x - y) <= tolerance for x, y in zip(a, b))


@pytest.mark.parametrize("name", FILES)
def test_ezdxf_arcs_are_the_arcs_of_the_bulges(name):
    reader, folder, *_ = script_test.arguments()
    if reader != "ezdxf":
        pytest.skip("ezdxf's own geometry")
    doc = ezdxf.readfile(os.path.join(folder, name))
    polylines = [e for e in EXPECTED[name]()["entities"] if e["type"] == "POLYLINE"]
    arcs = 0
    for expected, polyline in zip(polylines, doc.modelspace().query("POLYLINE")):
        vertices = expected["vertices"]
        segments = [(vertices[i], vertices[(i + 1) % len(vertices)])
                    for i in range(len(vertices) if expected["closed"] else len(vertices) - 1)]
        pieces = list(polyline.virtual_entities())
        assert len(pieces) == len(segments)
        for (start, end), piece in zip(segments, pieces):
            bulge = start[3]
            if bulge == 0:
                assert piece.dxftype() == "LINE"
                continue
            arcs += 1
            assert piece.dxftype() == "ARC"
            center, radius, middle = arc_of(start, end, bulge)
            dxf = piece.dxf
            span = (dxf.end_angle - dxf.start_angle) % 360
            assert abs(math.radians(span) - 4 * math.atan(abs(bulge))) <= POINTS
            assert near(point(dxf.center)[:2], list(center))
            assert abs(dxf.radius - radius) <= POINTS
            # ezdxf runs every arc counter-clockwise: a negative bulge's ends swap.
            ends = [point(piece.start_point)[:2], point(piece.end_point)[:2]]
            if bulge < 0:
                ends.reverse()
            assert near(ends[0], start[:2]) and near(ends[1], end[:2])
            assert near(angle_point(point(dxf.center), dxf.radius, dxf.start_angle + span / 2),
                        list(middle))
    assert arcs == (7 if name == "WORDS.DXF" else 6)


@pytest.mark.parametrize("name", FILES)
def test_ezdxf_places_the_inserts_entities_in_the_world(name):
    reader, folder, *_ = script_test.arguments()
    if reader != "ezdxf":
        pytest.skip("ezdxf's own geometry")
    doc = ezdxf.readfile(os.path.join(folder, name))
    placed = []
    for insert in doc.modelspace().query("INSERT"):
        for copy in insert.multi_insert():
            for e in copy.virtual_entities():
                if e.dxftype() == "LINE":
                    placed.append(("LINE", [point(e.dxf.start), point(e.dxf.end)]))
                else:  # a mirrored copy's circle lies in a plane seen from below
                    placed.append((e.dxftype(), [point(e.ocs().to_wcs(e.dxf.center)),
                                                 e.dxf.radius]))
    expected = world(EXPECTED[name]())
    assert [kind for kind, _ in placed] == [kind for kind, _ in expected]
    for (kind, got), (_, wanted) in zip(placed, expected):
        if kind == "LINE":
            assert near(got[0], wanted[0]) and near(got[1], wanted[1]), (got, wanted)
        else:
            assert near(got[0], wanted[0]) and abs(got[1] - wanted[1]) <= POINTS, (got, wanted)


# ---------------------------------------------------------------------------------------
# GDAL: ogrinfo's features, one per entity, an insert's block merged into one feature.

COLOURS = {1: "#ff0000", 2: "#ffff00", 3: "#00ff00", 5: "#0000ff", 6: "#ff00ff", 7: "#000000"}


def pen(feature):
    found = re.search(r'PEN\(c:(#[0-9a-f]{6})(?:,p:"([^"]*)")?\)', feature["style"])
    return (found.group(1), found.group(2)) if found else (None, None)


def pattern_text(elements):
    return " ".join(f"{abs(e):g}g" for e in elements) if elements else None


def on_circle(points, center, radius):
    return all(abs(math.hypot(p[0] - center[0], p[1] - center[1]) - radius) <= POINTS
               for p in points)


def check_gdal(ogrinfo, path, expected):
    features = iter(gdal_reader.read_with_gdal(ogrinfo, path))
    layers, patterns = expected["layers"], expected["linetypes"]
    inserted = iter(world(expected))
    for e in expected["entities"]:
        # An insert is a feature per copy of its array, each with a part per block entity.
        columns, rows = (e["array"] or [1, 1])[:2] if e["type"] == "INSERT" else (1, 1)
        for _ in range(columns * rows):
            check_gdal_feature(next(features), e, expected, inserted)
    assert next(features, None) is None


def check_gdal_feature(feature, e, expected, inserted):
    layers, patterns = expected["layers"], expected["linetypes"]
    assert feature["layer"] == e["layer"]
    # GDAL styles an entity by its own colour and line type, else by its layer's; a block's
    # entities by the insert's.
    number = e["color"] if e["color"] not in (None, 256) else abs(layers[e["layer"]][0])
    linetype = e["linetype"] if e["linetype"] not in (None, "BYLAYER") else layers[e["layer"]][1]
    if e["type"] == "TRACE":
        assert f"BRUSH(fc:{COLOURS[number]})" in feature["style"]
        return
    if e["type"] == "TEXT":
        assert f"LABEL(f:" in feature["style"] and f"c:{COLOURS[number]}" in feature["style"]
        assert feature["parts"] == [[e["insert"]]]
        return
    colour, pattern = pen(feature)
    assert colour == COLOURS[number], (feature["style"], e)
    if e["type"] != "POINT":
        assert pattern == pattern_text(patterns.get(linetype, [])), (feature["style"], e)
    if e["linetype"] not in (None, "BYLAYER"):
        assert feature["linetype"] == e["linetype"]
    if e["type"] == "LINE":
        assert feature["parts"] == [[e["start"], e["end"]]]
    elif e["type"] == "POINT":
        assert feature["parts"] == [[e["location"]]]
    elif e["type"] == "CIRCLE":
        assert on_circle(feature["parts"][0], e["center"], e["radius"])
    elif e["type"] == "INSERT":
        parts = feature["parts"]
        assert len(parts) == len(expected["blocks"][e["name"]])
        for part in parts:
            kind, wanted = next(inserted)
            if kind == "LINE":
                assert near(part[0], wanted[0]) and near(part[-1], wanted[1]), (part, wanted)
            else:
                assert on_circle(part, wanted[0], wanted[1]), (part, wanted)
    elif e["type"] == "POLYLINE":
        check_gdal_outline(feature["parts"][0], e)
    else:
        raise AssertionError(f"no rule for GDAL's feature of the entity type {e['type']}")


def check_gdal_outline(points, e):
    """A polyline's points: every vertex in order, the points between two vertices on the
    segment's line or on the circle of its bulge's arc; closed: the last point the first."""
    vertices = e["vertices"]
    if e["closed"]:
        assert near(points[-1][:2], points[0][:2])
        vertices = vertices + [vertices[0]]
    at = 0
    for start, end in zip(vertices, vertices[1:]):
        while not near(points[at][:2], start[:2]):
            at += 1
        following = at + 1
        while not near(points[following][:2], end[:2]):
            following += 1
        between = [p for p in points[at:following + 1]]
        if start[3] != 0:
            center, radius, _ = arc_of(start, end, start[3])
            assert len(between) > 3 and on_circle(between, center, radius), (start, end)
        at = following
    assert at == len(points) - 1 or near(points[at][:2], points[-1][:2])


# ---------------------------------------------------------------------------------------
# LibreCAD: the PDF that dxf2pdf prints, its content streams read as strokes and fills.

# The colours of the drawings as LibreCAD prints them, 7 in black on the white page.
PRINTED = {1: (1, 0, 0), 2: (1, 1, 0), 3: (0, 1, 0), 5: (0, 0, 1), 6: (1, 0, 1), 7: (0, 0, 0)}


def printed_colours(expected):
    """The colours of what a reader draws, strokes and fills, worked out from the drawing:
    an entity's own colour, else (none, BYLAYER) its layer's; inside a block, layer 0 the
    insert's layer and BYBLOCK the insert's colour; nothing on a layer off (its colour
    negative) or frozen. A TRACE is filled and outlined."""
    layers = expected["layers"]
    strokes, fills = set(), set()

    def drawn(e, insert=None):
        layer = insert["layer"] if insert and e["layer"] == "0" else e["layer"]
        number, _, frozen = layers.get(layer, [7, "CONTINUOUS", False])
        if number < 0 or frozen:
            return
        if e["color"] == 0 and insert:
            number = insert["color"]
        elif e["color"] not in (None, 256):
            number = e["color"]
        if e["type"] == "INSERT":
            for b in expected["blocks"][e["name"]]:
                drawn(b, dict(layer=e["layer"], color=number))
            return
        strokes.add(PRINTED[number])
        if e["type"] == "TRACE":
            fills.add(PRINTED[number])

    for e in expected["entities"]:
        drawn(e)
    return strokes, fills


def pdf_paths(path):
    """The segments of the PDF's strokes by stroke colour, [(start, end)] (a curve as its
    chord), and the colours of its fills."""
    with open(path, "rb") as f:
        data = f.read()
    segments, fills = {}, set()
    for stream in re.findall(rb"stream\r?\n(.*?)\r?\nendstream", data, re.S):
        try:
            text = zlib.decompress(stream).decode("latin-1")
        except zlib.error:  # a font or an image, not a page
            continue
        colour, at = None, None
        for words in (line.split() for line in text.split("\n")):
            if len(words) >= 4 and words[-1] in ("SCN", "scn"):
                rgb = tuple(float(v) for v in words[-4:-1])
                if words[-1] == "SCN":
                    colour = rgb
                else:
                    fills.add(rgb)
            elif words and words[-1] == "m":
                at = (float(words[0]), float(words[1]))
            elif words and words[-1] in ("l", "c") and colour is not None:
                end = (float(words[-3]), float(words[-2]))
                segments.setdefault(colour, []).append((at, end))
                at = end
    return segments, fills


def extent(segments):
    xs = [p[0] for segment in segments for p in segment]
    ys = [p[1] for segment in segments for p in segment]
    return min(xs), min(ys), max(xs), max(ys)


def check_librecad(command, path, name, expected):
    # dxf2pdf prints FOLDER/NAME.DXF to FOLDER/NAME.pdf (its -o takes no file name), fitted to
    # the page (-a); Qt draws it without a display.
    pdf = os.path.splitext(path)[0] + ".pdf"
    if os.path.exists(pdf):
        os.remove(pdf)
    result = subprocess.run(command + ["dxf2pdf", "-a", path], capture_output=True, text=True,
                            timeout=120, env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    assert result.returncode == 0 and "DONE" in result.stdout + result.stderr, result
    segments, fills = pdf_paths(pdf)
    strokes, filled = printed_colours(expected)
    assert set(segments) == strokes and fills == filled, (sorted(segments), sorted(fills))
    if name != "FLOORPLAN.DXF":
        return
    # The walls' outer outline, 6000 by 4000 from the origin, gives the page's scale; the
    # page's y runs down.
    x0, y0, x1, y1 = extent(segments[PRINTED[7]])
    scale = 6000 / (x1 - x0)
    assert abs(scale - 4000 / (y1 - y0)) <= 1e-3 * scale

    def world_point(p):
        return [(p[0] - x0) * scale, (y1 - p[1]) * scale]

    tolerance = 3 * scale  # the page's coordinates are whole units
    # The doors' lines and arcs where the three inserts put them: every green point on one,
    # every one drawn.
    placed = world(expected)
    hits = [0] * len(placed)
    for segment in segments[PRINTED[3]]:
        for p in map(world_point, segment):
            near_ones = [k for k, (kind, where) in enumerate(placed)
                         if (segment_distance(p, *where) if kind == "LINE"
                             else arc_distance(p, *where)) <= tolerance]
            assert near_ones, f"a door's point {p} lies on no inserted entity"
            for k in near_ones:
                hits[k] += 1
    assert all(hits), hits
    # The hidden outline, -150 to 6150 by -150 to 4150, dashed 200 -100: two thirds drawn.
    red = segments[PRINTED[1]]
    rx0, ry0, rx1, ry1 = extent(red)
    assert near(world_point((rx0, ry1)) + world_point((rx1, ry0)), [-150, -150, 6150, 4150],
                tolerance)
    on_outline = [s for s in red
                  if all(min(abs(p[0] - rx0), abs(p[0] - rx1), abs(p[1] - ry0),
                             abs(p[1] - ry1)) <= 1 for p in s)]
    drawn = sum(math.dist(a, b) for a, b in on_outline) / (2 * (rx1 - rx0 + ry1 - ry0))
    assert abs(drawn - 2 / 3) <= 0.03, drawn
    # The window with its rounded corners, 1200 to 2600 by 3750 to 4050.
    bx0, by0, bx1, by1 = extent(segments[PRINTED[5]])
    assert near(world_point((bx0, by1)) + world_point((bx1, by0)), [1200, 3750, 2600, 4050],
                tolerance)


def arc_distance(p, center, radius, start, end):
    """The distance of the point p from the arc counter-clockwise from start to end, or from
    the nearer end where p lies outside the arc's angle."""
    def turn(q):
        return math.atan2(q[1] - center[1], q[0] - center[0]) % (2 * math.pi)
    if (turn(p) - turn(start)) % (2 * math.pi) <= (turn(end) - turn(start)) % (2 * math.pi):
        return abs(math.dist(p, center[:2]) - radius)
    return min(math.dist(p, start[:2]), math.dist(p, end[:2]))


def segment_distance(p, a, b):
    """The distance of the point p from the segment a to b (the first two coordinates)."""
    (ax, ay), (bx, by) = a[:2], b[:2]
    length = (bx - ax) ** 2 + (by - ay) ** 2
    t = max(0, min(1, ((p[0] - ax) * (bx - ax) + (p[1] - ay) * (by - ay)) / length))
    return math.dist(p, (ax + t * (bx - ax), ay + t * (by - ay)))
