"""An independent model of the drawings that ZORBAN1 and ZORBAN2 write, made from the group
tables of the procedures and the rules of the value renderings, with exact rational arithmetic.
It shares no code with the library and is used to make tests/programs/data/ZORBAN1.DXF and the
expected ZORBAN2.DXF of each dialogue.

Run as a script, it writes the expected ZORBAN1.DXF:  drawing_model.py OUTPUT_PATH

Numbers:
- A Double or Extended value is a Fraction (its exact value) with a sign flag, so that -0 keeps
  its sign. Extended operations round the exact result to a 64-bit significand, the store to a
  Double rounds to 53 bits, both to nearest with ties to even. The values of these two drawings
  stay far from overflow and underflow, which the model does not cover.
- A rendering first rounds the exact value to 18 significant decimal digits, ties to even, then
  rounds that decimal half away from zero to the digits asked for: one decimal (fixed), none
  (whole), or 15 significant digits (scientific, " d.ddddddddddddddE+dddd").
"""

import sys
from fractions import Fraction


class Real:
    """An exact real with a sign bit of its own (for -0)."""

    def __init__(self, value, negative=None):
        self.value = Fraction(value)
        self.negative = self.value < 0 if negative is None else negative

    @staticmethod
    def of_double(x):
        x = float(x)
        return Real(Fraction(x), str(x).startswith("-"))


def round_significand(q, bits):
    """q rounded to `bits` significant bits, to nearest with ties to even."""
    if q == 0:
        return Fraction(0)
    magnitude = abs(q)
    exponent = magnitude.numerator.bit_length() - magnitude.denominator.bit_length()
    while Fraction(2) ** exponent > magnitude:
        exponent -= 1
    while Fraction(2) ** (exponent + 1) <= magnitude:
        exponent += 1
    unit = Fraction(2) ** (exponent - bits + 1)
    rounded = round(magnitude / unit) * unit  # Fraction rounds halves to even
    return rounded if q > 0 else -rounded


def extended(q):
    return round_significand(Fraction(q), 64)


def double(q):
    return round_significand(Fraction(q), 53)


EXTENDED_0_35 = extended(Fraction(35, 100))  # 0.349999999999999999994578...


def decimal_18(q):
    """(D, E): |q| rounded to 18 significant digits, D * 10^(E - 17), 10^17 <= D < 10^18."""
    magnitude = abs(Fraction(q))
    if magnitude == 0:
        return 0, 0
    exponent = len(str(magnitude.numerator)) - len(str(magnitude.denominator))
    while Fraction(10) ** exponent > magnitude:
        exponent -= 1
    while Fraction(10) ** (exponent + 1) <= magnitude:
        exponent += 1
    digits = round(magnitude / Fraction(10) ** (exponent - 17))
    if digits == 10**18:
        digits, exponent = 10**17, exponent + 1
    return digits, exponent


def half_away(q):
    """The integer nearest to q >= 0, halves rounded up."""
    return int(q + Fraction(1, 2))  # int() truncates towards zero


def fixed(real, decimals):
    digits, exponent = decimal_18(real.value)
    if exponent >= 36:
        return scientific(real, 18)
    scaled = half_away(digits * Fraction(10) ** (exponent - 17 + decimals))
    text = str(scaled).rjust(decimals + 1, "0")
    whole, fraction = text[: len(text) - decimals], text[len(text) - decimals:]
    sign = "-" if real.negative else ""
    return sign + whole + ("." + fraction if decimals > 0 else "")


def scientific(real, significant):
    digits, exponent = decimal_18(real.value)
    if digits == 0:
        mantissa = "0" * significant
    else:
        kept = half_away(Fraction(digits, 10 ** (18 - significant)))
        if kept == 10**significant:
            kept, exponent = 10 ** (significant - 1), exponent + 1
        mantissa = str(kept)
    sign = "-" if real.negative else " "
    exponent_sign = "+" if exponent >= 0 else "-"
    return f"{sign}{mantissa[0]}.{mantissa[1:]}E{exponent_sign}{abs(exponent):04d}"


def format_fixed(x):
    return fixed(x if isinstance(x, Real) else Real.of_double(x), 1)


def format_whole(x):
    return fixed(x if isinstance(x, Real) else Real.of_double(x), 0)


def format_scientific(x):
    return scientific(x if isinstance(x, Real) else Real.of_double(x), 15)


