"""What a DXF reader must find in the drawings of the new words: WORDS.DXF (every new word,
tests/writers/every_word.c) and FLOORPLAN.DXF (examples/floor_plan/floor_plan.c), worked out
from the programs' calls and the renderings, not from the files. Reals come back as the text
the file holds: one decimal (a gap of 1.25 as 1.3), a bulge with 15 significant digits.

A reading is a dict in one shape for every reader:
  units: $INSUNITS
  linetypes: {name: [dash elements]}
  layers: {name: [colour number (negative when off), line type, frozen]}
  blocks: {name: [entities]}
  entities: [entity] in file order; each entity {"type", "layer", "color", "linetype", ...},
    color and linetype None where the record has none (the pen unset); a POLYLINE with
    "closed" and its vertices [x, y, z, bulge]; an INSERT with its name, insertion point,
    scales, rotation and array [columns, rows, column spacing, row spacing] or None.

world() gives, per drawing, the lines, circles and arcs that the inserts put into the world,
block point minus base point, scaled, rotated and moved to the insertion point, worked out
here.
"""

import math

QUARTER = math.tan(math.atan(1.0) / 2)  # the bulge of a quarter circle, as the programs pass it
assert QUARTER == 0.41421356237309503  # the literal of every_word.c


def entity(kind, layer, color=None, linetype=None, **attributes):
    return dict(type=kind, layer=layer, color=color, linetype=linetype, **attributes)


def insert(name, layer, at, scale, rotation, array=None, color=None, linetype=None):
    return entity("INSERT", layer, color, linetype, name=name, insert=at, scale=scale,
                  rotation=rotation, array=array)


def polyline(layer, closed, vertices):
    return entity("POLYLINE", layer, closed=closed,
                  vertices=[[x, y, 0.0, b] for x, y, b in vertices])


def line(layer, start, end, color=None, linetype=None):
    return entity("LINE", layer, color, linetype, start=start, end=end)


def rounded(x0, y0, x1, y1, r):
    q = QUARTER
    return [(x0 + r, y0, 0), (x1 - r, y0, q), (x1, y0 + r, 0), (x1, y1 - r, q),
            (x1 - r, y1, 0), (x0 + r, y1, q), (x0, y1 - r, 0), (x0, y0 + r, q)]


def rectangle(x0, y0, x1, y1):
    return [(x0, y0, 0), (x1, y0, 0), (x1, y1, 0), (x0, y1, 0)]


def placed(point, base, at, scale, rotation):
    """A block's point in the world: moved by -base, scaled, rotated by degrees, moved to at."""
    x, y = (point[0] - base[0]) * scale[0], (point[1] - base[1]) * scale[1]
    c, s = math.cos(math.radians(rotation)), math.sin(math.radians(rotation))
    return [at[0] + c * x - s * y, at[1] + s * x + c * y, 0.0]


