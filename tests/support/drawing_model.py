"""The independent model of the drawings that ZORBAN1 and ZORBAN2 write: the programs' calls,
the group tables of the procedures and the steps of the value renderings, in Python integers.
It shares no code with the library. tests/support/make_expected.py makes the expected files
from it; the program tests compare what the programs write with it, and the reader tests read
its groups as a DXF reader must (drawings.py).

Numbers:
- A Double or Extended value is a Real: its exact value (a Fraction) with a sign flag of its
  own, so that -0 keeps its sign. Extended operations round the exact result to a 64-bit
  significand, the store to a Double rounds to 53 bits, both to nearest with ties to even. The
  values of these drawings are finite and stay far from overflow and underflow, which the
  model does not cover (no INF, NAN or denormal).
- A rendering makes the 18-digit string as the library's arithmetic does: the decimal exponent
  estimated from the binary one, the value scaled by a power of ten with Extended products and
  quotients (the power table of 10^0 to 10^7, and of 10^8 up to 10^4096 each rounded to
  Extended), rounded to an integer, divided by ten when it reaches 10^18. That string is then
  rounded half away from zero to the digits asked for: one decimal (fixed), none (whole), or
  15 significant digits (scientific, " d.ddddddddddddddE+dddd"). The true 18-digit rounding of
  the value differs from this in the last digit for a few percent of values.
"""

from fractions import Fraction


class Real:
    """An exact real with a sign bit of its own (for -0)."""

    def __init__(self, value, negative=None):
        self.value = Fraction(value)
        self.negative = self.value < 0 if negative is None else negative

    @staticmethod
    def of(x):
        """A Double argument (a Python float or int), or a Real computed in Extended."""
        if isinstance(x, Real):
            return x
        x = float(x)
        return Real(Fraction(x), str(x).startswith("-"))


# Binary rounding: a positive rational n / d held as an integer significand and a power of two.

def round_to_bits(numerator, denominator, bits):
    """(m, e) with 2^(bits-1) <= m < 2^bits and m * 2^e the nearest to numerator / denominator
    (> 0), ties to the even m."""
    e = numerator.bit_length() - denominator.bit_length() - bits
    while True:  # at most two rounds: the estimate of e is off by at most one
        n, d = (numerator << -e, denominator) if e < 0 else (numerator, denominator << e)
        m, r = divmod(n, d)
        if m >= 1 << bits:
            e += 1
        elif m < 1 << (bits - 1):
            e -= 1
        else:
            break
    if 2 * r > d or (2 * r == d and m & 1):
        m += 1
        if m == 1 << bits:
            m, e = m >> 1, e + 1
    return m, e


def round_significand(q, bits):
    """q rounded to `bits` significant bits, to nearest with ties to even."""
    q = Fraction(q)
    if q == 0:
        return Fraction(0)
    m, e = round_to_bits(abs(q.numerator), q.denominator, bits)
    magnitude = Fraction(m << e) if e >= 0 else Fraction(m, 1 << -e)
    return magnitude if q > 0 else -magnitude


def extended(q):
    return round_significand(q, 64)


def double(q):
    return round_significand(q, 53)


def round_to_integer(q):
    """q >= 0 to the nearest integer, ties to even."""
    whole, rest = divmod(q.numerator, q.denominator)
    if 2 * rest > q.denominator or (2 * rest == q.denominator and whole & 1):
        whole += 1
    return whole


EXTENDED_0_35 = extended(Fraction(35, 100))  # 0.349999999999999999994578...

# The power table: 10^0 to 10^7 exact, and 10^(8 * 2^k) for k = 0 to 9 rounded to Extended
# (10^8 and 10^16 are exact).
SMALL_POWERS = [10**k for k in range(8)]
LARGE_POWERS = [extended(10 ** (8 << k)) for k in range(10)]