class Drawing:
    """The groups that a sequence of calls writes, as (code, value text) pairs."""

    def __init__(self):
        self.groups = []

    def group(self, code, value):
        self.groups.append((code, value))

    def text(self):
        return "".join(f"{code}\r\n{value}\r\n" for code, value in self.groups).encode("latin-1")

    # The file and the sections before the entities.

    def close(self):
        self.group(0, "ENDSEC")
        self.group(0, "EOF")

    def header(self, min_x, min_y, max_x, max_y):
        self.group(0, "SECTION")
        self.group(2, "HEADER")
        self.group(9, "$EXTMIN")
        self.group(10, format_fixed(min_x))
        self.group(20, format_fixed(min_y))
        self.group(9, "$EXTMAX")
        self.group(10, format_fixed(max_x))
        self.group(20, format_fixed(max_y))
        self.group(0, "ENDSEC")

    def start_tables(self, layer_count):
        for code, value in [(0, "SECTION"), (2, "TABLES"), (0, "TABLE"), (2, "LTYPE"), (70, "1"),
                            (0, "LTYPE"), (2, "CONTINUOUS"), (70, "64"), (3, "Solid line"),
                            (72, "65"), (73, "0"), (40, "0.0"), (0, "ENDTAB"), (0, "TABLE"),
                            (2, "LAYER")]:
            self.group(code, value)
        self.group(70, str(layer_count))

    def add_layer(self, layer, color):
        self.group(0, "LAYER")
        self.group(2, layer)
        self.group(70, "0")
        self.group(62, str(color))
        self.group(6, "CONTINUOUS")

    def start_view_table(self, view_count):
        self.group(0, "ENDTAB")
        self.group(0, "TABLE")
        self.group(2, "VIEW")
        self.group(70, str(view_count))

    def end_tables(self):
        self.group(0, "ENDTAB")
        self.group(0, "ENDSEC")
        self.group(0, "SECTION")
        self.group(2, "ENTITIES")

    # Entities.

    def entity(self, kind, layer):
        self.group(0, kind)
        self.group(8, layer)

    def points(self, *codes_and_values):
        for code, value in codes_and_values:
            self.group(code, format_fixed(value))

    def text10(self, x, y, z, height, rotation, text, layer):
        self.entity("TEXT", layer)
        self.points((10, x), (20, y), (30, z), (40, height))
        self.group(1, text)
        self.points((50, rotation))

    def arc(self, x, y, z, radius, start, end, layer):
        self.entity("ARC", layer)
        self.points((10, x), (20, y), (30, z), (40, radius), (50, start), (51, end))

    def solid(self, x1, y1, z1, x2, y2, z2, x3, y3, z3, x4, y4, z4, layer):
        self.entity("SOLID", layer)
        self.points((10, x1), (20, y1), (30, z1), (11, x2), (21, y2), (31, z2),
                    (12, x4), (22, y4), (32, z4), (13, x3), (23, y3), (33, z3))

    def line(self, x1, y1, z1, x2, y2, z2, layer):
        self.entity("LINE", layer)
        self.points((10, x1), (20, y1), (30, z1), (11, x2), (21, y2), (31, z2))

    def poly(self, layer):
        self.entity("POLYLINE", layer)
        self.group(66, "1")

    def vertex(self, x, y, z, start_width, end_width, layer):
        self.entity("VERTEX", layer)
        self.points((10, x), (20, y), (30, z), (40, start_width), (41, end_width))

    def end_poly(self):
        self.group(0, "SEQEND")

    def circle(self, x, y, z, radius, thickness, layer):
        self.entity("CIRCLE", layer)
        self.points((10, x), (20, y), (30, z), (40, radius), (39, thickness))

    # Chart elements: sums and tick positions in Extended, rounded to Double where they are
    # passed to an entity writer, rendered unrounded where the axis writes them itself.

    def bar(self, x, y, width, height, layer):
        x, y = Fraction(x), Fraction(y)
        right = double(extended(x + Fraction(width)))
        top = double(extended(y + Fraction(height)))
        self.solid(x, y, 0, right, y, 0, right, top, 0, x, top, 0, layer)

    def label(self, layer, x_text, y_text, text):
        self.entity("TEXT", layer)
        self.group(10, x_text)
        self.group(20, y_text)
        self.group(30, "0")
        self.group(40, format_scientific(0.25))
        self.group(1, text)

    def x_axis(self, x_start, y, x_end, divisions, layer):
        x_start, y, x_end = Fraction(x_start), Fraction(y), Fraction(x_end)
        step = double(extended(extended(x_end - x_start) / divisions))
        self.line(x_start, y, 0, x_end, y, 0, layer)
        for i in range(divisions + 1):
            xi = extended(x_start + extended(i * step))
            text = format_fixed(Real(xi))
            self.line(double(xi), double(extended(y + Fraction(1, 4))), 0, double(xi), y, 0, layer)
            self.label(layer, format_fixed(Real(xi)),
                       format_scientific(Real(extended(y - EXTENDED_0_35))), text)

    def y_axis(self, x, y_start, y_end, divisions, layer):
        x, y_start, y_end = Fraction(x), Fraction(y_start), Fraction(y_end)
        step = double(extended(extended(y_end - y_start) / divisions))
        width = double(extended(extended(Fraction(1, 4) * len(format_fixed(float(y_end))))
                                + Fraction(1, 4)))
        self.line(x, y_start, 0, x, y_end, 0, layer)
        for i in range(divisions + 1):
            yi = extended(y_start + extended(i * step))
            text = format_fixed(Real(yi))
            self.line(x, double(yi), 0, double(extended(x + Fraction(1, 4))), double(yi), 0, layer)
            self.label(layer, format_whole(Real(extended(x - width))),
                       format_scientific(Real(yi)), text)


