"""A caller of the shared library (probe.c), run as the target runs programs: a drawing on the
standard output keeps its bytes, and a failure ends the caller with the error number as its
exit status after the report, whose error address lies in section 0001, in the function of the
library that made the failed check. On Windows the report is a message box; wine's relay trace
shows the call with its text and flags.

Usage: script_test.py probe_runs.py -- elf|pe TOOL LIBRARY PROBE 64KiB|any [EMULATOR...]
  TOOL: readelf or objdump for the library's symbols; 64KiB: the library's code lies within its
  first 64 KiB (an optimised build), any: it may not; EMULATOR: the words that run a program of
  the target (none for a native build).
"""

import os
import re
import shutil
import subprocess
import tempfile
import unittest

import script_test
from exported_set import output

FORMAT, TOOL, LIBRARY, PROBE, CODE_SIZE, *EMULATOR = script_test.arguments()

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


def symbol_name(symbol):
    """A symbol's name without its version, a compiler's copy ("NAME.constprop.0") or, on
    32-bit Windows, the underscore and the stdcall size ("_DXFOPEN@4")."""
    name = symbol.split("@")[0].split(".")[0]
    return name[1:] if FORMAT == "pe" and name.startswith(("_DXF", "__Z")) else name


def body_or_procedure(symbol, name=r"DXF\w*|WEP"):
    """Whether `symbol` names the procedure `name` or the body vormalin::body::`name` of a
    writer (a regular expression: any of them by default)."""
    return re.fullmatch(rf"(?:{name})|_ZN8vormalin4body\d+(?:{name})E\w*", symbol_name(symbol))


def functions():
    """The library's functions: [(start, end, symbol)] as offsets from its image base, from
    the symbol table (the dynamic one and the full one where the library has it). On Windows
    the end is the next function's start, which lies at or beyond the function's end."""
    if FORMAT == "elf":
        found = []
        for line in output(TOOL, "--syms", "--wide", LIBRARY).splitlines():
            fields = line.split()
            if len(fields) >= 8 and fields[3] == "FUNC" and fields[6] != "UND":
                start = int(fields[1], 16)
                found.append((start, start + int(fields[2]), fields[7]))
        return found
    text = output(TOOL, "-h", "-p", "-t", LIBRARY)
    image_base = int(re.search(r"ImageBase\s+([0-9a-fA-F]+)", text).group(1), 16)
    code = int(re.search(r"^\s*\d+ \.text\s+[0-9a-f]+\s+([0-9a-f]+)", text, re.M).group(1), 16)
    # Each value is an offset in its section, .text for every function.
    starts = sorted((code - image_base + int(value, 16), symbol) for value, symbol in re.findall(
        r"^\[\s*\d+\]\(sec\s+1\)\(fl [^)]*\)\(ty\s+20\)\(scl[^)]*\) \(nx \d+\) "
        r"0x([0-9a-f]+) (\S+)$", text, re.M))
    ends = [start for start, _ in starts[1:]] + [starts[-1][0] + 0x10000]
    return [(start, end, symbol) for (start, symbol), end in zip(starts, ends)]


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
        # In an optimised build every error address lies in section 0001: the bodies of the
        # writers, where the checks are, end within the library's first 64 KiB. (The faces,
        # which check nothing, may lie beyond, as may the rest of the code where it is larger:
        # on 32-bit x86, and in a Windows DLL, which holds a runtime of its own.)
        every = functions()
        if CODE_SIZE == "64KiB":
            beyond = [symbol for _, end, symbol in every if end > 0x10000 and "4body" in symbol]
            self.assertEqual(beyond, [], "beyond 64 KiB")
        cases = [  # (what the probe does, error number, function of the failed check)
            (["unopened"], 105, "DXFCLOSE"),  # its body
            (["open", "no-such-folder/drawing.dxf"], 3, "DXFOPEN"),  # the procedure itself
            (["open", "folder"], 5, "DXFOPEN"),
        ]
        for args, number, function in cases:
            with self.subTest(args=args):
                message = self.report(args, number)
                match = REPORT.fullmatch(message)
                self.assertIsNotNone(match, message)
                self.assertEqual(int(match.group(1)), number)
                section, offset = int(match.group(2), 16), int(match.group(3), 16)
                if CODE_SIZE == "64KiB":
                    self.assertEqual(section, 1, message)
                at = ((section - 1) << 16) + offset
                ranges = [(start, end) for start, end, symbol in every
                          if body_or_procedure(symbol, function)]
                self.assertTrue(ranges, f"no symbol of {function}")
                self.assertTrue(any(start < at < end for start, end in ranges),
                                f"{message}: {function} spans {ranges}")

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
