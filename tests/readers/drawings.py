"""What a DXF reader must find in the drawings of ZORBAN1 and ZORBAN2, worked out by hand from
the programs' calls, and the comparison that every reader's check uses.

A reading is a dict in one shape for every reader:
  extmin, extmax: [x, y] of the header variables $EXTMIN and $EXTMAX
  layers: {name: colour number}
  entities: [{"type": ..., "layer": ..., attributes...}] in file order, a POLYLINE with its
  vertices [x, y, z, start width, end width] and no separate VERTEX or SEQEND record.

Every real that a program passes reaches the file with one decimal, rounded half away from zero
from its 18-digit decimal value: 0.25 is read back as 0.3 and 0.75 as 0.8 (ties that the double
holds exactly), 0.35 as 0.3, 0.15 as 0.1 and 0.725 as 0.7 (the doubles lie below the ties),
8.75 as 8.8. The axis labels are the exceptions: the Y of every label and its height are
written in scientific notation and read back unrounded (-0.35, 0.25), and the X of a Y-axis
label is written as a whole number.
"""

import json
import math
from decimal import ROUND_HALF_UP, Decimal

# ZORBAN2's answers, as tests/readers/dialogue.txt types them: an empty line is passed over and
# of "3 7" only the 3 counts.
ZORBAN2_VALUES = [1, 2.5, -1, 3, 10, 0.725, 4, 0.5, 6, 8.75]


def one_decimal(value):
    """The value that a reader gets back from the one-decimal text of `value`: its 18-digit
    decimal value rounded half away from zero to one decimal."""
    digits = Decimal("%.17e" % value)  # 18 significant digits
    return float(digits.quantize(Decimal("0.1"), rounding=ROUND_HALF_UP))


def bar(x, y, width, height, layer):
    """A bar: one side along the base, then the opposite side in the same direction."""
    return solid(layer, (x, y), (x + width, y), (x, y + height), (x + width, y + height))


def solid(layer, *corners):
    return {"type": "SOLID", "layer": layer,
            "vertices": [[one_decimal(x), one_decimal(y), 0] for x, y in corners]}


def line(layer, start, end):
    return {"type": "LINE", "layer": layer,
            "start": [one_decimal(v) for v in start], "end": [one_decimal(v) for v in end]}


def text(layer, insert, height, rotation, string):
    return {"type": "TEXT", "layer": layer, "insert": list(insert), "height": height,
            "rotation": rotation, "text": string}


def x_axis(x_start, y, x_end, divisions, layer):
    """The axis line, then per tick a LINE rising 0.25 above the axis and its label 0.35
    below it; the tick positions here are whole numbers, exact in every precision."""
    step = (x_end - x_start) / divisions
    records = [line(layer, (x_start, y, 0), (x_end, y, 0))]
    for i in range(divisions + 1):
        x = x_start + i * step
        records.append(line(layer, (x, y + 0.25, 0), (x, y, 0)))
        records.append(text(layer, (x, y - 0.35, 0), 0.25, 0, "%.1f" % x))
    return records


def y_axis(x, y_start, y_end, divisions, layer):
    """The axis line, then per tick a LINE reaching 0.25 to the right and its label, all labels
    starting left of the axis by 0.25 per character of the label of `y_end`, plus 0.25."""
    step = (y_end - y_start) / divisions
    label_x = round(x - (0.25 * len("%.1f" % y_end) + 0.25))  # no ties for these ends
    records = [line(layer, (x, y_start, 0), (x, y_end, 0))]
    for i in range(divisions + 1):
        y = y_start + i * step
        records.append(line(layer, (x, y, 0), (x + 0.25, y, 0)))
        records.append(text(layer, (label_x, y, 0), 0.25, 0, "%.1f" % y))
    return records


