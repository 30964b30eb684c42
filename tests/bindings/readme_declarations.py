"""The interface as README.md, docs/bindings.md and vba/VORMALIN.bas give it, against the
header: the README's tables name each procedure under its ordinal and with its parameters in
order (a "…" may stand for a run of them, a "&" mark the variable that receives a handle),
every one of the first release once; every Visual Basic `Declare`, in the vb blocks of both
documents and in the module, names a procedure of the header with its parameters in
order, each passed as the C type wants (ByVal, ByRef for the handle that an open stores), its
type and the result's that of the C type (a handle or pointer a LongPtr with PtrSafe, for VBA
7, a Long without, for Visual Basic 6 and VBA 6), and the ordinal where an alias names one;
and the module declares every procedure of the header once with PtrSafe, under #If VBA7, and
once without, under #Else. The module's examples name no object of one Office application
alone (ThisWorkbook, ActiveDocument, ...), so that they compile in every one, and every
function they pass with AddressOf is a sink as the header's DXFSINK wants it, in both
branches.

Usage: script_test.py readme_declarations.py [-- README MODULE BINDINGS]
"""

import os
import re
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                                "lib"))
from header import callbacks, procedures, versions  # noqa: E402
from made_lists import vb_type  # noqa: E402  (how Visual Basic passes each C type)
import script_test  # noqa: E402

TOP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
README, MODULE, BINDINGS = (script_test.arguments()
                            or [os.path.join(TOP, "README.md"),
                                os.path.join(TOP, "vba", "VORMALIN.bas"),
                                os.path.join(TOP, "docs", "bindings.md")])


def sink_type(c_type, ptrsafe):
    """A parameter of a function that the library calls: every pointer, the bytes' too, comes
    as a number (which the module reads with RtlMoveMemory), the rest as a declaration has it."""
    return ("LongPtr" if ptrsafe else "Long") if "*" in c_type else vb_type(c_type, ptrsafe)[1]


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


# Objects of one application's object model (Excel, Word, PowerPoint, Access, Visual Basic 6).
APPLICATION_OBJECT = re.compile(
    r"\b(ThisWorkbook|ActiveWorkbook|ActiveSheet|Worksheets|Workbooks|ThisDocument|"
    r"ActiveDocument|Documents|ActivePresentation|CurrentProject|CurrentDb|App)\s*\.")
FUNCTION = re.compile(r"(?:(?:Private|Public) )?Function (\w+)\(([^)]*)\) As (\w+)")


def module_code(module):
    """The module's statements without their comments and with their strings emptied."""
    with open(module, encoding="ascii", newline="") as source:
        lines = statements(source.read().replace("\r\n", "\n"))
    code = [re.sub(r'"[^"]*"', '""', line).split("'", 1)[0].strip() for line in lines]
    return [line for line in code if line]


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
        # Every procedure of the first release has a row (the later ones may stand for their
        # group, as the twins do).
        first = versions()[0]
        self.assertEqual(sorted(n for n in names if self.header.get(n) and
                                self.header[n].version == first),
                         sorted(p.name for p in self.header.values() if p.version == first))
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

    def test_the_module_examples_suit_every_application_and_pass_a_true_sink(self):
        code = module_code(MODULE)
        self.assertEqual([line for line in code if APPLICATION_OBJECT.search(line)], [])
        sink = {c.name: c for c in callbacks()}["DXFSINK"]
        passed = {name for line in code for name in re.findall(r"\bAddressOf (\w+)", line)}
        self.assertTrue(passed, "no example passes a sink with AddressOf")
        for name in passed:
            defined = [FUNCTION.fullmatch(line) for line in code if line.startswith(
                (f"Function {name}(", f"Private Function {name}(", f"Public Function {name}("))]
            shapes = {tuple(PARAMETER.fullmatch(p.strip()).groups() for p in d[2].split(","))
                      + (d[3],) for d in defined if d}
            wanted = {tuple(("ByVal", q.name, sink_type(q.type, ptrsafe)) for q in sink.parameters)
                      + (sink_type(sink.result, ptrsafe),) for ptrsafe in (True, False)}
            with self.subTest(sink=name):
                self.assertEqual(len(defined), 2, "not defined once under #If VBA7, once under #Else")
                self.assertEqual(shapes, wanted)
