"""Every list of procedures in the tree against library/include/vormalin.h, the one place where
a procedure is declared: each file of CASES must name exactly the procedures its rule takes
from the header, and a failure names the file and the procedures missing from it or extra in
it. The files hold the bindings' hand-written parts, the documents' tables and the tests that
must try every writer with a case of its own (exact bytes, the programs read back). What
is made from the header needs no row: at configure time library/cmake/exports.cmake makes the
version script, the module definition and so the WebAssembly exports, the writers' faces and
their bodies' declarations, and for the tests on_handle.h and the lists of procedure_lists.h,
through which the fuzzer, the error-address and allocation tests, the null-handle test and the
Windows binding test take every writer (those lists are compared with this reader's below);
tests/bindings/make_on_handle_unit.py makes the Pascal unit VormalinOnHandle; header.py the
Debian symbols file; and scripts/lib/made_lists.py keeps the declarations of the Pascal unit
and the Visual Basic module, the npm package's WRITERS table, types and README list, the
Python package's functions of the global drawing and its compiled writers, the manual's NAME
and SYNOPSIS and the random drawing's calls of the words as it makes them (checked here too).

Beside the lists: the error numbers that bindings and the host sink name, and those that the
Windows zip's README lists, against library/src/failure.h, and the versions stated outside CMakeLists.txt, against its project().

Usage: script_test.py procedure_lists.py [-- PROCEDURE_LISTS_H]
"""

import os
import re
import subprocess
import sys
from typing import Callable, NamedTuple

import pytest

TOP = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(TOP, "scripts", "lib"))
import header  # noqa: E402
import script_test  # noqa: E402

PROCEDURES = header.procedures()
NAMES = {p.name for p in PROCEDURES}
GLOBAL = {p.name for p in PROCEDURES if not p.name.endswith("_R")}
WRITERS = {p.name for p in header.writers()}
# The twins that a binding's drawing offers as its methods: those of the writers and the
# decimals; opening, closing and the failure's report are the drawing's own business.
METHOD_TWINS = {header.twin(n) for n in WRITERS | {"DXFSETDECIMALS"}}
TWINS = NAMES - GLOBAL


def read(path):
    with open(os.path.join(TOP, path), encoding="utf-8") as source:
        return source.read()


def called(text):
    """The procedures of the header that the text calls (NAME followed by its parenthesis)."""
    return {n for n in NAMES if re.search(r"\b%s\s*\(" % n, text)}


def matched(pattern, flags=0):
    """A reader of the names that `pattern` (one group) finds."""
    return lambda text: set(re.findall(pattern, text, flags))


def model_methods(text):
    """The procedures the drawing model has a method for: DXFADD3DFACE -> face3d or
    add_3d_face, DXFADDTEXT10 -> text10, DXFENDPOLY -> end_poly (the case and the underscores
    aside, ADD optional)."""
    methods = {m.replace("_", "").upper()
               for m in re.findall(r"^    def ([a-z]\w*)\(self", text, re.M)}
    return {n for n in NAMES
            if n[3:] in methods or (n.startswith("DXFADD") and n[6:] in methods)}


class Case(NamedTuple):
    files: tuple    # their union must hold the procedures
    expected: set
    reader: Callable


CASES = {
    # The bindings and their documents.
    "Python writers": Case(("python/vormalin/__init__.py",), WRITERS | {"DXFSETDECIMALS"},
                           matched(r'@_procedure\("(\w+)"\)')),
    # The compiled module's own calls, outside the part made from the header: the handle API
    # and the global drawing's open and close.
    "Python entries": Case(("python/vormalin/_vormalin.c",),
                           TWINS - METHOD_TWINS | {"DXFOPEN", "DXFCLOSE"},
                           lambda text: matched(r"\bp_(DXF\w+)\(")(re.sub(
                               r"(?s)/\* The writers, as scripts/lib/made_lists.py makes them\. "
                               r"\*/.*?/\* The end of the writers\. \*/", "", text))),
    "README table": Case(("README.md", "docs/words.md"), NAMES,
                         matched(r"(?m)^\| *\d+ *\| *`(\w+)\(")),
    # The programs that call every procedure, on both faces: the 24 and the twins' first
    # release in one, the words of real drawings in the other.
    "every_procedure.c": Case(("tests/writers/every_procedure.c", "tests/writers/every_word.c"),
                              GLOBAL - {"WEP"}, called),
    # The tests that must try every writer; the words' table calls each on both faces through
    # CALL(NAME, ...).
    "exact bytes": Case(("tests/writers/records_test.cpp", "tests/writers/chart_test.cpp",
                         "tests/writers/words_test.cpp"),
                        WRITERS, lambda text: (called(text) | set(re.findall(
                            r"\bCALL\((DXF\w+)\b", text))) & WRITERS),
    "drawing model": Case(("tests/support/drawing_model.py",), WRITERS | {"DXFCLOSE"},
                          model_methods),
}


@pytest.mark.parametrize("name", CASES)
def test_the_list_holds_every_procedure_of_its_rule(name):
    case = CASES[name]
    found = set().union(*(case.reader(read(f)) for f in case.files))
    missing, extra = sorted(case.expected - found), sorted(found - case.expected)
    assert not missing and not extra, (
        f"{' + '.join(case.files)}: missing {', '.join(map(str, missing)) or 'none'}; "
        f"extra {', '.join(map(str, extra)) or 'none'}")


