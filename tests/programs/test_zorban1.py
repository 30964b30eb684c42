"""ZORBAN1: the sample drawing, byte for byte, and its console lines.

The expected file data/ZORBAN1.DXF is made by tests/support/make_expected.py from the drawing
model; the first test class checks it against facts worked out by hand from the call table, so
that a fault shared by the model and the program does not pass unseen."""

import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from program_runs import (CLOSING_GROUPS, CLOSING_LINES, FIRST_LINE, ScratchDirectory,  # noqa: E402
                          check_report, console, drawing_model, entities, groups, lines,
                          program, read, run, values, windows)

EXPECTED = os.path.join(os.path.dirname(os.path.abspath(__file__)), "data", "ZORBAN1.DXF")
CONSOLE = FIRST_LINE.format("ZORBAN1.DXF") + CLOSING_LINES


class ExpectedFile(unittest.TestCase):
    """The committed expected file: what the model makes, and the facts known without it."""

    def setUp(self):
        self.data = read(EXPECTED)
        self.pairs = groups(self.data)
        self.records = entities(self.pairs)

    def test_is_what_the_model_makes(self):
        self.assertEqual(drawing_model.zorban1(), self.data)

    def test_size_and_frame(self):
        self.assertEqual(1418, len(lines(self.data)))
        self.assertEqual(709, len(self.pairs))
        self.assertTrue(self.data.endswith(CLOSING_GROUPS))
        self.assertEqual(["0", "SECTION", "2", "HEADER", "9", "$EXTMIN", "10", "1.0", "20", "1.0",
                          "9", "$EXTMAX", "10", "10.0", "20", "10.0", "0", "ENDSEC"],
                         lines(self.data)[:18])

    def test_records_in_the_order_of_the_calls(self):
        axis = ["LINE"] + ["LINE", "TEXT"] * 11
        expected = (["SOLID"] * 11 + ["POLYLINE"] + ["VERTEX"] * 4 + ["SEQEND"] + ["LINE"] * 2
                    + ["TEXT", "CIRCLE"] + ["TEXT"] * 8 + ["ARC", "SOLID"] + axis + axis)
        self.assertEqual(77, len(expected))
        self.assertEqual(expected, [record[0][1] for record in self.records])

    def test_first_solid_is_the_background_rectangle(self):
        first = self.records[0]
        self.assertEqual((8, "POLY"), first[1])
        self.assertEqual(["-2.0", "-2.0", "13.0", "-2.0", "-2.0", "14.0", "13.0", "14.0"],
                         values(first, 10, 20, 11, 21, 12, 22, 13, 23))
        self.assertEqual(["0.0"] * 4, values(first, 30, 31, 32, 33))

    def test_staircase_bars(self):
        # The even bars come first, then the odd ones; bar k spans x = k .. k + 1, height k on y = 1.
        bars = self.records[1:11]
        for record, k in zip(bars, [2, 4, 6, 8, 10, 1, 3, 5, 7, 9]):
            self.assertEqual("SOLID" if k % 2 == 0 else "LINES", record[1][1])
            self.assertEqual([f"{k}.0", "1.0", f"{k + 1}.0", "1.0", f"{k}.0", f"{k + 1}.0",
                              f"{k + 1}.0", f"{k + 1}.0"],
                             values(record, 10, 20, 11, 21, 12, 22, 13, 23))

    def test_vertex_widths_rounded_to_one_decimal(self):
        vertices = [r for r in self.records if r[0][1] == "VERTEX"]
        self.assertEqual([["0.5", "0.3"], ["0.3", "0.5"], ["0.8", "0.1"], ["0.3", "0.3"]],
                         [values(v, 40, 41) for v in vertices])

    def test_star_of_eight_texts(self):
        star = [r for r in self.records if (1, "Vormalin!") in r]
        self.assertEqual([["3.0", "7.0", "0.3", f"{45 * i}.0"] for i in range(1, 9)],
                         [values(t, 10, 20, 40, 50) for t in star])

    def test_axis_labels(self):
        labels = [r for r in self.records if r[0][1] == "TEXT" and len(r) == 7]
        self.assertEqual(22, len(labels))
        texts = [f"{i}.0" for i in range(11)]
        x_labels, y_labels = labels[:11], labels[11:]
        self.assertEqual([[t, "-3.50000000000000E-0001", "0", " 2.50000000000000E-0001", t]
                          for t in texts], [values(r, 10, 20, 30, 40, 1) for r in x_labels])
        heights = [" 0.00000000000000E+0000"] + [f" {i}.00000000000000E+0000" for i in range(1, 10)]
        heights.append(" 1.00000000000000E+0001")
        self.assertEqual([["-1", h, "0", t] for h, t in zip(heights, texts)],
                         [values(r, 10, 20, 30, 1) for r in y_labels])