def scale_by_power_of_ten(v, n):
    """v * 10^n with Extended products and quotients."""
    if n > 4096:
        v, n = extended(v * LARGE_POWERS[9]), n - 4096
    elif n < -4096:
        v, n = extended(v / LARGE_POWERS[9]), n + 4096
    if n == 0:
        return v
    a = abs(n)
    p = Fraction(SMALL_POWERS[a % 8])
    for k in range(10):
        if (a >> 3) >> k & 1:
            p = extended(p * LARGE_POWERS[k])
    return extended(v * p) if n > 0 else extended(v / p)


def digit_string(magnitude):
    """(digits, E) of a finite Extended magnitude: 18 digits standing for d1.d2...d18 * 10^E,
    or ("", 0) for zero."""
    if magnitude == 0:
        return "", 0
    m, e = round_to_bits(magnitude.numerator, magnitude.denominator, 64)
    assert round_significand(magnitude, 64) == magnitude, "not an Extended value"
    b = m.bit_length() - 1 + e                  # the unbiased binary exponent
    exponent = (b * 19728) >> 16                # floor(b * 19728 / 65536)
    v = round_to_integer(scale_by_power_of_ten(magnitude, 17 - exponent))
    if v >= 10**18:
        v, exponent = round_to_integer(extended(Fraction(v, 10))), exponent + 1
    return f"{v:018d}", exponent


def round_digits(digits, exponent, kept):
    """The digit string cut after `kept` digits, half away from zero, with the carry."""
    if kept >= 18 or digits == "":
        return digits, exponent
    if kept < 0:
        return "", exponent
    cut, rest = digits[:kept], digits[kept:]
    if rest[0] >= "5":
        while cut and cut[-1] == "9":
            cut = cut[:-1]
        if not cut:
            return "1", exponent + 1
        cut = cut[:-1] + str(int(cut[-1]) + 1)
    return cut, exponent


def fixed(real, decimals):
    digits, exponent = digit_string(abs(real.value))
    if exponent >= 36:
        return scientific(real, 18)
    digits, exponent = round_digits(digits, exponent, exponent + 1 + decimals)
    source = iter(digits)
    def take(count):
        return "".join(next(source, "0") for _ in range(count))
    text = "-" if real.negative else ""
    text += "0" if exponent < 0 else take(exponent + 1)
    if decimals > 0:
        zeros = min(decimals, -exponent - 1) if exponent <= -2 else 0
        text += "." + "0" * zeros + take(decimals - zeros)
    return text


def scientific(real, significant):
    digits, exponent = digit_string(abs(real.value))
    digits, exponent = round_digits(digits, exponent, significant)
    digits = digits.ljust(significant, "0")
    sign = "-" if real.negative else " "
    exponent_sign = "+" if exponent >= 0 else "-"
    return f"{sign}{digits[0]}.{digits[1:significant]}E{exponent_sign}{abs(exponent):04d}"


def format_fixed(x):
    return fixed(Real.of(x), 1)


def format_whole(x):
    return fixed(Real.of(x), 0)


def format_scientific(x):
    return scientific(Real.of(x), 15)


