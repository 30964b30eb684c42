"""The library exports exactly the procedures of vormalin.h (WEP among them), and on Windows under
exactly the header's ordinals, 1 to the number of procedures, as its own callers bind them; the
programs bind VORMALIN.DLL by ordinal only.

Usage: script_test.py exported_set.py -- elf READELF LIBRARY
       script_test.py exported_set.py -- pe OBJDUMP LIBRARY PROGRAM...
"""

import os
import re
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                                "lib"))
import header  # noqa: E402
import script_test  # noqa: E402

# probe_runs.py, which takes the same three arguments first, imports this module too.
FORMAT, TOOL, LIBRARY, *PROGRAMS = script_test.arguments()

# The procedures, their ordinals and symbol versions as vormalin.h declares them.
PROCEDURES = header.procedures()
ORDINALS = {p.name: p.ordinal for p in PROCEDURES}
VERSIONS = {p.name: p.version for p in PROCEDURES}
# What the programs may import: the procedures of the first release, but that neither unloads
# the library itself nor sets the decimals.
PROGRAM_ORDINALS = {p.ordinal for p in PROCEDURES if p.version == header.versions()[0]
                    and p.name not in ("WEP", "DXFSETDECIMALS")}

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
# The folder of each program's own sources.
PROGRAM_SOURCES = {"ZORBAN1": "programs/sample", "ZORBAN2": "programs/barchart"}


def called_procedures(folder):
    """The procedures of the header that the sources in `folder` call."""
    text = ""
    for name in sorted(os.listdir(os.path.join(ROOT, folder))):
        with open(os.path.join(ROOT, folder, name), encoding="utf-8") as source:
            text += source.read()
    return {name for name in ORDINALS if re.search(r"\b%s\s*\(" % name, text)}


def output(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def elf_exports(readelf, library):
    """Defined global dynamic symbols: name -> (type, version). The version node itself, an
    absolute symbol named after the version, is the linker's and exports nothing."""
    exports = {}
    for line in output(readelf, "--dyn-syms", "--wide", library).splitlines():
        fields = line.split()
        if len(fields) < 8 or not fields[0].rstrip(":").isdigit():
            continue
        kind, bind, index, name = fields[3], fields[4], fields[6], fields[7]
        if bind == "LOCAL" or index in ("UND", "ABS"):
            continue
        symbol, _, version = name.partition("@@")
        exports[symbol] = (kind, version)
    return exports


def pe_exports(objdump, image):
    """The export table: (ordinal base, address count, {name: ordinal})."""
    text = output(objdump, "-p", image)
    base = int(re.search(r"Ordinal Base\s+(\d+)", text).group(1))
    count = int(re.search(r"Export Address Table\s+([0-9a-fA-F]+)\n", text).group(1), 16)
    table = text.split("[Ordinal/Name Pointer] Table", 1)[1]
    names = {}
    for line in table.splitlines()[1:]:
        match = re.match(r"\s*\[\s*(\d+)\]\s+(\S+)\s*$", line)
        if not match:
            break
        names[match.group(2)] = int(match.group(1)) + base
    return base, count, names


def pe_imports(objdump, image, dll):
    """The entries that `image` imports from `dll`: ordinals (int) or names (str)."""
    text = output(objdump, "-p", image)
    # The import-by-ordinal flag is the top bit of an entry: bit 63 in PE32+, bit 31 in PE32.
    flag = 31 if re.search(r"^Magic\s+010b\b", text, re.M) else 63
    block = re.search(r"DLL Name: " + re.escape(dll) + r"\n.*?\n(.*?)\n\s*\n", text, re.S | re.I)
    if block is None:
        return []
    entries = []
    for line in block.group(1).splitlines():
        fields = line.split()
        if len(fields) < 2:
            continue
        entry = int(fields[0], 16)
        if entry >> flag:  # the ordinal is the low 16 bits of the entry
            entries.append(entry & 0xFFFF)
        else:
            entries.append(fields[2])
    return entries


@unittest.skipUnless(FORMAT == "elf", "the library is no ELF file")
class ElfExports(unittest.TestCase):
    def test_exactly_the_procedures_each_a_function_of_its_version(self):
        # Each procedure under the version node of the header's "Symbol version" line above
        # it: that of the release that brought it.
        exports = elf_exports(TOOL, LIBRARY)
        self.assertEqual(sorted(exports), sorted(ORDINALS))
        for name, (kind, version) in exports.items():
            self.assertEqual((kind, version), ("FUNC", VERSIONS[name]), name)


@unittest.skipUnless(FORMAT == "pe", "the library is no PE file")
class PeExports(unittest.TestCase):
    def test_exactly_the_procedures_under_their_ordinals(self):
        base, count, names = pe_exports(TOOL, LIBRARY)
        self.assertEqual((base, count), (1, len(ORDINALS)),
                         "ordinals other than 1 to %d" % len(ORDINALS))
        self.assertEqual(names, ORDINALS)

    def test_programs_bind_the_library_by_ordinal_only(self):
        for program in PROGRAMS:
            name = re.sub(r"\.exe$", "", program.rsplit("/", 1)[-1], flags=re.I).upper()
            with self.subTest(program=name):
                imports = pe_imports(TOOL, program, "VORMALIN.dll")
                self.assertTrue(all(isinstance(entry, int) for entry in imports), imports)
                calls = called_procedures(PROGRAM_SOURCES[name])
                self.assertEqual(sorted(imports), sorted(ORDINALS[n] for n in calls))
                self.assertTrue(set(imports) <= PROGRAM_ORDINALS, imports)