class Run(unittest.TestCase):
    """ZORBAN1 itself, in a fresh current directory."""

    def test_writes_the_expected_file_and_three_lines(self):
        expected = read(EXPECTED)
        with ScratchDirectory() as cwd:
            target = os.path.join(cwd, "ZORBAN1.DXF")
            with open(target, "wb") as old:  # a longer file is replaced, not appended to
                old.write(b"x" * 50000)
            outputs = []
            for _ in range(2):  # two runs give the same bytes
                result = run(program("ZORBAN1"), cwd)
                self.assertEqual(0, result.returncode, result.stderr)
                self.assertEqual(CONSOLE, console(result.stdout))
                self.assertEqual(b"", result.stderr)
                outputs.append(read(target))
            self.assertEqual(expected, outputs[0])
            self.assertEqual(outputs[0], outputs[1])
            self.assertEqual(["ZORBAN1.DXF"], os.listdir(cwd))

    def test_file_that_cannot_be_created_ends_with_the_library_report(self):
        with ScratchDirectory() as cwd:
            os.mkdir(os.path.join(cwd, "ZORBAN1.DXF"))  # a directory of that name: access denied
            result = run(program("ZORBAN1"), cwd)
            self.assertEqual(5, result.returncode)
            self.assertEqual(FIRST_LINE.format("ZORBAN1.DXF"), console(result.stdout))
            check_report(self, result.stderr, 5)

    def test_console_that_takes_nothing_ends_with_a_report(self):
        # The first line fails before the file is opened: error 101, and no drawing.
        if windows():
            self.skipTest("no device that refuses every write")
        with ScratchDirectory() as cwd, open("/dev/full", "wb") as full:
            result = run(program("ZORBAN1"), cwd, stdout=full, stderr=subprocess.PIPE,
                         capture_output=False)
            self.assertEqual(101, result.returncode)
            check_report(self, result.stderr, 101)
            self.assertEqual([], os.listdir(cwd))

    def test_an_independent_reader_reads_the_drawing(self):
        try:
            from ezdxf import recover
        except ImportError:
            self.skipTest("python3-ezdxf is not installed")
        with ScratchDirectory() as cwd:
            self.assertEqual(0, run(program("ZORBAN1"), cwd).returncode)
            doc, auditor = recover.readfile(os.path.join(cwd, "ZORBAN1.DXF"))
        self.assertFalse(auditor.has_errors)
        kinds = [e.dxftype() for e in doc.modelspace()]
        self.assertEqual({"SOLID": 12, "LINE": 26, "TEXT": 31, "POLYLINE": 1, "CIRCLE": 1, "ARC": 1},
                         {k: kinds.count(k) for k in set(kinds)})
        polyline = next(e for e in doc.modelspace() if e.dxftype() == "POLYLINE")
        self.assertEqual([(3, 1), (4, 3), (5, 3), (7, 5)],
                         [tuple(v.dxf.location)[:2] for v in polyline.vertices])
        self.assertEqual({"LINES": 1, "TEXT": 7, "ARC": 1, "SOLID": 5, "POLY": 7},
                         {layer.dxf.name: layer.dxf.color for layer in doc.layers
                          if layer.dxf.name in ("LINES", "TEXT", "ARC", "SOLID", "POLY")})
