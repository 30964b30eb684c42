"""Reads the drawings in a folder with GDAL's DXF driver (ogrinfo of Debian's gdal-bin) and
checks what it found against the same expected content as the other readers: ZORBAN1.DXF and
ZORBAN2.DXF against the content worked out from the programs' calls (drawings.py), EVERY.DXF
against ezdxf's reading of it.

GDAL makes one feature per entity, in file order, with no entity type of its own: a TEXT is a
POINT with a Text field and a LABEL style, a POINT a POINT, a LINE or POLYLINE a LINESTRING of
its points (a POLYLINE's widths are not kept), an ARC or CIRCLE a LINESTRING of points along
it (a CIRCLE with a thickness a POLYHEDRALSURFACE of the cylinder), a SOLID a filled POLYGON
of its outline (2-D), a 3DFACE a POLYGON Z of its corners. Its style gives a TEXT's height and
rotation and the colour of the entity's layer, which every entity here takes (BYLAYER). GDAL
keeps only the first 256 characters of a TEXT and gives no geometry for INF or NAN: none of
these drawings has either.

Usage: script_test.py gdal_reader.py -- FOLDER [OGRINFO]
"""

import math
import os
import re
import subprocess

import pytest

import script_test
from drawings import EXPECTED, counts
from read_drawings import FILES, read_with_ezdxf

# GDAL's colours of the colour numbers of these drawings' layers (7 is drawn black on white).
COLOURS = {1: "#ff0000", 3: "#00ff00", 5: "#0000ff", 7: "#000000"}
TOLERANCE = 1e-9  # ogrinfo prints 15 significant digits


class Mismatch(AssertionError):
    pass


def read_with_gdal(ogrinfo, path):
    """[{"layer", "text", "linetype", "style", "geometry", "parts", "points"}] in file order:
    parts are the geometry's coordinate lists, one for each point, line, ring or patch; points
    all their coordinate tuples one after the other."""
    result = subprocess.run([ogrinfo, "-ro", "-al", "-q", path], capture_output=True,
                            text=True, timeout=120)
    if result.returncode != 0 or "ERROR" in result.stderr:
        raise Mismatch(f"ogrinfo {path}: status {result.returncode}: {result.stderr.strip()}")
    fields = {"Layer": "layer", "Text": "text", "Linetype": "linetype"}
    features = []
    for block in re.split(r"^OGRFeature\(\w+\):\d+\n", result.stdout, flags=re.M)[1:]:
        feature = {"layer": None, "text": None, "linetype": None, "style": "", "geometry": None,
                   "parts": [], "points": []}
        for line in block.strip().split("\n"):
            line = line.strip()
            field = re.match(r"^(\w+) \(String\) = ", line)
            if field and field[1] in fields:
                feature[fields[field[1]]] = line[field.end():]
            elif line.startswith("Style = "):
                feature["style"] = line[len("Style = "):]
            elif re.match(r"^[A-Z]+( Z)? \(", line):
                feature["geometry"] = line.split(" (")[0].replace(" Z", "")
                feature["parts"] = [[[float(v) for v in p.split()] for p in part.split(",")]
                                    for part in re.findall(r"\(([^()]+)\)", line)]
                feature["points"] = [tuple(p) for part in feature["parts"] for p in part]
        features.append(feature)
    return features

def near(a, b):
    return all(math.isclose(x, y, rel_tol=TOLERANCE, abs_tol=TOLERANCE) for x, y in zip(a, b)) \
        and len(a) == len(b)


def on_circle(points, center, radius):
    return all(math.isclose(math.hypot(p[0] - center[0], p[1] - center[1]), radius,
                            rel_tol=TOLERANCE) for p in points)


def angle_point(center, radius, degrees):
    return (center[0] + radius * math.cos(math.radians(degrees)),
            center[1] + radius * math.sin(math.radians(degrees)), center[2])


def style_value(style, key):
    match = re.search(r"[(,]" + key + r":([^,)]+)", style)
    return match.group(1) if match else None