class Drawing:
    """The groups that a sequence of calls writes, as (code, value text) pairs; one method per
    procedure, the arguments as the program passes them."""

    def __init__(self):
        self.groups = []
        self.pen = (-1, None)  # colour (-1 none) and line type (None or "" none)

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
        self.points((10, min_x), (20, min_y))
        self.group(9, "$EXTMAX")
        self.points((10, max_x), (20, max_y))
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

    def add_view(self, name, height, width, center_x, center_y):
        self.group(0, "VIEW")
        self.group(2, name)
        self.group(70, "0")
        self.points((40, height), (41, width), (10, center_x), (20, center_y))
        # looking down the Z axis at the plane Z = 0, lens 50, no clipping, no twist
        self.points((11, 0), (21, 0), (31, 1), (12, 0), (22, 0), (32, 0),
                    (42, 50), (43, 0), (44, 0), (50, 0))
        self.group(71, "0")

    def end_tables(self):
        self.group(0, "ENDTAB")
        self.group(0, "ENDSEC")
        self.group(0, "SECTION")
        self.group(2, "ENTITIES")

    # Entities.

    def entity(self, kind, layer):
        self.group(0, kind)
        self.group(8, layer)
        color, line_type = self.pen
        if line_type:
            self.group(6, line_type)
        if color != -1:
            self.group(62, str(color))

    def points(self, *codes_and_values):
        for code, value in codes_and_values:
            self.group(code, format_fixed(value))

    def text10(self, x, y, z, height, rotation, text, layer):
        self.entity("TEXT", layer)
        self.points((10, x), (20, y), (30, z), (40, height))
        self.group(1, text)
        self.points((50, rotation))

    def text11(self, x, y, z, height, rotation, vertical, horizontal, text, layer):
        self.text10(x, y, z, height, rotation, text, layer)
        self.group(72, str(horizontal))
        self.group(73, str(vertical))
        self.points((11, x), (21, y), (31, z))

    def point(self, x, y, z, layer):
        self.entity("POINT", layer)
        self.points((10, x), (20, y), (30, z))

    def arc(self, x, y, z, radius, start, end, layer):
        self.entity("ARC", layer)
        self.points((10, x), (20, y), (30, z), (40, radius), (50, start), (51, end))

    def solid(self, x1, y1, z1, x2, y2, z2, x3, y3, z3, x4, y4, z4, layer):
        self.entity("SOLID", layer)
        self.points((10, x1), (20, y1), (30, z1), (11, x2), (21, y2), (31, z2),
                    (12, x4), (22, y4), (32, z4), (13, x3), (23, y3), (33, z3))

    def add_3d_face(self, x1, y1, z1, x2, y2, z2, x3, y3, z3, x4, y4, z4, layer):
        self.entity("3DFACE", layer)  # the corners in the order given
        self.points((10, x1), (20, y1), (30, z1), (11, x2), (21, y2), (31, z2),
                    (12, x3), (22, y3), (32, z3), (13, x4), (23, y4), (33, z4))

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

    # The words of real drawings, the arguments taken as valid (the model refuses nothing).

    def set_pen(self, color, line_type):
        self.pen = (color, line_type)

    def header_units(self, min_x, min_y, max_x, max_y, units):
        self.header(min_x, min_y, max_x, max_y)
        self.groups[-1:-1] = [(9, "$INSUNITS"), (70, str(units))]

    def start_ltype_table(self, line_type_count):
        start = len(self.groups)
        self.start_tables(0)
        del self.groups[-4:]  # up to the CONTINUOUS entry: no ENDTAB, no LAYER table
        self.groups[start + 4] = (70, str(line_type_count + 1))

    def line_type_entry(self, name, description, elements):
        """The entry of elements given as Reals: their total, the sum of their magnitudes in
        Extended, first."""
        total = Fraction(0)
        for element in elements:
            total = extended(total + abs(element.value))
        for code, value in [(0, "LTYPE"), (2, name), (70, "0"), (3, description), (72, "65"),
                            (73, str(len(elements)))]:
            self.group(code, value)
        self.group(40, fixed(Real(total), 1))
        for element in elements:
            self.group(49, fixed(element, 1))

    def add_line_type(self, name, description, element_count, elements):
        self.line_type_entry(name, description,
                             [Real.of(x) for x in list(elements or [])[:element_count]])

    # The ready-made patterns: (description, each element's numerator), over one divisor.
    PATTERNS = {"DASHED": ("Dashed __ __ __", (2, -1), 2),
                "HIDDEN": ("Hidden __ __ __", (2, -1), 2),
                "CENTER": ("Center ____ _ ____ _", (5, -1, 1, -1), 5),
                "DOTTED": ("Dotted . . . .", (0, -1), 2),
                "DASHDOT": ("Dash dot __ . __ .", (2, -1, 0, -1), 2)}

    def add_std_line_type(self, name, dash_length):
        description, numerators, divisor = self.PATTERNS[name]
        dash = Fraction(dash_length)
        self.line_type_entry(name, description,
                             [Real(extended(extended(dash * n) / divisor)) for n in numerators])

    def start_layer_table(self, layer_count):
        self.start_view_table(layer_count)
        self.groups[-2] = (2, "LAYER")

    def add_layer_ltype(self, layer, color, line_type, state):
        self.group(0, "LAYER")
        self.group(2, layer)
        self.group(70, str((1 if state & 2 else 0) | (4 if state & 4 else 0)))
        self.group(62, str(-color if state & 1 else color))
        self.group(6, line_type)

    def start_blocks(self):
        self.end_tables()
        self.groups[-1] = (2, "BLOCKS")

    def start_block(self, name, x, y, z, layer):
        self.group(0, "BLOCK")
        self.group(8, layer)
        self.group(2, name)
        self.group(70, "0")
        self.points((10, x), (20, y), (30, z))
        self.group(3, name)

    def end_block(self):
        self.group(0, "ENDBLK")

    def end_blocks(self):
        self.group(0, "ENDSEC")
        self.group(0, "SECTION")
        self.group(2, "ENTITIES")

    def insert(self, name, x, y, z, x_scale, y_scale, z_scale, rotation, layer):
        self.entity("INSERT", layer)
        self.group(2, name)
        self.points((10, x), (20, y), (30, z), (41, x_scale), (42, y_scale), (43, z_scale),
                    (50, rotation))

    def insert_array(self, name, x, y, z, x_scale, y_scale, z_scale, rotation, columns, rows,
                     column_spacing, row_spacing, layer):
        self.insert(name, x, y, z, x_scale, y_scale, z_scale, rotation, layer)
        self.group(70, str(columns))
        self.group(71, str(rows))
        self.points((44, column_spacing), (45, row_spacing))

    def poly_flags(self, flags, layer):
        self.poly(layer)
        self.group(70, str(flags))

    def bulge_vertex(self, x, y, z, start_width, end_width, bulge, layer):
        self.vertex(x, y, z, start_width, end_width, layer)
        self.group(42, format_scientific(bulge))

    def add_group(self, code, value):
        self.group(code, "".join("^" + chr(ord(c) + 64) if ord(c) < 32 else c
                                 for c in value or ""))

    def add_real_group(self, code, value):
        self.points((code, value))

    def add_int_group(self, code, value):
        self.group(code, str(value))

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


