"""The interface as README.md gives it, against the header: the table of the procedures names
every procedure once, under its ordinal and with its parameters in order (a "…" may stand for
a run of them); every Visual Basic `Declare` names a procedure of the header with its
parameters in order, each ByVal with the type that matches the C type, the result likewise,
and the ordinal where an alias names one; and the README has a complete set, every procedure
once, both without PtrSafe (Visual Basic 6) and with it (VBA 7, 32-bit and 64-bit).

Usage: script_test.py readme_declarations.py [-- README]
"""

import os
import re
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                                "lib"))
from header import procedures  # noqa: E402
import script_test  # noqa: E402

README = (script_test.arguments()
          or [os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "README.md")])[0]

# The C type -> the Visual Basic type passed ByVal: Integer is 16-bit there.
VB_TYPES = {"double": "Double", "int16_t": "Integer", "const char *": "String"}

BLOCK = re.compile(r"^```vb\n(.*?)^```", re.S | re.M)
DECLARE = re.compile(
    r'Declare (?P<ptrsafe>PtrSafe )?(?P<kind>Sub|Function) (?P<name>\w+) Lib "VORMALIN\.DLL"'
    r'(?: Alias "#(?P<ordinal>\d+)")? \((?P<parameters>[^)]*)\)(?: As (?P<result>\w+))?')
PARAMETER = re.compile(r"ByVal (\w+) As (\w+)")
# | 13 | `DXFADDLINE(X1, Y1, Z1, X2, Y2, Z2, Layer)` | a LINE |
TABLE_ROW = re.compile(r"^\| *(\d+) *\| *`(\w+)\(([^)]*)\)` *\|", re.M)


def statements(block):
    """The block's statements, each on one line: a line ending in " _" goes on."""
    return [line for line in re.sub(r" _\n\s*", " ", block).splitlines() if line.strip()]


def declarations(readme):
    """Every statement of every vb block: [(block number, statement)]."""
    with open(readme, encoding="utf-8") as source:
        text = source.read()
    return [(n, line) for n, block in enumerate(BLOCK.findall(text))
            for line in statements(block)]


class ReadmeDeclarations(unittest.TestCase):
    def setUp(self):
        self.header = {p.name: p for p in procedures()}
        self.found = declarations(README)
        self.assertTrue(self.found, "no vb block in the README")

    def test_every_declaration_matches_the_header(self):
        for _, line in self.found:
            with self.subTest(line=line):
                match = DECLARE.fullmatch(line)
                self.assertIsNotNone(match, "not a declaration of VORMALIN.DLL")
                procedure = self.header.get(match["name"])
                self.assertIsNotNone(procedure, "no such procedure in the header")
                given = match["parameters"].strip()
                parts = [p.strip() for p in given.split(",")] if given else []
                parameters = [PARAMETER.fullmatch(p) for p in parts]
                self.assertTrue(all(parameters), f"a parameter not ByVal NAME As TYPE: {parts}")
                self.assertEqual([(p[1], p[2]) for p in parameters],
                                 [(q.name, VB_TYPES[q.type]) for q in procedure.parameters])
                if procedure.result == "void":
                    self.assertEqual((match["kind"], match["result"]), ("Sub", None))
                else:
                    self.assertEqual((match["kind"], match["result"]),
                                     ("Function", VB_TYPES[procedure.result]))
                if match["ordinal"] is not None:
                    self.assertEqual(int(match["ordinal"]), procedure.ordinal)

    def test_the_table_of_procedures_matches_the_header(self):
        with open(README, encoding="utf-8") as source:
            rows = TABLE_ROW.findall(source.read())
        self.assertEqual(sorted(name for _, name, _ in rows), sorted(self.header))
        for ordinal, name, given in rows:
            with self.subTest(procedure=name):
                procedure = self.header[name]
                self.assertEqual(int(ordinal), procedure.ordinal)
                shown = [p.strip() for p in given.replace("…", ", …,").split(",") if p.strip()]
                names = [q.name for q in procedure.parameters]
                if "…" in shown:
                    cut = shown.index("…")
                    head, tail = shown[:cut], shown[cut + 1:]
                    self.assertEqual((names[:len(head)], names[len(names) - len(tail):]),
                                     (head, tail))
                else:
                    self.assertEqual(shown, names)

    def test_a_complete_set_without_and_with_ptrsafe(self):
        for ptrsafe in (False, True):
            with self.subTest(ptrsafe=ptrsafe):
                complete = []
                for block in sorted({n for n, _ in self.found}):
                    names = [m["name"] for n, line in self.found if n == block
                             for m in [DECLARE.fullmatch(line)]
                             if m and bool(m["ptrsafe"]) == ptrsafe]
                    if sorted(names) == sorted(self.header):
                        complete.append(block)
                self.assertTrue(complete, "no block declares every procedure exactly once")
