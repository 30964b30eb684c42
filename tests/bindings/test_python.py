"""The Python package vormalin: the same bytes as the same calls from C, the exceptions it raises
before calling, and the failures that still end the process.

Run by pytest with the package importable; VORMALIN_LIBRARY may name the library to use (the
build tree's), else the package's own is used. EVERY_PROCEDURE names the C program
tests/writers/every_procedure, whose calls are replayed here from its source.
"""

import ast
import inspect
import os
import re
import subprocess
import sys

import pytest

import vormalin

HERE = os.path.dirname(os.path.abspath(__file__))
EVERY_PROCEDURE_SOURCE = os.path.join(HERE, "..", "writers", "every_procedure.c")
CLOSING = b"0\r\nENDSEC\r\n0\r\nEOF\r\n"


def read(path):
    with open(path, "rb") as f:
        return f.read()


@pytest.fixture(autouse=True)
def no_drawing_left_open():
    """Every test starts and ends with no drawing open (the library holds one per process)."""
    assert not vormalin._drawing_open
    yield
    if vormalin._drawing_open:
        vormalin.close()
        pytest.fail("the test left a drawing open")


def c_calls(source, fine):
    """The procedure calls of a C program's main lines, in order: (name, arguments), each
    argument a number, a string literal, R(v) as v + fine, or, for a name such as argv[1],
    the name's text."""
    calls = []
    for name, arguments in re.findall(r"^\s*(DXF\w+|WEP)\((.*)\);", source, re.M):
        values = []
        for argument in re.findall(r'"(?:[^"\\]|\\.)*"|[^,]+', arguments):
            argument = argument.strip()
            real = re.fullmatch(r"R\((.*)\)", argument)
            try:
                if real:
                    values.append(float(ast.literal_eval(real.group(1))) + fine)
                else:
                    values.append(ast.literal_eval(argument))
            except (ValueError, SyntaxError):
                values.append(argument)
        calls.append((name, values))
    return calls


# every_procedure's optional arguments: FINE, added to every real, and DECIMALS, given to
# DXFSETDECIMALS before DXFOPEN.
@pytest.mark.parametrize("options", [(), ("0.00049", "4")], ids=["plain", "four-decimals"])
def test_every_procedure_writes_the_bytes_of_the_same_calls_from_c(options, tmp_path):
    program = os.environ.get("EVERY_PROCEDURE")
    if not program:
        pytest.skip("EVERY_PROCEDURE does not name the C program")
    from_c, from_python = tmp_path / "C.DXF", tmp_path / "PYTHON.DXF"
    subprocess.run([program, str(from_c), *options], check=True, timeout=60)

    with open(EVERY_PROCEDURE_SOURCE, encoding="ascii") as f:
        calls = c_calls(f.read(), float(options[0]) if options else 0.0)
    try:
        if len(options) == 2:
            vormalin.set_decimals(int(options[1]))
        for name, arguments in calls:
            if name == "DXFOPEN":
                arguments = [str(from_python)]  # the C program's argv[1]
            vormalin.procedures[name](*arguments)
    finally:
        vormalin.set_decimals(1)

    # The replay covers every procedure of the package.
    assert set(vormalin.procedures) - {name for name, _ in calls} == {"DXFSETDECIMALS"}
    assert read(from_python) == read(from_c)


def test_set_decimals_reaches_the_library(tmp_path):
    path = tmp_path / "D.DXF"
    vormalin.open(path)
    try:
        vormalin.set_decimals(3)
        vormalin.add_point(0.125, 2, -0.0004, "P")
    finally:
        vormalin.set_decimals(1)
        vormalin.close()
    assert read(path) == (b"0\r\nPOINT\r\n8\r\nP\r\n10\r\n0.125\r\n20\r\n2.000\r\n30\r\n-0.000\r\n"
                          + CLOSING)


def test_strings_integers_and_null_pass_as_the_c_types(tmp_path):
    # A LAYER entry: 0 LAYER, 2 name, 70 flags 0, 62 colour, 6 CONTINUOUS.
    def layer(name, colour):
        return (b"0\r\nLAYER\r\n2\r\n" + name + b"\r\n70\r\n0\r\n62\r\n" + colour
                + b"\r\n6\r\nCONTINUOUS\r\n")

    path = tmp_path / "S.DXF"
    vormalin.open(str(path).encode())
    vormalin.add_layer("WALLS", 32767)
    vormalin.add_layer(b"\xe9t\xe9", -32768)
    vormalin.add_layer(bytearray(b"R"), 0)
    vormalin.add_layer(None, -1)
    vormalin.close()
    assert read(path) == (layer(b"WALLS", b"32767") + layer(b"\xe9t\xe9", b"-32768")
                          + layer(b"R", b"0") + layer(b"", b"-1") + CLOSING)