# The programs' calls.

def zorban1_drawing():
    """The sample drawing of ZORBAN1, call by call."""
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
    return d


def zorban2_bars_drawing(values):
    """ZORBAN2's drawing as far as the bars of `values` (Python floats): header, tables, bars."""
    d = Drawing()
    d.header(1.0, 1.0, 10.0, 10.0)
    d.start_tables(3)
    for layer, color in [("TITLE", 3), ("BARS", 7), ("AXES", 1)]:
        d.add_layer(layer, color)
    d.start_view_table(0)
    d.end_tables()
    for n, value in enumerate(values):
        d.bar(n, 0.0, 1.0, Real.of(value).value, "BARS")
    return d


def zorban2_drawing(values):
    """ZORBAN2's drawing for ten answers, given as Python floats."""
    d = zorban2_bars_drawing(values)
    maximum = 0.0
    for value in values:
        if value > maximum:
            maximum = value
    d.x_axis(0.0, 0.0, 10.0, 10, "AXES")
    d.y_axis(0.0, 0.0, maximum, 10, "AXES")
    d.text10(2.0, maximum + 1.0, 0.0, 0.25, 0.0, "Vormalin Bar Chart Demo", "TITLE")
    d.close()
    return d


def zorban1():
    """The bytes of ZORBAN1.DXF."""
    return zorban1_drawing().text()


def zorban2(values):
    """The bytes of ZORBAN2.DXF for ten answers."""
    return zorban2_drawing(values).text()


def zorban2_bars(values):
    """The bytes that ZORBAN2 has handed to the library once the bars of `values` are written."""
    return zorban2_bars_drawing(values).text()