def test_the_parts_made_from_the_header_are_as_made():
    # The Visual Basic module's declarations and the package's types of the writers
    # (scripts/lib/made_lists.py, which names the files that are not).
    result = subprocess.run([sys.executable, os.path.join(TOP, "scripts", "lib", "made_lists.py"),
                             "--check"], capture_output=True, text=True)
    assert result.returncode == 0, result.stdout + result.stderr


# procedure_lists.h as the build made it: each macro's names, in order.
MADE = script_test.arguments()


@pytest.mark.skipif(not MADE, reason="no procedure_lists.h given")
def test_the_build_s_lists_are_those_of_the_header():
    with open(MADE[0], encoding="ascii") as source:
        text = source.read()
    made = {m[1]: re.findall(r"X\((\w+)\)", m[2]) for m in
            re.finditer(r"#define (VORMALIN_\w+)\(X\)((?:[^\n]*\\\n)*[^\n]*)", text)}
    by_ordinal = [p.name for p in sorted(PROCEDURES, key=lambda p: p.ordinal)]
    assert made == {
        "VORMALIN_EVERY_PROCEDURE": by_ordinal,
        "VORMALIN_GLOBAL_PROCEDURES": [n for n in by_ordinal if n in GLOBAL],
        "VORMALIN_HANDLE_PROCEDURES": [n for n in by_ordinal if n in TWINS],
        "VORMALIN_WRITERS": [n for n in by_ordinal if n in WRITERS],
    }


def failure_numbers():
    """{kName: number} of library/src/failure.h."""
    return {m[1]: int(m[2]) for m in re.finditer(r"\b(k\w+) = (\d+),",
                                                 read("library/src/failure.h"))}


# Where a binding or the host sink names an error number: (file, pattern of the number or
# numbers, the names of failure.h they must be).
ERROR_NUMBERS = [
    ("js/index.js", r"const NOT_OPEN = (\d+);", ["kFileNotOpenForOutput"]),
    ("js/index.js", r"const WRITE_FAULT = (\d+);", ["kWriteFault"]),
    ("js/index.js", r"const NO_MEMORY = (\d+);", ["kNotEnoughMemory"]),
    ("js/index.js", r"const RANGE_CHECK = (\d+);", ["kRangeCheckError"]),
    ("js/index.js", r"const CALL_IN_PROGRESS = (\d+);", ["kCallInProgress"]),
    ("python/vormalin/__init__.py", r"_NO_MEMORY = (\d+)", ["kNotEnoughMemory"]),
    ("python/vormalin/__init__.py", r"_RANGE_CHECK = (\d+)", ["kRangeCheckError"]),
    ("python/vormalin/__init__.py", r"_FLOATING_POINT = \{(\d+):.*?(\d+):.*?(\d+):.*?(\d+):",
     ["kDivisionByZero", "kFloatingPointOverflow", "kFloatingPointUnderflow",
      "kInvalidFloatingPointOperation"]),
]


@pytest.mark.parametrize("file, pattern, names", ERROR_NUMBERS,
                         ids=lambda v: v if isinstance(v, str) and "/" in v else "")
def test_the_error_numbers_of_the_bindings_are_the_library_s(file, pattern, names):
    match = re.search(pattern, read(file), re.S)
    assert match, f"{file}: no {pattern!r}"
    numbers = failure_numbers()
    assert [int(n) for n in match.groups()] == [numbers[n] for n in names], file


def test_the_windows_zip_s_readme_names_every_error_number():
    # The zip's only document for a VBA or Delphi user: every number of the report but
    # ZORBAN2's own, by number, in its paragraph of error numbers.
    text = read("packaging/windows/README.txt")
    assert "\nError numbers: " in text, "packaging/windows/README.txt: no error numbers"
    listed = text.split("\nError numbers: ", 1)[1].split("\n\n", 1)[0]
    named = {int(number) for number in re.findall(r"\b(\d+) [a-z]", listed)}
    missing = {name: number for name, number in failure_numbers().items()
               if number not in named and name != "kInvalidNumericFormat"}
    assert not missing, f"packaging/windows/README.txt does not name {missing}"


def test_no_error_number_is_written_out_where_a_name_is_at_hand():
    # A number given as a literal to the package's error or returned by the host sink bypasses
    # the names above.
    assert not re.search(r"new VormalinError\(\d", read("js/index.js")), "js/index.js"
    assert not re.search(r"\breturn \d+;", read("library/src/host_sink.cpp").replace(
        "return 0;", "")), "library/src/host_sink.cpp"


def project_version():
    return subprocess.run([os.path.join(TOP, "scripts", "project-version")], check=True,
                          capture_output=True, text=True).stdout.strip()


@pytest.mark.parametrize("file, pattern", [
    ("js/package.json", r'"version": "([^"]*)"'),
    ("packaging/debian/changelog", r"^vormalin \(([^)-]*)"),
])
def test_the_stated_versions_are_the_project_s(file, pattern):
    match = re.search(pattern, read(file))
    assert match, f"{file}: no version"
    assert match.group(1) == project_version(), f"{file}: {match.group(1)}"
