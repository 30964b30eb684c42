"""ZORBAN2 driven through a pipe by a table of dialogues.

A finished dialogue is compared byte for byte with what the drawing model
(tests/support/drawing_model.py) makes of the values, and checked for the structure that every
bar chart has whatever its values. A dialogue with a bad answer must end with runtime error
106 after that answer's prompt, leaving the drawing as far as the bars before it, unfinished.
The committed expected file of the platform tests is checked here too (ExpectedFile)."""

import os
import re
import shutil
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from program_runs import (CLOSING_GROUPS, CLOSING_LINES, EMULATOR, FIRST_LINE,  # noqa: E402
                          ScratchDirectory, check_report, console, drawing_model, entities,
                          groups, lines, program, read, run, values, windows)
import make_expected  # noqa: E402  (the expected file of the platform tests and its answers)

FIRST = FIRST_LINE.format("ZORBAN2.DXF")
TITLE = "Vormalin Bar Chart Demo"


def prompt(n):
    return f"Enter the Y value for point number {n} "


def lines_of(*answers):
    return "".join(answer + "\n" for answer in answers).encode("latin-1")


# (name, what is typed, the ten values read)
FINISHED = [
    ("answers 1 to 10", lines_of(*[str(i) for i in range(1, 11)]), [float(i) for i in range(1, 11)]),
    ("every form of number",
     lines_of("5", "-2.5", "1e3", "7.25E-1", "+3", ".", "-.5", "1E$2", "25e-$A", "0" * 63 + "5abc"),
     [5.0, -2.5, 1000.0, 0.725, 3.0, 0.0, -0.5, 100.0, 2.5e-9, 5.0]),
    ("two numbers on a line, empty lines and control characters",
     b"5 7\n\n\n \t \r\n\t8\r\n\x01 9 x\n1\n2\n3\n4\n5\n6\n7\n", [5.0, 8.0, 9.0] + [float(i) for i in range(1, 8)]),
    ("every answer zero or negative", lines_of("0", "-1", "-2.5", "0", "-0", "-3", "-.5", "-1e3", "0", "-7"),
     [0.0, -1.0, -2.5, 0.0, -0.0, -3.0, -0.5, -1000.0, 0.0, -7.0]),
    ("the maximum is the largest value, not the last", lines_of("3", "5.5", "2", "4", "1", "0", "0", "0", "0", "0"),
     [3.0, 5.5, 2.0, 4.0, 1.0, 0.0, 0.0, 0.0, 0.0, 0.0]),
    ("a line far longer than the number: of the run only 64 characters count",
     lines_of(" " * 5000 + "0" * 63 + "7" + "z" * 100000, *[str(i) for i in range(1, 10)]),
     [7.0] + [float(i) for i in range(1, 10)]),
    ("the input ends early, in the middle of a line", b"4\n5", [4.0, 5.0] + [0.0] * 8),
    ("no input at all", b"", [0.0] * 10),
    ("the input ends after empty lines", b"6\n\n  \n", [6.0] + [0.0] * 9),
]

# (name, what is typed, the values read before the bad answer)
FAILED = [
    ("a word", lines_of("abc", "1"), []),
    ("letters after a number", lines_of("1", "2", "5abc", "4"), [1.0, 2.0]),
    ("a decimal comma", lines_of(*[str(i) for i in range(9)], "2,5"), [float(i) for i in range(9)]),
    ("a lone sign", lines_of("1", "-"), [1.0]),
    ("an exponent without digits", lines_of("1e"), []),
    ("an exponent out of range", lines_of("1", "1", "1e-4999"), [1.0, 1.0]),
    ("a magnitude no Double holds", lines_of("1", "1e400"), [1.0]),
]


def check_structure(test, data):
    """What every finished bar chart holds, whatever its values."""
    pairs = groups(data)
    test.assertEqual(544, len(pairs))
    test.assertEqual(1088, len(lines(data)))
    test.assertEqual(["0", "SECTION", "2", "HEADER", "9", "$EXTMIN", "10", "1.0", "20", "1.0",
                      "9", "$EXTMAX", "10", "10.0", "20", "10.0", "0", "ENDSEC"], lines(data)[:18])
    kinds = [record[0][1] for record in entities(pairs)]
    axis = ["LINE"] + ["LINE", "TEXT"] * 11
    test.assertEqual(["SOLID"] * 10 + axis + axis + ["TEXT"], kinds)
    test.assertTrue(data.endswith(CLOSING_GROUPS))


class ExpectedFile(unittest.TestCase):
    """The committed expected file of the platform tests, ZORBAN2 answering data/ZORBAN2.in:
    what the model makes, and the facts known without it."""

    def setUp(self):
        self.data = read(make_expected.ZORBAN2)
        self.answers = make_expected.zorban2_answers()

    def test_is_what_the_model_makes(self):
        self.assertEqual(drawing_model.zorban2(self.answers), self.data)

    def test_structure_bars_and_title(self):
        check_structure(self, self.data)
        records = entities(groups(self.data))
        # Worked by hand from the answers 4.2, -1.5, 7.3, 0.35, 2.675, 6.02e0, 0.05, 5,
        # 3.14159265358979 and 7.25E-1: the tops with one decimal (0.35, 2.675 and 0.725 are
        # held below their ties, 0.05 above), the title one above the maximum 7.3.
        tops = ["4.2", "-1.5", "7.3", "0.3", "2.7", "6.0", "0.1", "5.0", "3.1", "0.7"]
        self.assertEqual([[f"{n}.0", "0.0", f"{n + 1}.0", top] for n, top in enumerate(tops)],
                         [values(r, 10, 20, 11, 22) for r in records[:10]])
        self.assertEqual(["2.0", "8.3", "Vormalin Bar Chart Demo"], values(records[-1], 10, 20, 1))
        # The last Y-axis label: "7.3", starting left of the axis by 0.25 * 3 + 0.25 = 1.
        self.assertEqual(["-1", " 7.30000000000000E+0000", "7.3"], values(records[-2], 10, 20, 1))