def words():
    mark = [line("0", [1.0, 1.0, 0.0], [3.0, 1.0, 0.0]),
            entity("CIRCLE", "0", 0, "BYBLOCK", center=[2.0, 1.0, 0.0], radius=0.5)]
    return {
        "units": 5,
        "linetypes": {"CONTINUOUS": [], "ZIGDOT": [3, -1.5, 0, -1.5], "DASHED": [5, -2.5],
                      "HIDDEN": [2.5, -1.3], "CENTER": [10, -2, 2, -2], "DOTTED": [0, -0.5],
                      "DASHDOT": [4, -2, 0, -2]},
        "layers": {"WALLS": [7, "CONTINUOUS", False], "HIDDEN": [1, "DASHED", False],
                   "OFF": [-2, "CENTER", False], "FROZEN": [3, "DOTTED", True],
                   "LOCKED": [4, "ZIGDOT", False]},
        "blocks": {"MARK": mark},
        "entities": [
            insert("MARK", "WALLS", [10.0, 20.0, 0.0], [2.0, 2.0, 2.0], 90.0),
            insert("MARK", "WALLS", [50.0, 50.0, 0.0], [1.0, -1.0, 1.0], 0.0, color=6,
                   linetype="DASHDOT"),
            insert("MARK", "WALLS", [0.0, 80.0, 0.0], [1.0, 1.0, 1.0], 0.0,
                   array=[3, 2, 10.0, 5.0]),
            line("HIDDEN", [0.0, 0.0, 0.0], [100.0, 0.0, 0.0], 1, "DASHED"),
            entity("CIRCLE", "WALLS", 5, center=[30.0, 30.0, 0.0], radius=5.0),
            entity("POINT", "WALLS", 256, "BYLAYER", location=[40.0, 40.0, 0.0]),
            polyline("WALLS", True, rounded(60, 0, 80, 20, 2)),
            polyline("HIDDEN", True, [(90, 60, 1), (100, 60, 1)]),
            polyline("WALLS", False, [(0, 100, -1.0 / 3), (10, 100, 0), (20, 110, 0)]),
            entity("TRACE", "WALLS", 6, vertices=[[0.0, 60.0, 0.0], [10.0, 60.0, 0.0],
                                                  [0.0, 61.0, 0.0], [10.0, 61.0, 0.0]]),
        ],
    }


def floor_plan():
    door = [line("0", [0.0, 0.0, 0.0], [0.0, 900.0, 0.0]),
            entity("ARC", "0", center=[0.0, 0.0, 0.0], radius=900.0, start_angle=0.0,
                   end_angle=90.0)]
    return {
        "units": 4,
        "linetypes": {"CONTINUOUS": [], "DASHED": [200, -100], "CENTER": [400, -80, 80, -80]},
        "layers": {"WALLS": [7, "CONTINUOUS", False], "HIDDEN": [1, "DASHED", False],
                   "DOORS": [3, "CONTINUOUS", False], "WINDOWS": [5, "CONTINUOUS", False],
                   "NOTES": [2, "CONTINUOUS", False]},
        "blocks": {"DOOR": door},
        "entities": [
            polyline("WALLS", True, rectangle(0, 0, 6000, 4000)),
            polyline("WALLS", True, rectangle(200, 200, 5800, 3800)),
            line("WALLS", [3500.0, 200.0, 0.0], [3500.0, 1500.0, 0.0]),
            line("WALLS", [3500.0, 2400.0, 0.0], [3500.0, 3800.0, 0.0]),
            insert("DOOR", "DOORS", [1000.0, 200.0, 0.0], [1.0, 1.0, 1.0], 0.0),
            insert("DOOR", "DOORS", [3500.0, 1500.0, 0.0], [1.0, 1.0, 1.0], 90.0),
            insert("DOOR", "DOORS", [5800.0, 3000.0, 0.0], [0.8, 0.8, 1.0], 180.0),
            polyline("WINDOWS", True, rounded(1200, 3750, 2600, 4050, 60)),
            polyline("WALLS", True, [(4500, 2000, 1), (4800, 2000, 1)]),
            polyline("HIDDEN", True, rectangle(-150, -150, 6150, 4150)),
            line("WALLS", [200.0, 2000.0, 0.0], [3500.0, 2000.0, 0.0], 1, "CENTER"),
            entity("TEXT", "NOTES", insert=[800.0, 2600.0, 0.0], text="LIVING"),
            entity("TEXT", "NOTES", insert=[4000.0, 3200.0, 0.0], text="KITCHEN"),
        ],
    }


EXPECTED = {"WORDS.DXF": words, "FLOORPLAN.DXF": floor_plan}


