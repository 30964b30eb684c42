"""The interface as README.md, docs/bindings.md and vba/VORMALIN.bas give it, against the
header: the README's tables name each procedure under its ordinal and with its parameters in order (a "…" may
stand for a run of them, a "&" mark the variable that receives a handle), every one of the 24
once; every Visual Basic `Declare`, in the
vb blocks of both documents and in the module, names a procedure of the header with its parameters in
order, each passed as the C type wants (ByVal, ByRef for the handle that an open stores), its
type and the result's that of the C type (a handle or pointer a LongPtr with PtrSafe, for VBA
7, a Long without, for Visual Basic 6 and VBA 6), and the ordinal where an alias names one;
and the module declares every procedure of the header once with PtrSafe, under #If VBA7, and
once without, under #Else.

Usage: script_test.py readme_declarations.py [-- README MODULE BINDINGS]
"""

import os
import re
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                                "lib"))
from header import procedures  # noqa: E402
import script_test  # noqa: E402

TOP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
README, MODULE, BINDINGS = (script_test.arguments()
                            or [os.path.join(TOP, "README.md"),
                                os.path.join(TOP, "vba", "VORMALIN.bas"),
                                os.path.join(TOP, "docs", "bindings.md")])

# The C type -> how Visual Basic passes it and as what: an Integer is 16-bit there, a Long
# 32-bit; a pointer is a LongPtr in VBA 7 (32 or 64 bits, as the process) and a Long before.
# Text is a String buffer that the caller makes long enough; the open's handle comes back
# through a variable passed ByRef.
VB_TYPES = {"double": ("ByVal", "Double"), "int16_t": ("ByVal", "Integer"),
            "int32_t": ("ByVal", "Long"), "const char *": ("ByVal", "String"),
            "char *": ("ByVal", "String"), "DXFDRAWING *": ("ByVal", "LongPtr"),
            "const DXFDRAWING *": ("ByVal", "LongPtr"), "DXFDRAWING * *": ("ByRef", "LongPtr"),
            "void *": ("ByVal", "LongPtr"), "DXFSINK": ("ByVal", "LongPtr")}


def vb_type(c_type, ptrsafe):
    passing, name = VB_TYPES[c_type]
    return passing, name if ptrsafe or name != "LongPtr" else "Long"


BLOCK = re.compile(r"^```vb\n(.*?)^```", re.S | re.M)
DECLARE = re.compile(
    r'Declare (?P<ptrsafe>PtrSafe )?(?P<kind>Sub|Function) (?P<name>\w+) Lib "VORMALIN\.DLL"'
    r'(?: Alias "#(?P<ordinal>\d+)")? \((?P<parameters>[^)]*)\)(?: As (?P<result>\w+))?')
PARAMETER = re.compile(r"(ByVal|ByRef) (\w+) As (\w+)")
# | 13 | `DXFADDLINE(X1, Y1, Z1, X2, Y2, Z2, Layer)` | a LINE |
TABLE_ROW = re.compile(r"^\| *(\d+) *\| *`(\w+)\(([^)]*)\)` *\|", re.M)


def statements(text):
    """The text's statements, each on one line: a line ending in " _" goes on."""
    return [line.strip() for line in re.sub(r" _\n\s*", " ", text).splitlines()
            if line.strip()]


def readme_declarations(*documents):
    """Every statement of every vb block of the documents."""
    texts = []
    for document in documents:
        with open(document, encoding="utf-8") as source:
            texts.append(source.read())
    return [line for text in texts for block in BLOCK.findall(text) for line in statements(block)]


def module_branches(module):
    """The Declare statements of the module under #If VBA7 and under #Else: (vba7, vb6)."""
    with open(module, encoding="ascii", newline="") as source:
        text = source.read()
    if "\n" in text.replace("\r\n", ""):
        raise ValueError(f"{module}: a line not ended by CR LF")
    branches = {"#If VBA7 Then": [], "#Else": []}
    current = None
    for line in statements(text.replace("\r\n", "\n")):
        if line in branches:
            current = branches[line]
        elif line == "#End If":
            current = None
        elif line.startswith("Declare "):
            if current is None:
                raise ValueError(f"a declaration outside #If VBA7 ... #End If: {line}")
            current.append(line)
    return branches["#If VBA7 Then"], branches["#Else"]


class Declarations(unittest.TestCase):
    def setUp(self):
        self.header = {p.name: p for p in procedures()}
        self.readme = readme_declarations(README, BINDINGS)
        self.vba7, self.vb6 = module_branches(MODULE)

    def test_every_declaration_matches_the_header(self):
        for line in self.readme + self.vba7 + self.vb6:
            with self.subTest(line=line):
                match = DECLARE.fullmatch(line)
                self.assertIsNotNone(match, "not a declaration of VORMALIN.DLL")
                procedure = self.header.get(match["name"])
                self.assertIsNotNone(procedure, "no such procedure in the header")
                ptrsafe = bool(match["ptrsafe"])
                given = match["parameters"].strip()
                parts = [p.strip() for p in given.split(",")] if given else []
                parameters = [PARAMETER.fullmatch(p) for p in parts]
                self.assertTrue(all(parameters), f"a parameter not ByVal|ByRef NAME As TYPE: {parts}")
                self.assertEqual([(p[1], p[2], p[3]) for p in parameters],
                                 [(*vb_type(q.type, ptrsafe)[:1], q.name, vb_type(q.type, ptrsafe)[1])
                                  for q in procedure.parameters])
                if procedure.result == "void":
                    self.assertEqual((match["kind"], match["result"]), ("Sub", None))
                else:
                    self.assertEqual((match["kind"], match["result"]),
                                     ("Function", vb_type(procedure.result, ptrsafe)[1]))
                if match["ordinal"] is not None:
                    self.assertEqual(int(match["ordinal"]), procedure.ordinal)

    def test_the_table_of_procedures_matches_the_header(self):
        with open(README, encoding="utf-8") as source:
            rows = TABLE_ROW.findall(source.read())
        names = [name for _, name, _ in rows]
        self.assertEqual(sorted(n for n in names if self.header.get(n) and
                                self.header[n].ordinal <= 24),
                         sorted(p.name for p in self.header.values() if p.ordinal <= 24))
        self.assertEqual(len(set(names)), len(names), "a procedure in two rows")
        for ordinal, name, given in rows:
            with self.subTest(procedure=name):
                procedure = self.header.get(name)
                self.assertIsNotNone(procedure, "no such procedure in the header")
                self.assertEqual(int(ordinal), procedure.ordinal)
                shown = [p.strip().lstrip("&") for p in given.replace("…", ", …,").split(",")
                         if p.strip()]
                names = [q.name for q in procedure.parameters]
                if "…" in shown:
                    cut = shown.index("…")
                    head, tail = shown[:cut], shown[cut + 1:]
                    self.assertEqual((names[:len(head)], names[len(names) - len(tail):]),
                                     (head, tail))
                else:
                    self.assertEqual(shown, names)

    def test_the_module_declares_every_procedure_with_and_without_ptrsafe(self):
        for branch, lines, ptrsafe in (("#If VBA7", self.vba7, True), ("#Else", self.vb6, False)):
            with self.subTest(branch=branch):
                matches = [DECLARE.fullmatch(line) for line in lines]
                self.assertEqual(sorted(m["name"] for m in matches if m), sorted(self.header))
                self.assertTrue(all(m and bool(m["ptrsafe"]) == ptrsafe for m in matches),
                                "PtrSafe under #If VBA7 only")