def example_arguments(function):
    """Valid arguments for a function, from its annotations."""
    values = {float: 1.5, int: 1, vormalin.Text: "L"}
    return [values[p.annotation] for p in inspect.signature(function).parameters.values()]


WRITERS = sorted(set(vormalin.procedures) - {"DXFOPEN", "DXFSETDECIMALS"})


@pytest.mark.parametrize("name", WRITERS)
def test_a_writing_call_without_a_drawing_raises_instead_of_ending(name, tmp_path):
    function = vormalin.procedures[name]
    with pytest.raises(vormalin.NotOpenError):
        function(*example_arguments(function))
    # After a drawing is closed, too; and the closed file is left as it was.
    path = tmp_path / "CLOSED.DXF"
    vormalin.open(path)
    vormalin.close()
    with pytest.raises(vormalin.NotOpenError):
        function(*example_arguments(function))
    assert read(path) == CLOSING


# Arguments that the package refuses before the call: (call, exception).
REFUSED = [
    (lambda: vormalin.start_tables(32768), OverflowError),
    (lambda: vormalin.add_layer("A", -32769), OverflowError),
    (lambda: vormalin.add_x_axis(0, 0, 1, 2 ** 40, "A"), OverflowError),
    (lambda: vormalin.add_layer("A", 1.0), TypeError),
    (lambda: vormalin.add_line("1", 0, 0, 1, 1, 0, "A"), TypeError),
    (lambda: vormalin.add_point(0, 0, 0, 7), TypeError),
    (lambda: vormalin.add_text10(0, 0, 0, 1, 0, "caf\u00e9", "A"), UnicodeEncodeError),
    (lambda: vormalin.add_text10(0, 0, 0, 1, 0, "T", b"A\0B"), ValueError),
    (lambda: vormalin.set_decimals(-40000), OverflowError),
]


@pytest.mark.parametrize("call, exception", REFUSED)
def test_refused_arguments_raise_and_write_nothing(call, exception, tmp_path):
    path = tmp_path / "R.DXF"
    vormalin.open(path)
    try:
        with pytest.raises(exception):
            call()
    finally:
        vormalin.close()
    assert read(path) == CLOSING


@pytest.mark.parametrize("name", ["missing/X.DXF", "missing/deeper/X.DXF"])
def test_open_in_a_missing_folder_raises_and_opens_nothing(name, tmp_path):
    with pytest.raises(FileNotFoundError):
        vormalin.open(tmp_path / name)
    assert not vormalin._drawing_open
    with pytest.raises(vormalin.NotOpenError):
        vormalin.close()


def run_python(code, **options):
    return subprocess.run([sys.executable, "-c", code], capture_output=True, timeout=60,
                          **options)


def test_other_failures_still_end_the_process():
    # A full disk: the library reports runtime error 101 and ends the interpreter, so neither
    # the finally block nor the line after it runs.
    result = run_python(
        "import vormalin\n"
        "vormalin.open('/dev/full')\n"
        "try:\n"
        "    vormalin.add_text10(0, 0, 0, 1, 0, 'x' * 200, 'T')\n"
        "finally:\n"
        "    print('finally ran')\n"
        "print('went on')\n")
    assert result.returncode == 101
    assert re.fullmatch(rb"Runtime error 101 at 0001:[0-9A-F]{4}\.\n", result.stderr)
    assert result.stdout == b""


def test_drawing_writes_header_and_tables_and_closes(tmp_path):
    explicit, managed = tmp_path / "E.DXF", tmp_path / "M.DXF"
    vormalin.open(explicit)
    vormalin.header(0, 0, 10, 5)
    vormalin.start_tables(2)
    vormalin.add_layer("A", 1)
    vormalin.add_layer("B", 2)
    vormalin.start_view_table(1)
    vormalin.add_view("ALL", 5, 10, 5, 2.5)
    vormalin.end_tables()
    vormalin.add_circle(1, 1, 0, 0.5, 0, "A")
    vormalin.close()

    with vormalin.drawing(managed, (0, 0, 10, 5), {"A": 1, "B": 2}, [("ALL", 5, 10, 5, 2.5)]):
        vormalin.add_circle(1, 1, 0, 0.5, 0, "A")
    assert not vormalin._drawing_open
    assert read(managed) == read(explicit)


def test_drawing_is_closed_when_its_block_raises(tmp_path):
    path = tmp_path / "X.DXF"
    with pytest.raises(ZeroDivisionError):
        with vormalin.drawing(path, (0, 0, 1, 1), [("A", 1)]):
            vormalin.add_point(0, 0, 0, "A")
            1 / 0
    assert not vormalin._drawing_open
    assert read(path).endswith(b"0\r\nPOINT\r\n8\r\nA\r\n10\r\n0.0\r\n20\r\n0.0\r\n30\r\n0.0\r\n"
                               + CLOSING)