def zorban1():
    entities = [bar(-2, -2, 15, 16, "POLY")]
    entities += [bar(2 * i, 1, 1, 2 * i, "SOLID") for i in range(1, 6)]
    entities += [bar(2 * i - 1, 1, 1, 2 * i - 1, "LINES") for i in range(1, 6)]
    widths = [(3, 1, 0.5, 0.25), (4, 3, 0.35, 0.5), (5, 3, 0.75, 0.15), (7, 5, 0.25, 0.25)]
    entities.append({"type": "POLYLINE", "layer": "POLY", "vertices": [
        [x, y, 0, one_decimal(start), one_decimal(end)] for x, y, start, end in widths]})
    entities.append(line("LINES", (0, 0.5, 0), (10, 0.5, 0)))
    entities.append(line("LINES", (0, 0.5, 0), (0, 8, 0)))
    entities.append(text("TEXT", (2, 12, 0), 0.5, 0, "Vormalin! from Virel"))
    entities.append({"type": "CIRCLE", "layer": "ARC", "center": [3, 3, 0], "radius": 2,
                     "thickness": 0})
    entities += [text("TEXT", (3, 7, 0), one_decimal(0.25), 45 * i, "Vormalin!")
                 for i in range(1, 9)]
    entities.append({"type": "ARC", "layer": "ARC", "center": [6, 5, 0], "radius": 5,
                     "start_angle": -10, "end_angle": 110})
    # Corners given around the outline; the third and fourth change places in the file.
    entities.append(solid("TEXT", (7.5, 1), (9.5, 1), (7.5, 3), (9.5, 6)))
    entities += x_axis(0, 0, 10, 10, "TEXT")
    entities += y_axis(0, 0, 10, 10, "TEXT")
    return {"extmin": [1, 1], "extmax": [10, 10],
            "layers": {"LINES": 1, "TEXT": 7, "ARC": 1, "SOLID": 5, "POLY": 7},
            "entities": entities}


def zorban2(values=ZORBAN2_VALUES):
    maximum = max([0.0] + values)
    entities = [bar(n, 0, 1, value, "BARS") for n, value in enumerate(values)]
    entities += x_axis(0, 0, 10, 10, "AXES")
    entities += y_axis(0, 0, maximum, 10, "AXES")
    entities.append(text("TITLE", (2, maximum + 1, 0), one_decimal(0.25), 0,
                         "Vormalin Bar Chart Demo"))
    return {"extmin": [1, 1], "extmax": [10, 10],
            "layers": {"TITLE": 3, "BARS": 7, "AXES": 1},
            "entities": entities}


EXPECTED = {"ZORBAN1.DXF": zorban1, "ZORBAN2.DXF": zorban2}


def counts(reading):
    """{type: number of entities}, for the messages."""
    result = {}
    for entity in reading["entities"]:
        result[entity["type"]] = result.get(entity["type"], 0) + 1
    return result


class Mismatch(AssertionError):
    pass


def _same(found, expected, where, rel_tol):
    if isinstance(expected, (list, tuple)):
        if not isinstance(found, (list, tuple)) or len(found) != len(expected):
            raise Mismatch(f"{where}: read {json.dumps(found)}, expected {json.dumps(expected)}")
        for i, (f, e) in enumerate(zip(found, expected)):
            _same(f, e, f"{where}[{i}]", rel_tol)
    elif isinstance(expected, str) or expected is None:
        if found != expected:
            raise Mismatch(f"{where}: read {found!r}, expected {expected!r}")
    elif not isinstance(found, (int, float)) or not math.isclose(
            found, expected, rel_tol=rel_tol, abs_tol=rel_tol):
        raise Mismatch(f"{where}: read {found!r}, expected {expected!r}")


def compare(found, expected, rel_tol=0.0, not_kept=(), added_layers=()):
    """Raises Mismatch at the first difference between two readings.

    rel_tol: the precision of the reader (dime keeps floats). not_kept: (type, attribute) pairs
    that the reader does not keep; ("POLYLINE", "widths") keeps only x, y, z of the vertices.
    added_layers: layers that a reader makes up itself when a drawing lacks them, passed over
    when only one of the two readings has them.
    """
    for name in ("extmin", "extmax"):
        _same(found[name], expected[name], name, rel_tol)
    def without_added(layers, other):
        return {k: v for k, v in layers.items() if k in other or k not in added_layers}
    read = without_added(found["layers"], expected["layers"])
    wanted = without_added(expected["layers"], found["layers"])
    if read != wanted:
        raise Mismatch(f"layers: read {read}, expected {wanted}")
    if counts(found) != counts(expected):
        raise Mismatch(f"entity counts: read {counts(found)}, expected {counts(expected)}")
    for index, (f, e) in enumerate(zip(found["entities"], expected["entities"])):
        where = f"entity {index} ({e['type']} on {e['layer']})"
        e = dict(e)
        for kind, attribute in not_kept:
            if kind == e["type"]:
                if attribute == "widths":
                    e["vertices"] = [v[:3] for v in e["vertices"]]
                else:
                    e.pop(attribute, None)
        if sorted(f) != sorted(e):
            raise Mismatch(f"{where}: read the attributes {sorted(f)}, expected {sorted(e)}")
        for key in e:
            _same(f[key], e[key], f"{where}.{key}", rel_tol)