def zorban1():
    """The bytes of ZORBAN1.DXF: the sample drawing, call by call."""
    d = Drawing()
    d.header(1.0, 1.0, 10.0, 10.0)
    d.start_tables(5)
    for layer, color in [("LINES", 1), ("TEXT", 7), ("ARC", 1), ("SOLID", 5), ("POLY", 7)]:
        d.add_layer(layer, color)
    d.start_view_table(0)
    d.end_tables()
    d.bar(-2.0, -2.0, 15.0, 16.0, "POLY")
    for i in range(1, 6):
        d.bar(2 * i, 1.0, 1.0, 2 * i, "SOLID")
    for i in range(1, 6):
        d.bar(2 * i - 1, 1.0, 1.0, 2 * i - 1, "LINES")
    d.poly("POLY")
    d.vertex(3.0, 1.0, 0.0, 0.5, 0.25, "POLY")
    d.vertex(4.0, 3.0, 0.0, 0.35, 0.5, "POLY")
    d.vertex(5.0, 3.0, 0.0, 0.75, 0.15, "POLY")
    d.vertex(7.0, 5.0, 0.0, 0.25, 0.25, "POLY")
    d.end_poly()
    d.line(0.0, 0.5, 0.0, 10.0, 0.5, 0.0, "LINES")
    d.line(0.0, 0.5, 0.0, 0.0, 8.0, 0.0, "LINES")
    d.text10(2.0, 12.0, 0.0, 0.5, 0.0, "Vormalin! from Virel", "TEXT")
    d.circle(3.0, 3.0, 0.0, 2.0, 0.0, "ARC")
    for i in range(1, 9):
        d.text10(3.0, 7.0, 0.0, 0.25, 45 * i, "Vormalin!", "TEXT")
    d.arc(6.0, 5.0, 0.0, 5.0, -10.0, 110.0, "ARC")
    d.solid(7.5, 1.0, 0.0, 9.5, 1.0, 0.0, 9.5, 6.0, 0.0, 7.5, 3.0, 0.0, "TEXT")
    d.x_axis(0.0, 0.0, 10.0, 10, "TEXT")
    d.y_axis(0.0, 0.0, 10.0, 10, "TEXT")
    d.close()
    return d.text()


def zorban2_start():
    """The drawing of ZORBAN2 up to its first bar: header and tables."""
    d = Drawing()
    d.header(1.0, 1.0, 10.0, 10.0)
    d.start_tables(3)
    for layer, color in [("TITLE", 3), ("BARS", 7), ("AXES", 1)]:
        d.add_layer(layer, color)
    d.start_view_table(0)
    d.end_tables()
    return d


def zorban2(values):
    """The bytes of ZORBAN2.DXF for ten answers, given as Python floats."""
    d = zorban2_start()
    maximum = 0.0
    for n, value in enumerate(values):
        if value > maximum:
            maximum = value
        d.bar(n, 0.0, 1.0, Real.of_double(value).value, "BARS")
    d.x_axis(0.0, 0.0, 10.0, 10, "AXES")
    d.y_axis(0.0, 0.0, maximum, 10, "AXES")
    d.text10(2.0, maximum + 1.0, 0.0, 0.25, 0.0, "Vormalin Bar Chart Demo", "TITLE")
    d.close()
    return d.text()


def zorban2_bars(values):
    """The bytes that ZORBAN2 has handed to the library once the bars of `values` are written."""
    d = zorban2_start()
    for n, value in enumerate(values):
        d.bar(n, 0.0, 1.0, Real.of_double(value).value, "BARS")
    return d.text()


if __name__ == "__main__":
    with open(sys.argv[1], "wb") as out:
        out.write(zorban1())