class Dialogues(unittest.TestCase):

    def check_structure(self, data):
        check_structure(self, data)

    def test_finished_dialogues(self):
        for name, typed, expected_values in FINISHED:
            with self.subTest(name), ScratchDirectory() as cwd:
                result = run(program("ZORBAN2"), cwd, typed)
                self.assertEqual(0, result.returncode, result.stderr)
                self.assertEqual(b"", result.stderr)
                self.assertEqual(FIRST + "".join(prompt(n) for n in range(10)) + CLOSING_LINES,
                                 console(result.stdout))
                data = read(os.path.join(cwd, "ZORBAN2.DXF"))
                self.check_structure(data)
                self.assertEqual(drawing_model.zorban2(expected_values), data)

    def test_bars_and_title_follow_the_answers(self):
        # Worked by hand: bar n spans x = n .. n + 1 from y = 0 to its value; the title stands
        # one unit above the maximum, or at 1 when no value is above 0.
        for name, typed, top, title_y, last_label in [
                ("answers 1 to 10", lines_of(*[str(i) for i in range(1, 11)]), "10.0", "11.0", "10.0"),
                ("all negative", lines_of(*["-2"] * 10), "-2.0", "1.0", "0.0")]:
            with self.subTest(name), ScratchDirectory() as cwd:
                self.assertEqual(0, run(program("ZORBAN2"), cwd, typed).returncode)
                records = entities(groups(read(os.path.join(cwd, "ZORBAN2.DXF"))))
                self.assertEqual(["9.0", "0.0", "10.0", "0.0", "9.0", top, "10.0", top],
                                 values(records[9], 10, 20, 11, 21, 12, 22, 13, 23))
                self.assertEqual(["2.0", title_y, "0.0", "0.3", TITLE, "0.0"],
                                 values(records[-1], 10, 20, 30, 40, 1, 50))
                y_labels = [r for r in records[33:56] if r[0][1] == "TEXT"]
                self.assertEqual(last_label, values(y_labels[-1], 1)[0])

    def test_a_bad_answer_ends_with_error_106(self):
        for name, typed, read_before in FAILED:
            with self.subTest(name), ScratchDirectory() as cwd:
                result = run(program("ZORBAN2"), cwd, typed)
                self.assertEqual(106, result.returncode)
                check_report(self, result.stderr, 106)
                prompts = "".join(prompt(n) for n in range(len(read_before) + 1))
                self.assertEqual(FIRST + prompts, console(result.stdout))
                # Unfinished: what the library had passed on of the drawing up to the last good
                # bar, at least its full 128-byte blocks, and never the closing groups.
                data = read(os.path.join(cwd, "ZORBAN2.DXF"))
                written = drawing_model.zorban2_bars(read_before)
                self.assertEqual(written[:len(data)], data)
                self.assertGreaterEqual(len(data), len(written) // 128 * 128)
                self.assertFalse(data.endswith(CLOSING_GROUPS))

    def test_the_error_address_lies_in_the_program(self):
        # The same place reports every bad answer, and it is not the library's code section
        # number for an arithmetic fault (FFFF).
        if windows():
            self.skipTest("the report is a message box")
        addresses = set()
        for _, typed, _ in FAILED[:3]:
            with ScratchDirectory() as cwd:
                stderr = run(program("ZORBAN2"), cwd, typed).stderr.decode()
                addresses.add(re.search(r"at ([0-9A-F]{4}:[0-9A-F]{4})", stderr).group(1))
        self.assertEqual(1, len(addresses))
        address = addresses.pop()
        self.assertFalse(address.startswith("FFFF"))
        # Where the debug information allows, the place is the read in the program's main file.
        addr2line = shutil.which("addr2line")
        if addr2line and not EMULATOR:
            section, offset = (int(part, 16) for part in address.split(":"))
            place = subprocess.run([addr2line, "-e", program("ZORBAN2"),
                                    hex((section - 1) * 0x10000 + offset - 1)],
                                   capture_output=True, text=True).stdout
            if "??" not in place:
                self.assertIn(os.path.join("barchart", "main.cpp"), place)

    def test_an_independent_reader_reads_the_chart(self):
        try:
            from ezdxf import recover
        except ImportError:
            self.skipTest("python3-ezdxf is not installed")
        with ScratchDirectory() as cwd:
            self.assertEqual(0, run(program("ZORBAN2"), cwd, lines_of("1", "2", "3", "5.5")).returncode)
            doc, auditor = recover.readfile(os.path.join(cwd, "ZORBAN2.DXF"))
        self.assertFalse(auditor.has_errors)
        solids = doc.modelspace().query("SOLID")
        self.assertEqual(10, len(solids))
        self.assertTrue(all(s.dxf.layer == "BARS" for s in solids))
        bar = solids[3]
        self.assertEqual([(3, 0), (4, 0), (3, 5.5), (4, 5.5)],
                         [tuple(bar.dxf.get(v))[:2] for v in ("vtx0", "vtx1", "vtx2", "vtx3")])
        title = doc.modelspace().query("TEXT").last
        self.assertEqual((TITLE, "TITLE", (2, 6.5)),
                         (title.dxf.text, title.dxf.layer, tuple(title.dxf.insert)[:2]))
