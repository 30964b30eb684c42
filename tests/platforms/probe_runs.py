"""A caller of the shared library (probe.c), run as the target runs programs: a drawing on the
standard output keeps its bytes, and a failure ends the caller with the error number as its
exit status after the report, whose error address lies in the failing procedure. On Windows the
report is a message box; wine's relay trace shows the call with its text and flags.

Usage: script_test.py probe_runs.py -- elf|pe TOOL LIBRARY PROBE [EMULATOR...]
  TOOL: readelf or objdump for the library's symbol addresses; EMULATOR: the words that run a
  program of the target (none for a native build).
"""

import os
import re
import shutil
import subprocess
import tempfile
import unittest

import script_test
from exported_set import output, pe_exports

FORMAT, TOOL, LIBRARY, PROBE, *EMULATOR = script_test.arguments()

CRLF = b"\r\n"


def crlf(*lines):
    return b"".join(line.encode("latin-1") + CRLF for line in lines)


# DXFHEADER(1, 1, 10, 10), DXFADDLINE((0, 0.5, 0), (10, 0.5, 0), "LINES"), DXFCLOSE, worked by
# hand from the group tables: every real with one decimal.
STANDARD_OUTPUT = crlf(
    "0", "SECTION", "2", "HEADER",
    "9", "$EXTMIN", "10", "1.0", "20", "1.0",
    "9", "$EXTMAX", "10", "10.0", "20", "10.0",
    "0", "ENDSEC",
    "0", "LINE", "8", "LINES",
    "10", "0.0", "20", "0.5", "30", "0.0",
    "11", "10.0", "21", "0.5", "31", "0.0",
    "0", "ENDSEC", "0", "EOF") + b"still open"

REPORT = re.compile(r"Runtime error (\d+) at ([0-9A-F]{4}):([0-9A-F]{4})\.")

# MB_SYSTEMMODAL | MB_ICONHAND | MB_OK
MESSAGE_BOX_FLAGS = 0x1000 | 0x10 | 0x0
# Each relay line begins with the calling thread; a helper process that wine starts for the
# box (its trace in the same stream) ends on a thread of its own.
RELAY_MESSAGE_BOX = re.compile(
    r'^([0-9a-f]+):Call user32\.MessageBoxA\(([0-9a-f]+),[0-9a-f]+ "([^"]*)",([0-9a-f]+),'
    r'([0-9a-f]+)\)', re.M)
RELAY_EXIT = r"^{thread}:Call KERNEL32\.ExitProcess\(([0-9a-f]+)\)"


def procedure_range(name):
    """[start, end) of an exported procedure as an offset from the library's image base; on
    Windows the end is the next exported address, which lies at or beyond the procedure's end."""
    if FORMAT == "elf":
        for line in output(TOOL, "--dyn-syms", "--wide", LIBRARY).splitlines():
            fields = line.split()
            if len(fields) >= 8 and fields[7].split("@")[0] == name and fields[6] != "UND":
                start = int(fields[1], 16)
                return start, start + int(fields[2])
        raise AssertionError(f"{name} is not exported")
    text = output(TOOL, "-p", LIBRARY)
    base, _, names = pe_exports(TOOL, LIBRARY)
    addresses = [int(a, 16) for a in re.findall(r"\+base\[\s*\d+\] ([0-9a-f]+) Export RVA", text)]
    start = addresses[names[name] - base]
    return start, min(a for a in addresses + [start + 0x10000] if a > start)


class ProbeRuns(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="vormalin-probe-")
        self.addCleanup(shutil.rmtree, self.folder, True)

    def run_probe(self, *args, env=None):
        return subprocess.run(EMULATOR + [PROBE, *args], cwd=self.folder, input=b"",
                              capture_output=True, timeout=120, env=env)

    def test_drawing_on_standard_output_keeps_its_line_ends(self):
        result = self.run_probe("stdout")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout, STANDARD_OUTPUT)

    def test_failure_reports_and_exit_statuses(self):
        os.mkdir(os.path.join(self.folder, "folder"))
        cases = [  # (what the probe does, error number, procedure of the failed check)
            (["unopened"], 105, "DXFCLOSE"),
            (["open", "no-such-folder/drawing.dxf"], 3, "DXFOPEN"),
            (["open", "folder"], 5, "DXFOPEN"),
        ]
        for args, number, procedure in cases:
            with self.subTest(args=args):
                message = self.report(args, number)
                match = REPORT.fullmatch(message)
                self.assertIsNotNone(match, message)
                self.assertEqual(int(match.group(1)), number)
                section, offset = int(match.group(2), 16), int(match.group(3), 16)
                start, end = procedure_range(procedure)
                self.assertTrue(start < ((section - 1) << 16) + offset < end,
                                f"{message}: {procedure} spans {start:X} to {end:X}")

    def report(self, args, number):
        """The report's text, after checking how it was shown and the exit status."""
        if FORMAT == "elf":
            result = self.run_probe(*args)
            self.assertEqual(result.returncode, number, result.stderr)
            self.assertEqual(result.stdout, b"")
            self.assertTrue(result.stderr.endswith(b"\n"), result.stderr)
            return result.stderr[:-1].decode("latin-1")
        result = self.run_probe(*args, env=dict(os.environ, WINEDEBUG="+relay"))
        self.assertEqual(result.returncode, number)
        trace = result.stderr.decode("latin-1")
        boxes = RELAY_MESSAGE_BOX.findall(trace)
        self.assertEqual(len(boxes), 1, "one message box")
        thread, owner, text, caption, flags = boxes[0]
        self.assertEqual((int(owner, 16), int(caption, 16), int(flags, 16)),
                         (0, 0, MESSAGE_BOX_FLAGS), "no owner, no caption, the flags")
        # The process ends at once after the box, with the error number.
        after = trace[trace.index("Call user32.MessageBoxA"):]
        exits = re.findall(RELAY_EXIT.format(thread=thread), after, re.M)
        self.assertTrue(exits and int(exits[0], 16) == number, exits)
        self.assertEqual(result.stdout, b"")
        return text
