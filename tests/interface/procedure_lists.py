"""Every list of procedures in the tree against library/include/vormalin.h, the one place where
a procedure is declared: each file of CASES must name exactly the procedures its rule takes
from the header, and a failure names the file and the procedures missing from it or extra in
it. The files hold the bindings' declarations, the documents' tables and the tests that must
try every writer (exact bytes, error addresses, the WebAssembly comparison). What the build
makes from the header (library/cmake/exports.cmake: the version script, the module definition
and so the WebAssembly exports, and for the tests on_handle.h and the lists of
procedure_lists.h, through which the fuzzer, the allocation test, the null-handle test and the
Windows binding test take every writer; the Pascal unit VormalinOnHandle, made by
tests/bindings/make_on_handle_unit.py; the Debian symbols file; the declarations of the Pascal
unit and the Visual Basic module, the package's types and README list and the Python package's
compiled writers, kept as scripts/lib/made_lists.py makes them) needs no row: the lists of
procedure_lists.h are compared with this reader's.

Beside the lists: the error numbers that bindings and the host sink name, against
library/src/failure.h, and the versions stated outside CMakeLists.txt, against its project().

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


def within(start, end, reader):
    """The reader applied to the text from `start` to `end` (regular expressions)."""
    def read_part(text):
        begin = re.search(start, text)
        assert begin, f"no {start!r}"
        stop = re.compile(end).search(text, begin.end())
        return reader(text[begin.end():stop.start() if stop else len(text)])
    return read_part


def js_writers(text):
    """The C names of the WRITERS table of js/index.js."""
    return {c for _, c, _ in js_table(text)}


def js_table(text):
    """The rows of the WRITERS table: (method, C name, [(parameter, kind), ...])."""
    table = re.search(r"const WRITERS = \[(.*?)\n\];", text, re.S)
    assert table, "no WRITERS table"
    rows = []
    for row in re.findall(r"\[([^\[\]]*)\]", table.group(1)):
        method, c_name, *parameters = re.findall(r"'([^']*)'", row)
        rows.append((method, c_name, [tuple(p.split(" ")) for p in parameters]))
    return rows


def dts_methods(text):
    """The methods of the Drawing class of js/index.d.ts: {name: [parameter names]}."""
    body = re.search(r"export class Drawing \{(.*?)\n\}", text, re.S)
    assert body, "no class Drawing"
    return {m[1]: re.findall(r"(\w+)\s*:", m[2])
            for m in re.finditer(r"^\s+(\w+)\(([^)]*)\)\s*:", body.group(1), re.M)}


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
    "js WRITERS table": Case(("js/index.js",), METHOD_TWINS, js_writers),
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
    "manual NAME": Case(("man/vormalin.3",), NAMES, within(
        r"(?m)^\.SH NAME\n", r"(?m)^\\-", matched(r"\b(DXF\w+|WEP)\b"))),
    "manual SYNOPSIS": Case(("man/vormalin.3",), NAMES, within(
        r"(?m)^\.SH SYNOPSIS\n", r"(?m)^\.SH ", matched(r'(?m)^\.BI? +"\w+ \**(\w+)\('))),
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
    "error addresses": Case(("tests/hardening/faults_test.cpp",),
                            WRITERS | {"DXFOPEN", "DXFCLOSE"},
                            matched(r'\{"(DXF\w+|WEP)",\s')),
    "WebAssembly comparison": Case(("tests/wasm/random_drawing.c",), GLOBAL - {"WEP"}, called),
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


def lower_camel(name):
    """MinX -> minX, XStart -> xStart, X1 -> x1, ViewName -> viewName."""
    return name[:1].lower() + name[1:]


JS_KINDS = {"double": "r", "int16_t": "i", "const char *": "s", "int32_t": "l",
            "const double *": "a"}


@pytest.mark.parametrize("row", js_table(read("js/index.js")), ids=lambda row: row[1])
def test_each_js_writer_takes_the_parameters_of_the_header(row):
    # After the handle, each parameter under the header's name in lower camel case, of the
    # kind of its C type; and the types declare the method with the same parameter names.
    method, c_name, parameters = row
    procedure = {p.name: p for p in PROCEDURES}[c_name]
    assert parameters == [(lower_camel(q.name), JS_KINDS[q.type])
                          for q in procedure.parameters[1:]], f"js/index.js: {c_name}"
    assert dts_methods(read("js/index.d.ts")).get(method) == [n for n, _ in parameters], (
        f"js/index.d.ts: {method}")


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
    ("python/vormalin/__init__.py", r"_NO_MEMORY = (\d+)", ["kNotEnoughMemory"]),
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
