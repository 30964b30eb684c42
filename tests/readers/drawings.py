"""What a DXF reader must find in the drawings of ZORBAN1 and ZORBAN2, and the comparison that
every reader's check uses. The content is read from the groups of the drawing model
(tests/support/drawing_model.py) by the meaning that DXF gives each group code, so the calls of
the programs and the renderings of their values live in the model alone.

A reading is a dict in one shape for every reader:
  extmin, extmax: [x, y] of the header variables $EXTMIN and $EXTMAX
  layers: {name: colour number}
  entities: [{"type": ..., "layer": ..., attributes...}] in file order, a POLYLINE with its
  vertices [x, y, z, start width, end width] and no separate VERTEX or SEQEND record.

Every real comes back as its text in the file: one decimal (0.25 as 0.3, 0.15 as 0.1), except
in the axis labels, whose Y and height are written in scientific notation (-0.35, 0.25) and
the X of a Y-axis label as a whole number.
"""

import json
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))

import drawing_model  # noqa: E402

# ZORBAN2's answers, as tests/readers/dialogue.txt types them: an empty line is passed over and
# of "3 7" only the 3 counts.
ZORBAN2_VALUES = [1, 2.5, -1, 3, 10, 0.725, 4, 0.5, 6, 8.75]

# The attributes of each entity: (name, group codes of its value); a point has three codes.
# An attribute whose groups the record lacks has the DXF default 0.
ATTRIBUTES = {
    "LINE": [("start", (10, 20, 30)), ("end", (11, 21, 31))],
    "SOLID": [("vertices", ((10, 20, 30), (11, 21, 31), (12, 22, 32), (13, 23, 33)))],
    "3DFACE": [("vertices", ((10, 20, 30), (11, 21, 31), (12, 22, 32), (13, 23, 33)))],
    "TEXT": [("insert", (10, 20, 30)), ("height", 40), ("rotation", 50), ("text", 1)],
    "POINT": [("location", (10, 20, 30))],
    "CIRCLE": [("center", (10, 20, 30)), ("radius", 40), ("thickness", 39)],
    "ARC": [("center", (10, 20, 30)), ("radius", 40), ("start_angle", 50), ("end_angle", 51)],
}


def _value(groups, codes):
    if isinstance(codes, tuple):
        return [_value(groups, code) for code in codes]
    if codes == 1:
        return groups.get(1, "")
    return float(groups.get(codes, "0"))


def reading(groups):
    """The reading of a drawing given as (code, value text) pairs."""
    records = []
    for code, value in groups:
        if code == 0:
            records.append([])
        records[-1].append((code, value))
    result = {"layers": {}, "entities": []}
    section = None
    for record in records:
        kind, fields = record[0][1], dict(record[1:])
        if kind == "SECTION":
            section = fields[2]
            if section == "HEADER":
                pairs = record[1:]
                for i, (code, value) in enumerate(pairs):
                    if code == 9:
                        result[value[1:].lower()] = [float(pairs[i + 1][1]), float(pairs[i + 2][1])]
        elif section == "TABLES" and kind == "LAYER":
            result["layers"][fields[2]] = int(fields[62])
        elif section == "ENTITIES" and kind == "VERTEX":
            result["entities"][-1]["vertices"].append(_value(fields, (10, 20, 30, 40, 41)))
        elif section == "ENTITIES" and kind == "POLYLINE":
            result["entities"].append({"type": kind, "layer": fields[8], "vertices": []})
        elif section == "ENTITIES" and kind in ATTRIBUTES:
            entity = {"type": kind, "layer": fields[8]}
            for name, codes in ATTRIBUTES[kind]:
                entity[name] = _value(fields, codes)
            result["entities"].append(entity)
    return result


EXPECTED = {
    "ZORBAN1.DXF": lambda: reading(drawing_model.zorban1_drawing().groups),
    "ZORBAN2.DXF": lambda: reading(drawing_model.zorban2_drawing(ZORBAN2_VALUES).groups),
}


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