def check(feature, entity, colour):
    """Raises Mismatch where the GDAL feature does not hold the entity."""
    kind = entity["type"]
    geometry, points = feature["geometry"], feature["points"]
    problems = []
    if feature["layer"] != entity["layer"]:
        problems.append(f"layer {feature['layer']!r}")
    if colour not in (style_value(feature["style"], "c"), style_value(feature["style"], "fc")):
        problems.append(f"style {feature['style']!r} without the layer's colour {colour}")
    if kind == "TEXT":
        height = float(style_value(feature["style"], "s").rstrip("g"))
        rotation = float(style_value(feature["style"], "a") or 0)
        if (geometry, feature["text"]) != ("POINT", entity["text"]) \
                or not near(points[0], entity["insert"]) \
                or not near((height, rotation), (entity["height"], entity["rotation"])):
            problems.append("not the TEXT's point, text, height and rotation")
    elif kind == "POINT":
        if geometry != "POINT" or feature["text"] is not None \
                or not near(points[0], entity["location"]):
            problems.append("not the POINT")
    elif kind == "LINE":
        if geometry != "LINESTRING" or len(points) != 2 \
                or not near(points[0] + points[1], entity["start"] + entity["end"]):
            problems.append("not the LINE's two points")
    elif kind == "POLYLINE":
        if geometry != "LINESTRING" or len(points) != len(entity["vertices"]) \
                or not all(near(p, v[:3]) for p, v in zip(points, entity["vertices"])):
            problems.append("not the POLYLINE's vertices")
    elif kind == "SOLID":
        v = entity["vertices"]  # the file's order: the third and fourth cross the outline
        outline = [v[0], v[1], v[3], v[2], v[0]]
        if geometry != "POLYGON" or "BRUSH" not in feature["style"] \
                or len(points) != 5 or not all(near(p, q[:2]) for p, q in zip(points, outline)):
            problems.append("not the SOLID's filled outline")
    elif kind == "3DFACE":
        v = entity["vertices"]
        if geometry != "POLYGON" or len(points) != 5 \
                or not all(near(p, q) for p, q in zip(points, v + [v[0]])):
            problems.append("not the 3DFACE's corners")
    elif kind == "CIRCLE":
        center, radius, thickness = entity["center"], entity["radius"], entity["thickness"]
        levels = {center[2], center[2] + thickness}
        wanted = "LINESTRING" if thickness == 0 else "POLYHEDRALSURFACE"
        if geometry != wanted or not on_circle(points, center, radius) \
                or {p[2] for p in points} != levels \
                or (thickness == 0 and not near(points[0], points[-1])):
            problems.append(f"not the CIRCLE as a {wanted}")
    elif kind == "ARC":
        center, radius = entity["center"], entity["radius"]
        ends = {tuple(round(v, 9) for v in angle_point(center, radius, entity[a]))
                for a in ("start_angle", "end_angle")}
        if geometry != "LINESTRING" or not on_circle(points, center, radius) \
                or {tuple(round(v, 9) for v in p) for p in (points[0], points[-1])} != ends:
            problems.append("not the ARC from its start to its end angle")
    else:
        problems.append(f"no rule for the entity type {kind}")
    if problems:
        raise Mismatch("; ".join(problems))


@pytest.mark.parametrize("name", FILES)
def test_gdal_finds_a_feature_for_each_entity(name):
    folder, *tool = script_test.arguments()
    path = os.path.join(folder, name)
    expected = EXPECTED[name]() if name in EXPECTED else read_with_ezdxf(path)
    features = read_with_gdal(tool[0] if tool else "ogrinfo", path)
    if len(features) != len(expected["entities"]):
        raise Mismatch(f"{name}: GDAL read {len(features)} features, expected one for each "
                       f"of {counts(expected)}")
    for index, (feature, entity) in enumerate(zip(features, expected["entities"])):
        try:
            check(feature, entity, COLOURS[expected["layers"][entity["layer"]]])
        except Mismatch as error:
            raise Mismatch(f"{name}: feature {index} ({entity['type']} on "
                           f"{entity['layer']}): {error}\n  read: {feature}") from None
    print(f"gdal: {name}: {counts(expected)}")