def world(drawing):
    """The lines ([start, end]), circles ([center, radius]) and arcs ([center, radius, start,
    end], counter-clockwise from start to end where the insert mirrors nothing) that the
    drawing's inserts put into the world, insert by insert and copy by copy, in the block's
    order."""
    blocks = drawing["blocks"]
    placed_entities = []
    for e in drawing["entities"]:
        if e["type"] != "INSERT":
            continue
        base = {"MARK": [1.0, 1.0], "DOOR": [0.0, 0.0]}[e["name"]]
        columns, rows, column_step, row_step = e["array"] or [1, 1, 0.0, 0.0]
        for row in range(rows):
            for column in range(columns):
                # The array's steps run along the insert's rotated axes.
                c, s = math.cos(math.radians(e["rotation"])), math.sin(math.radians(e["rotation"]))
                dx, dy = column * column_step, row * row_step
                at = [e["insert"][0] + c * dx - s * dy, e["insert"][1] + s * dx + c * dy]
                for b in blocks[e["name"]]:
                    if b["type"] == "LINE":
                        placed_entities.append(("LINE", [
                            placed(b["start"], base, at, e["scale"], e["rotation"]),
                            placed(b["end"], base, at, e["scale"], e["rotation"])]))
                    else:
                        where = [placed(b["center"], base, at, e["scale"], e["rotation"]),
                                 b["radius"] * abs(e["scale"][0])]
                        if b["type"] == "ARC":  # and its ends
                            where += [placed(angle_point(b["center"], b["radius"], angle),
                                             base, at, e["scale"], e["rotation"])
                                      for angle in (b["start_angle"], b["end_angle"])]
                        placed_entities.append((b["type"], where))
    return placed_entities


def angle_point(center, radius, degrees):
    return [center[0] + radius * math.cos(math.radians(degrees)),
            center[1] + radius * math.sin(math.radians(degrees))]


def arc_of(start, end, bulge):
    """The arc from start to end of the bulge: its center, radius and the point halfway along
    it, from the chord and the sagitta (bulge times half the chord)."""
    (x0, y0), (x1, y1) = start[:2], end[:2]
    chord = math.hypot(x1 - x0, y1 - y0)
    mx, my = (x0 + x1) / 2, (y0 + y1) / 2
    nx, ny = (y1 - y0) / chord, -(x1 - x0) / chord  # the chord's normal, to its right
    sagitta = bulge * chord / 2
    middle = (mx + nx * sagitta, my + ny * sagitta)
    radius = chord * (1 + bulge * bulge) / (4 * abs(bulge))
    offset = radius - abs(sagitta)  # from the chord's middle to the centre, away from the arc
    sign = 1 if bulge > 0 else -1
    center = (mx - sign * nx * offset, my - sign * ny * offset)
    return center, radius, middle


def close(a, b, tolerance):
    if isinstance(a, (list, tuple)):
        return len(a) == len(b) and all(close(x, y, tolerance) for x, y in zip(a, b))
    if isinstance(a, float) or isinstance(b, float):
        return math.isclose(a, b, rel_tol=tolerance, abs_tol=tolerance)
    return a == b


def differences(expected, actual, tolerance, path="", not_kept=()):
    """The places where a reading differs from the expected one, as text."""
    if isinstance(expected, dict):
        problems = []
        for key in expected:
            if (path.rsplit("/", 1)[-1], key) in not_kept or key in not_kept:
                continue
            if key not in actual:
                problems.append(f"{path}/{key}: missing")
            else:
                problems += differences(expected[key], actual[key], tolerance, f"{path}/{key}",
                                        not_kept)
        return problems
    if isinstance(expected, list) and expected and isinstance(expected[0], dict):
        if len(expected) != len(actual):
            return [f"{path}: {len(actual)} entries, expected {len(expected)}"]
        problems = []
        for i, (e, a) in enumerate(zip(expected, actual)):
            problems += differences(e, a, tolerance, f"{path}[{i}]", not_kept)
        return problems
    if isinstance(expected, (int, float)) and not isinstance(expected, bool):
        expected = float(expected) if isinstance(actual, float) else expected
    return [] if close(expected, actual, tolerance) else [f"{path}: {actual!r}, expected "
                                                          f"{expected!r}"]
