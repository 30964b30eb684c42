"""The Python package vormalin: the same bytes as the same calls from C, on the global drawing
and on Drawings of their own (on files and on file objects); the exceptions it raises before
calling; a Drawing's failures as exceptions after which the interpreter goes on; and the
failures of the global drawing that still end the process.

Run by pytest with the package importable; VORMALIN_LIBRARY may name the library to use (the
build tree's), else the package's own is used. EVERY_PROCEDURE names the C program
tests/writers/every_procedure, whose calls are replayed here from its source, and EVERY_WORD
tests/writers/every_word, the same for the words beyond the 24.
"""

import ast
import builtins
import errno
import gc
import inspect
import io
import os
import re
import shutil
import subprocess
import sys
import tempfile
import textwrap
import threading
import time
from pathlib import Path

import pytest

import vormalin

HERE = os.path.dirname(os.path.abspath(__file__))
EVERY_PROCEDURE_SOURCE = os.path.join(HERE, "..", "writers", "every_procedure.c")
EVERY_WORD_SOURCE = os.path.join(HERE, "..", "writers", "every_word.c")
# The names that every_word.c passes beside literals.
EVERY_WORD_NAMES = {"NULL": None, "kZigDot": [3, -1.5, 0, -1.5]}
CLOSING = b"0\r\nENDSEC\r\n0\r\nEOF\r\n"
POINT = b"0\r\nPOINT\r\n8\r\nP\r\n10\r\n0.0\r\n20\r\n0.0\r\n30\r\n0.0\r\n"
# Every check lies in the library's first 64 KiB of code, section 0001, for the procedures and
# for the functions of a Drawing alike.
REPORT = r"Runtime error %d at 0001:[0-9A-F]{4}\."


def read(path):
    with open(path, "rb") as f:
        return f.read()


@pytest.fixture(autouse=True)
def no_drawing_left_open():
    """Every test starts and ends with the global drawing closed (one per process)."""
    assert not vormalin._global.opened
    yield
    if vormalin._global.opened:
        vormalin.close()
        pytest.fail("the test left the global drawing open")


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


def every_word_calls():
    """every_word's calls but DXFOPEN."""
    with open(EVERY_WORD_SOURCE, encoding="ascii") as f:
        calls = c_calls(f.read(), 0.0)
    return [(name, [EVERY_WORD_NAMES.get(a, a) if isinstance(a, str) and a in EVERY_WORD_NAMES
                    else a for a in arguments])
            for name, arguments in calls if name != "DXFOPEN"]


def every_procedure_calls(options):
    """every_procedure's calls but DXFOPEN and DXFSETDECIMALS, with its options."""
    with open(EVERY_PROCEDURE_SOURCE, encoding="ascii") as f:
        calls = c_calls(f.read(), float(options[0]) if options else 0.0)
    # The two replays cover every writing procedure of the package.
    assert set(vormalin.procedures) - {name for name, _ in calls + every_word_calls()} == \
        {"DXFSETDECIMALS"}
    return [(name, arguments) for name, arguments in calls
            if name not in ("DXFOPEN", "DXFSETDECIMALS")]


def replay(writer, calls):
    """The calls on a Drawing or, for None, on the global drawing; close included."""
    for name, arguments in calls:
        function = vormalin.procedures[name]
        (getattr(writer, function.__name__) if writer else function)(*arguments)


@pytest.fixture(scope="module")
def from_c(tmp_path_factory):
    """The C program's drawing for its options: () or (FINE, DECIMALS)."""
    program = os.environ.get("EVERY_PROCEDURE")
    if not program:
        pytest.skip("EVERY_PROCEDURE does not name the C program")
    folder = tmp_path_factory.mktemp("from_c")

    def written(options):
        path = folder / f"C{len(options)}.DXF"
        subprocess.run([program, str(path), *options], check=True, timeout=60)
        return read(path)

    return written


# every_procedure's optional arguments: FINE, added to every real, and DECIMALS, given to
# DXFSETDECIMALS (before the global drawing's DXFOPEN, as the Drawing's decimals=).
OPTIONS = [(), ("0.00049", "4")]


@pytest.mark.parametrize("options", OPTIONS, ids=["plain", "four-decimals"])
@pytest.mark.parametrize("face", ["global", "drawing-file", "drawing-sink"])
def test_every_procedure_writes_the_bytes_of_the_same_calls_from_c(face, options, from_c,
                                                                   tmp_path):
    calls = every_procedure_calls(options)
    decimals = int(options[1]) if options else None
    path = tmp_path / "PYTHON.DXF"
    if face == "global":
        try:
            if decimals is not None:
                vormalin.set_decimals(decimals)
            vormalin.open_drawing(path)
            replay(None, calls)
        finally:
            vormalin.set_decimals(1)
        written = read(path)
    elif face == "drawing-file":
        replay(vormalin.Drawing(path, decimals), calls)
        written = read(path)
    else:
        sink = io.BytesIO()
        replay(vormalin.Drawing(sink, decimals), calls)
        written = sink.getvalue()
    assert written == from_c(options)


@pytest.mark.parametrize("face", ["global", "drawing-file", "drawing-sink"])
def test_every_word_writes_the_bytes_of_the_same_calls_from_c(face, tmp_path):
    program = os.environ.get("EVERY_WORD")
    if not program:
        pytest.skip("EVERY_WORD does not name the C program")
    subprocess.run([program, str(tmp_path / "C.DXF")], check=True, timeout=60)
    calls = every_word_calls()
    assert "DXFADDLINETYPE" in {name for name, _ in calls}
    path = tmp_path / "PYTHON.DXF"
    if face == "global":
        vormalin.open_drawing(path)
        replay(None, calls)
        written = read(path)
    elif face == "drawing-file":
        replay(vormalin.Drawing(path), calls)
        written = read(path)
    else:
        sink = io.BytesIO()
        replay(vormalin.Drawing(sink), calls)
        written = sink.getvalue()
    assert written == read(tmp_path / "C.DXF")


def test_a_refused_argument_raises_and_leaves_the_drawing_as_it_was():
    # 201 from the library: DrawingRangeError, a ValueError; nothing written, the drawing goes
    # on and closes without an error.
    sink = io.BytesIO()
    with vormalin.Drawing(sink) as drawing:
        drawing.add_point(0, 0, 0, "P")
        for call in (lambda: drawing.set_pen(257, None),
                     lambda: drawing.header_units(0, 0, 1, 1, 21),
                     lambda: drawing.add_line_type("X", "", 13, [0.0] * 13),
                     lambda: drawing.add_std_line_type("SOLID", 1),
                     lambda: drawing.add_group(1072, "x")):
            with pytest.raises(vormalin.DrawingRangeError) as raised:
                call()
            assert isinstance(raised.value, ValueError) and raised.value.number == 201
    assert sink.getvalue() == POINT + CLOSING


def test_drawings_interleaved_and_in_threads_each_write_their_own(from_c, tmp_path):
    # Two drawings written call by call in turn, then eight at once from as many threads
    # (each its own, half to files, half to memory, with a text long enough for the call to
    # run beside the other threads'): every one equal to the C program's file.
    expected = from_c(())
    calls = every_procedure_calls(())
    sinks = [io.BytesIO(), io.BytesIO()]
    drawings = [vormalin.Drawing(sink) for sink in sinks]
    for call in calls:
        for drawing in drawings:
            replay(drawing, [call])
    assert [sink.getvalue() for sink in sinks] == [expected] * 2

    long_text = "x" * 5000
    text = (b"0\r\nTEXT\r\n8\r\nT\r\n10\r\n0.0\r\n20\r\n0.0\r\n30\r\n0.0\r\n40\r\n1.0\r\n"
            b"1\r\n" + long_text.encode() + b"\r\n50\r\n0.0\r\n")
    def write(drawing):
        for _ in range(20):  # long enough for the threads' calls to overlap
            replay(drawing, calls[:-1])
            drawing.add_text10(0, 0, 0, 1, 0, long_text, "T")

    body = expected[:-len(CLOSING)]
    assert in_threads(write, tmp_path) == [(body + text) * 20 + CLOSING] * 8


def in_threads(write, folder, count=8):
    """The bytes of `count` drawings, each written by write(drawing) in a thread of its own, the
    threads started together: half to files in folder, half to memory."""
    results = [None] * count
    start = threading.Barrier(count)

    def run(k):
        file = folder / f"T{k}.DXF" if k % 2 else io.BytesIO()
        with vormalin.Drawing(file) as drawing:
            start.wait()
            write(drawing)
        results[k] = read(file) if k % 2 else file.getvalue()

    threads = [threading.Thread(target=run, args=(k,)) for k in range(count)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    return results


def test_a_drawing_has_its_own_decimals(tmp_path):
    # A new Drawing starts with 1 decimal whatever the global drawing's set_decimals chose,
    # and its own decimals reach no other drawing.
    point = b"0\r\nPOINT\r\n8\r\nP\r\n10\r\n0.125\r\n20\r\n2.000\r\n30\r\n-0.000\r\n"
    global_path = tmp_path / "G.DXF"
    vormalin.open_drawing(global_path)
    try:
        vormalin.set_decimals(3)
        plain, three = io.BytesIO(), io.BytesIO()
        with vormalin.Drawing(plain) as one, vormalin.Drawing(three, decimals=5) as other:
            one.add_point(0.125, 2, -0.0004, "P")
            other.set_decimals(3)
            other.add_point(0.125, 2, -0.0004, "P")
            vormalin.add_point(0.125, 2, -0.0004, "P")
    finally:
        vormalin.set_decimals(1)
        vormalin.close()
    assert plain.getvalue() == (b"0\r\nPOINT\r\n8\r\nP\r\n10\r\n0.1\r\n20\r\n2.0\r\n30\r\n-0.0\r\n"
                                + CLOSING)
    assert three.getvalue() == point + CLOSING
    assert read(global_path) == point + CLOSING


def layer(name, colour):
    """A LAYER entry: 0 LAYER, 2 name, 70 flags 0, 62 colour, 6 CONTINUOUS."""
    return (b"0\r\nLAYER\r\n2\r\n" + name + b"\r\n70\r\n0\r\n62\r\n" + colour
            + b"\r\n6\r\nCONTINUOUS\r\n")


def test_strings_integers_and_null_pass_as_the_c_types(tmp_path):
    path = tmp_path / "S.DXF"
    vormalin.open_drawing(str(path).encode())
    vormalin.add_layer("WALLS", 32767)
    vormalin.add_layer(b"\xe9t\xe9", -32768)
    vormalin.add_layer(bytearray(b"R"), 0)
    vormalin.add_layer(None, -1)
    vormalin.add_layer("\u00b0\u00b1\u00d8", 1)  # cp1252, the default
    vormalin.close()
    assert read(path) == (layer(b"WALLS", b"32767") + layer(b"\xe9t\xe9", b"-32768")
                          + layer(b"R", b"0") + layer(b"", b"-1") + layer(b"\xb0\xb1\xd8", b"1")
                          + CLOSING)


@pytest.mark.parametrize("encoding, text, expected", [
    (None, "\u00d8 10 \u00b1 0.1\u00b0", b"\xd8 10 \xb1 0.1\xb0"),  # cp1252
    ("utf-8", "\u00d8 10 \u00b1 0.1\u00b0", b"\xc3\x98 10 \xc2\xb1 0.1\xc2\xb0"),
    ("cp437", "\u00b1 0.1\u00b0", b"\xf1 0.1\xf8"),
])
def test_a_drawing_encodes_str_with_its_encoding(encoding, text, expected):
    sink = io.BytesIO()
    options = {"encoding": encoding} if encoding else {}
    with vormalin.Drawing(sink, **options) as drawing:
        drawing.add_layer(text, 1)
    assert sink.getvalue() == layer(expected, b"1") + CLOSING


def test_cp1252_texts_read_back_by_ezdxf(tmp_path):
    # ezdxf reads a drawing that names no code page as cp1252, as R12 readers do.
    ezdxf = pytest.importorskip("ezdxf")
    path = tmp_path / "T.DXF"
    text = "\u00d8 10 \u00b1 0.1\u00b0 \u00e9t\u00e9 \u20ac"
    with vormalin.Drawing(path) as drawing:
        drawing.begin((0, 0, 10, 10), {"TEXT": 7})
        drawing.add_text10(1, 1, 0, 0.5, 0, text, "TEXT")
    texts = [entity.dxf.text for entity in ezdxf.readfile(str(path)).modelspace()]
    assert texts == [text]


def example_arguments(function):
    """Valid arguments for a function, from the annotations of its declaration (the package's
    _Writer declares the compiled writers)."""
    values = {float: 1.5, int: 1, vormalin.Text: "L", vormalin.Long: 1, vormalin.Reals: [1.0]}
    declared = getattr(vormalin._Writer, function.__name__, None)
    parameters = list(inspect.signature(declared or function).parameters.values())
    return [values[p.annotation] for p in parameters[1 if declared else 0:]]


WRITERS = sorted(set(vormalin.procedures) - {"DXFOPEN", "DXFSETDECIMALS"})


@pytest.mark.parametrize("name", WRITERS)
def test_a_writing_call_without_a_drawing_raises_instead_of_ending(name, tmp_path):
    function = vormalin.procedures[name]
    with pytest.raises(vormalin.NotOpenError):
        function(*example_arguments(function))
    # After a drawing is closed, too; and the closed file is left as it was.
    path = tmp_path / "CLOSED.DXF"
    vormalin.open_drawing(path)
    vormalin.close()
    with pytest.raises(vormalin.NotOpenError):
        function(*example_arguments(function))
    assert read(path) == CLOSING
    # A closed Drawing raises as a closed file does (but for close, which does nothing
    # again), and its file stays as it was.
    drawing = vormalin.Drawing(path)
    drawing.close()
    drawing.close()
    if name == "DXFCLOSE":
        return
    method = getattr(drawing, function.__name__)
    with pytest.raises(ValueError, match="closed"):
        method(*example_arguments(method))
    assert read(path) == CLOSING


# Arguments that the package refuses before the call: (call on a writer, exception).
REFUSED = [
    (lambda w: w.start_tables(32768), OverflowError),
    (lambda w: w.add_layer("A", -32769), OverflowError),
    (lambda w: w.add_x_axis(0, 0, 1, 2 ** 40, "A"), OverflowError),
    (lambda w: w.add_layer("A", 1.0), TypeError),
    (lambda w: w.add_line("1", 0, 0, 1, 1, 0, "A"), TypeError),
    (lambda w: w.add_point(0, 0, 0, 7), TypeError),
    (lambda w: w.add_text10(0, 0, 0, 1, 0, "\u2211", "A"), UnicodeEncodeError),
    (lambda w: w.add_text10(0, 0, 0, 1, 0, "T", b"A\0B"), ValueError),
    (lambda w: w.set_decimals(-40000), OverflowError),
]


@pytest.mark.parametrize("call, exception", REFUSED)
def test_refused_arguments_raise_and_write_nothing(call, exception, tmp_path):
    path = tmp_path / "R.DXF"
    vormalin.open_drawing(path)
    try:
        with pytest.raises(exception):
            call(vormalin)
    finally:
        vormalin.close()
    assert read(path) == CLOSING
    with vormalin.Drawing(path) as drawing:
        with pytest.raises(exception):
            call(drawing)
    assert read(path) == CLOSING


@pytest.mark.parametrize("file, options, exception", [
    ("NOT.DXF", {"decimals": 40000}, OverflowError),
    ("NOT.DXF", {"encoding": "no-such-code-page"}, LookupError),
    (3, {}, TypeError),  # a descriptor is no file object
])
def test_a_drawing_refuses_what_would_fail_later_before_it_opens(file, options, exception,
                                                                 tmp_path):
    with pytest.raises(exception):
        vormalin.Drawing(tmp_path / file if isinstance(file, str) else file, **options)
    assert os.listdir(tmp_path) == []


@pytest.mark.parametrize("name", ["missing/X.DXF", "missing/deeper/X.DXF"])
def test_open_in_a_missing_folder_raises_and_opens_nothing(name, tmp_path):
    with pytest.raises(FileNotFoundError):
        vormalin.open_drawing(tmp_path / name)
    assert not vormalin._global.opened
    with pytest.raises(vormalin.NotOpenError):
        vormalin.close()


def test_a_second_global_open_is_refused_and_the_first_drawing_goes_on(tmp_path):
    first, second = tmp_path / "FIRST.DXF", tmp_path / "SECOND.DXF"
    second.write_bytes(b"kept")
    vormalin.open_drawing(first)
    vormalin.add_point(0, 0, 0, "P")
    with pytest.raises(vormalin.AlreadyOpenError):
        vormalin.open_drawing(second)
    with pytest.raises(vormalin.AlreadyOpenError):
        with vormalin.drawing(second, (0, 0, 1, 1)):
            pass
    vormalin.close()
    assert read(first) == POINT + CLOSING
    assert read(second) == b"kept"


def test_import_star_leaves_the_builtins_alone(tmp_path):
    # `from vormalin import *` once replaced open, and a user's open() then truncated a text
    # file into an empty drawing; vormalin.open stays, as open_drawing's old name.
    names = {}
    exec("from vormalin import *", names)
    assert "open_drawing" in names
    assert not (set(names) - {"__builtins__"}) & set(dir(builtins))
    assert vormalin.open is vormalin.open_drawing


def run_python(code, python=sys.executable, **options):
    return subprocess.run([python, "-c", textwrap.dedent(code)], capture_output=True,
                          timeout=60, **options)


def package_for_others(folder):
    """The package and the library it uses copied into `folder`, readable by every user, for a
    child that runs as another user, who may have no right to read the clone or the virtual
    environment (a home folder of mode 0700): the options of run_python for that child, or a
    skip where `folder` itself lies beyond their reach."""
    parent = os.path.dirname(os.path.abspath(folder))
    while parent != os.path.dirname(parent):
        if not os.stat(parent).st_mode & 0o001:
            pytest.skip(f"{parent}, which holds the temporary folder, is closed to other users")
        parent = os.path.dirname(parent)
    package = os.path.join(folder, "python", "vormalin")
    shutil.copytree(os.path.dirname(vormalin.__file__), package,
                    ignore=shutil.ignore_patterns("__pycache__"))
    library = shutil.copy(vormalin._library_path, package)
    if vormalin._version.BUILT is None:  # the repository's package: the version from there
        vormalin._version.stamp(Path(package, "_version.py"), vormalin.__version__)
    os.chmod(folder, 0o755)
    for place, folders, files in os.walk(folder):
        for name in [*folders, *files]:
            os.chmod(os.path.join(place, name), 0o755)
    environment = dict(os.environ, PYTHONPATH=os.path.dirname(package), VORMALIN_LIBRARY=library)
    # A virtual environment's interpreter is a link to the system's, which the user can run.
    return {"python": os.path.realpath(sys.executable), "env": environment, "cwd": folder}


def test_the_global_drawing_s_other_failures_still_end_the_process():
    # A full disk: the library reports runtime error 101 and ends the interpreter, so neither
    # the finally block nor the line after it runs.
    result = run_python("""
        import vormalin
        vormalin.open_drawing('/dev/full')
        try:
            vormalin.add_text10(0, 0, 0, 1, 0, 'x' * 200, 'T')
        finally:
            print('finally ran')
        print('went on')
        """)
    assert result.returncode == 101
    assert re.fullmatch((REPORT % 101).encode() + rb"\n", result.stderr)
    assert result.stdout == b""


def test_a_drawing_s_failures_are_exceptions_and_the_process_goes_on():
    # In a child process, so that a failure that still ended the process would show as its
    # exit status: a full disk (a device: the first call writes), a folder given as the name,
    # a missing folder and a read-only folder (as a user without root's rights, for whom the
    # folder's mode holds), each caught as the class the system's code gives, carrying the
    # library's number and report; then a correct drawing.
    folder = tempfile.mkdtemp()
    try:
        os.chmod(folder, 0o755)
        read_only = os.path.join(folder, "read-only")
        os.mkdir(read_only, 0o555)
        os.chmod(read_only, 0o555)
        writable = os.path.join(folder, "writable")
        os.mkdir(writable)
        os.chmod(writable, 0o777)
        as_user = {}
        if os.geteuid() == 0:
            as_user = {"user": 65534, "group": 65534, "extra_groups": [],
                       **package_for_others(os.path.join(folder, "package"))}
        try:
            result = run_python(f"""
                import errno, re, vormalin
                REPORT = {REPORT!r}
                CASES = [
                    ("/dev/full", vormalin.FileError, 101, errno.ENOSPC),
                    ({writable!r}, IsADirectoryError, 5, errno.EISDIR),
                    ({writable!r} + "/missing/X.DXF", FileNotFoundError, 3, errno.ENOENT),
                    ({read_only!r} + "/X.DXF", PermissionError, 5, errno.EACCES),
                ]
                for name, kind, number, code in CASES:
                    try:
                        with vormalin.Drawing(name) as drawing:
                            drawing.add_text10(0, 0, 0, 1, 0, "x", "T")
                            print("wrote")
                        raise SystemExit(f"{{name}}: no exception")
                    except vormalin.Error as error:
                        assert isinstance(error, kind), repr(error)
                        assert (error.number, error.system_error) == (number, code), repr(error)
                        assert re.fullmatch(REPORT % number, error.report), error.report
                        assert error.filename == name
                        print(type(error).__name__, error.number)
                with vormalin.Drawing({writable!r} + "/AFTER.DXF") as drawing:
                    drawing.add_point(0, 0, 0, "P")
                print("went on")
            """, **as_user)
        except PermissionError:  # no right to drop root's rights
            pytest.skip("root without the right to run a child as another user")
        assert result.stderr == b"", result.stderr.decode()
        assert result.stdout.decode().split("\n") == [
            "FileError 101", "IsADirectoryError 5",
            "FileNotFoundError 3", "PermissionError 5", "went on", ""]
        assert read(os.path.join(writable, "AFTER.DXF")) == POINT + CLOSING
        assert os.listdir(read_only) == []
    finally:
        shutil.rmtree(folder)


def test_an_unmasked_division_in_a_chart_helper_is_an_exception():
    # The caller unmasks division by zero (C's feenableexcept): an axis of 0 divisions raises
    # FloatingPointError with the library's number and report, writes nothing, leaves the
    # caller's floating-point control as it was, and the drawing goes on.
    result = run_python("""
        import ctypes, io, vormalin
        libm = ctypes.CDLL("libm.so.6")
        FE_DIVBYZERO = 4
        sink = io.BytesIO()
        with vormalin.Drawing(sink) as drawing:
            drawing.add_point(0, 0, 0, "P")
            libm.feenableexcept(FE_DIVBYZERO)
            try:
                drawing.add_x_axis(0, 0, 1, 0, "A")
            except FloatingPointError as error:
                unmasked = libm.fegetexcept()
                libm.fedisableexcept(FE_DIVBYZERO)
                print(type(error).__name__, error.number, unmasked == FE_DIVBYZERO,
                      error.report, error.system_error)
            drawing.add_point(0, 0, 0, "P")
        print(sink.getvalue().decode())
        """)
    assert result.returncode == 0, result.stderr
    assert result.stdout == (b"DrawingFloatingPointError 200 True"
                             b" Runtime error 200 at FFFF:FFFF. 0\n"
                             + POINT + POINT + CLOSING + b"\n")


class Sink:
    """A binary file object whose write() takes at most `take` bytes at a time and raises
    `error` from the `fail`-th call on."""

    def __init__(self, take=None, fail=None, error=None):
        self.data, self.calls, self.take, self.fail, self.error = b"", 0, take, fail, error

    def write(self, block):
        self.calls += 1
        if self.fail is not None and self.calls >= self.fail:
            raise self.error
        taken = bytes(block[:self.take])
        self.data += taken
        return len(taken)


def test_a_file_object_may_take_part_of_a_block():
    whole, in_parts = io.BytesIO(), Sink(take=5)
    for file in (whole, in_parts):
        with vormalin.Drawing(file, block_size=128) as drawing:
            drawing.add_text10(0, 0, 0, 1, 0, "x" * 300, "T")
    assert in_parts.data == whole.getvalue()
    size = len(whole.getvalue())
    assert in_parts.calls == sum(-(-min(128, size - k) // 5) for k in range(0, size, 128))


@pytest.mark.parametrize("error", [BrokenPipeError(32, "closed"), ValueError("no room"),
                                   KeyboardInterrupt()], ids=type)
def test_a_file_object_s_exception_is_raised_from_the_call_that_wrote(error):
    sink = Sink(fail=3, error=error)
    drawing = vormalin.Drawing(sink, block_size=128)
    drawing.add_text10(0, 0, 0, 1, 0, "x" * 200, "T")  # two blocks
    with pytest.raises(type(error)) as raised:
        drawing.add_text10(0, 0, 0, 1, 0, "y" * 200, "T")  # the third fails
    assert raised.value is error
    # Then the drawing writes nothing more: each call raises a FileError chained to it.
    with pytest.raises(vormalin.FileError) as later:
        drawing.add_point(0, 0, 0, "P")
    assert later.value.number == 29 and later.value.__cause__ is error
    assert later.value.system_error == (error.errno if isinstance(error, OSError) else -1)
    drawing.close()  # raised already: close does not raise it again
    assert len(sink.data) == 256 and sink.data.startswith(b"0\r\nTEXT\r\n")
    # A failure first met in close() is raised by close().
    small = vormalin.Drawing(Sink(fail=1, error=error))
    small.add_point(0, 0, 0, "P")
    with pytest.raises(type(error)) as at_close:
        small.close()
    assert at_close.value is error


def lines(drawing, count=3000):
    for k in range(count):
        drawing.add_line(0, 0, 0, k, k, 0, "L")


def lines_written(count=3000):
    reference = io.BytesIO()
    with vormalin.Drawing(reference) as drawing:
        lines(drawing, count)
    return reference.getvalue()


class Reader(threading.Thread):
    """Reads a pipe to its end, after waiting `stall` seconds."""

    def __init__(self, descriptor, stall=0.0):
        super().__init__()
        self.descriptor, self.stall, self.data = descriptor, stall, b""

    def run(self):
        time.sleep(self.stall)
        while chunk := os.read(self.descriptor, 4096):
            self.data += chunk
            time.sleep(0.001)  # a slow consumer: the writer meets a full pipe
        os.close(self.descriptor)


class NoDescriptor(io.RawIOBase):
    """A raw file object that takes nothing, as a non-blocking one that cannot take more."""

    def writable(self):
        return True

    def write(self, data):
        return None


@pytest.mark.parametrize("buffering", [0, io.DEFAULT_BUFFER_SIZE], ids=["raw", "buffered"])
def test_a_non_blocking_file_object_is_waited_for_never_dropped(buffering):
    # A pipe in non-blocking mode, read slowly: the raw file's write() returns None, the
    # buffered one raises BlockingIOError, while the pipe is full; every byte arrives.
    read_end, write_end = os.pipe()
    os.set_blocking(write_end, False)
    reader = Reader(read_end)
    reader.start()
    with open(write_end, "wb", buffering=buffering) as file:
        with vormalin.Drawing(file) as drawing:
            lines(drawing)
        os.set_blocking(write_end, True)  # for what the buffered file still holds
    reader.join()
    assert reader.data == lines_written()


def test_a_non_blocking_file_object_without_descriptor_raises_blocking_io_error():
    drawing = vormalin.Drawing(NoDescriptor(), block_size=128)
    with pytest.raises(BlockingIOError):
        lines(drawing, 10)
    with pytest.raises(vormalin.FileError) as later:
        drawing.add_point(0, 0, 0, "P")
    assert later.value.number == 29 and isinstance(later.value.__cause__, BlockingIOError)
    drawing.close()


def test_a_file_object_s_write_is_given_bytes():
    given = []

    class Text:
        def write(self, data):
            given.append(type(data))
            data.decode("cp1252")
            return len(data)

    with vormalin.Drawing(Text()) as drawing:
        drawing.add_text10(0, 0, 0, 1, 0, "x" * 300, "T")  # blocks, and the last at close
    assert given and set(given) == {bytes}


@pytest.mark.parametrize("stream", [io.StringIO, lambda: open(os.devnull, "w"),
                                    lambda: sys.stdout], ids=["StringIO", "text file", "stdout"])
def test_a_text_stream_is_refused_before_the_drawing_opens(stream):
    file = stream()
    try:
        with pytest.raises(TypeError, match="text stream"):
            vormalin.Drawing(file)
    finally:
        if file is not sys.stdout:
            file.close()


@pytest.mark.parametrize("through", [True, False], ids=["let through", "caught"])
@pytest.mark.parametrize("call_back", [
    lambda drawing: drawing.add_point(0, 0, 0, "P"),
    lambda drawing: drawing.set_decimals(3),
    lambda drawing: drawing.close(),
], ids=["write", "set_decimals", "close"])
def test_a_file_object_calling_its_own_drawing_is_refused(call_back, through):
    # A call into the drawing from inside its own file object's write() raises
    # CallInProgressError (a RuntimeError, the library's 33) there. Let through, the writing call raises it and the drawing fails, keeping the bytes
    # passed on before; caught, the drawing goes on as if the call had not been made. Its
    # close() closes it once either way.
    sink = Sink()
    drawing = vormalin.Drawing(sink, block_size=128)
    take = sink.write
    refused = []

    def write(block):
        if sink.calls == 1:
            try:
                call_back(drawing)
            except vormalin.CallInProgressError as error:
                refused.append(error)
                if through:
                    raise
        return take(block)

    sink.write = write
    reference = io.BytesIO()
    with vormalin.Drawing(reference) as whole:
        whole.add_text10(0, 0, 0, 1, 0, "x" * 150, "T")
        whole.add_text10(0, 0, 0, 1, 0, "y" * 100, "T")
        whole.add_point(0, 0, 0, "P")
    drawing.add_text10(0, 0, 0, 1, 0, "x" * 150, "T")  # one block passed on
    assert sink.calls == 1 and not drawing.closed
    if through:
        with pytest.raises(vormalin.CallInProgressError, match="called back into the drawing") \
                as raised:
            drawing.add_text10(0, 0, 0, 1, 0, "y" * 100, "T")  # the next one calls back
        with pytest.raises(vormalin.FileError) as later:
            drawing.add_point(0, 0, 0, "P")
        assert later.value.__cause__ is raised.value
        drawing.close()
        assert sink.data == reference.getvalue()[:128]
    else:
        drawing.add_text10(0, 0, 0, 1, 0, "y" * 100, "T")
        drawing.add_point(0, 0, 0, "P")
        drawing.close()
        assert sink.data == reference.getvalue()
    assert drawing.closed and len(refused) == 1
    assert "called back into the drawing" in str(refused[0])


PIPE_DRAWING = """
    import os, signal, sys, threading, time, vormalin
    path, count = sys.argv[1], int(sys.argv[2])
    os.mkfifo(path)
    reader = os.open(path, os.O_RDONLY | os.O_NONBLOCK)  # opened, then never read
    ticks = []
    threading.Thread(target=lambda: [ticks.append(time.sleep(0.01)) for _ in iter(int, 1)],
                     daemon=True).start()
    def interrupt():  # once the writer has met the full pipe
        time.sleep(0.5)
        print("ticks while blocked:", len(ticks) >= 20, flush=True)
        os.kill(os.getpid(), signal.SIGINT)
    threading.Thread(target=interrupt, daemon=True).start()
    drawing = vormalin.Drawing(path)
    try:
        for k in range(count):
            drawing.add_line(0, 0, 0, k, k, 0, "L")
        print("wrote all")
    except KeyboardInterrupt:
        print("interrupted")
    drawing.close()
    os.read(reader, 1 << 20)  # what the interrupted drawing passed on
    os.set_blocking(reader, True)
    got = []
    with vormalin.Drawing(path) as drawing, vormalin.Drawing(path + ".dxf") as file:
        chunks = iter(lambda: os.read(reader, 4096), b"")
        reading = threading.Thread(target=lambda: got.extend(chunks))
        reading.start()  # a reader of the pipe gets the bytes of a file
        for k in range(3000):
            drawing.add_line(0, 0, 0, k, k, 0, "L")
            file.add_line(0, 0, 0, k, k, 0, "L")
    reading.join()
    os.close(reader)
    print("a file's bytes:", b"".join(got) == open(path + ".dxf", "rb").read())
    reader = os.open(path, os.O_RDONLY | os.O_NONBLOCK)
    with vormalin.Drawing(path) as drawing:  # its reader goes: a broken pipe
        os.close(reader)
        try:
            for k in range(count):
                drawing.add_line(0, 0, 0, k, k, 0, "L")
        except BrokenPipeError as error:
            print(type(error).__name__, isinstance(error, vormalin.FileError), error.number,
                  error.report is not None, error.filename == path)
    """


def test_a_drawing_on_a_stalled_pipe_lets_other_threads_and_ctrl_c_go_on(tmp_path):
    # Its reader stalls: the writing call waits without the interpreter's lock (another
    # thread goes on ticking), and Ctrl-C interrupts it with KeyboardInterrupt.
    path = str(tmp_path / "stalled.fifo")
    try:
        result = subprocess.run([sys.executable, "-c", textwrap.dedent(PIPE_DRAWING), path,
                                 "100000"], capture_output=True, timeout=60)
    except subprocess.TimeoutExpired:
        pytest.fail("the drawing on a stalled pipe could not be interrupted")
    assert result.stderr == b"", result.stderr.decode()
    assert result.stdout.decode().split("\n") == [
        "ticks while blocked: True", "interrupted", "a file's bytes: True",
        "BrokenPipeError True 29 True True", ""]


def test_a_drawing_on_standard_output_writes_the_bytes_of_a_file(tmp_path):
    # Standard output a pipe (as here) or a file: the same bytes as a file named.
    path = str(tmp_path / "FILE.DXF")
    child = f"""
        import vormalin
        with vormalin.Drawing("") as out, vormalin.Drawing({path!r}) as file:
            for k in range(3000):
                out.add_line(0, 0, 0, k, k, 0, "L")
                file.add_line(0, 0, 0, k, k, 0, "L")
        """
    result = run_python(child)
    assert result.returncode == 0, result.stderr.decode()
    assert result.stdout == read(path)
    with open(tmp_path / "OUT.DXF", "wb") as out:
        subprocess.run([sys.executable, "-c", textwrap.dedent(child)], stdout=out, check=True,
                       timeout=60)
    assert read(tmp_path / "OUT.DXF") == read(path)


class Blocks(io.RawIOBase):
    """A file object that keeps what write() gets, the size of each block, and its flushes."""

    def __init__(self):
        super().__init__()
        self.data, self.sizes, self.flushes = b"", [], 0

    def writable(self):
        return True

    def write(self, block):
        self.data += bytes(block)
        self.sizes.append(len(block))
        return len(block)

    def flush(self):
        self.flushes += 1


def test_a_file_object_gets_64_kib_blocks_and_flush_passes_on_every_record():
    # 5 000 POINTs, 235 000 bytes: three full blocks of 64 KiB and a last one shorter; a flush
    # after 1 000 passes on exactly those 1 000 records and calls the file object's flush();
    # the bytes are those of a drawing written without a flush.
    blocks = Blocks()
    with vormalin.Drawing(blocks) as drawing:
        for n in range(5000):
            if n == 1000:
                assert blocks.data == b""
                drawing.flush()
                assert blocks.data == POINT * 1000 and blocks.flushes == 1
            drawing.add_point(0, 0, 0, "P")
    assert blocks.data == POINT * 5000 + CLOSING
    after = len(POINT) * 1000
    rest = len(blocks.data) - after
    assert blocks.sizes == [after] + [65536] * (rest // 65536) + [rest % 65536]
    for size in (0, 1 << 24 + 1):
        with pytest.raises(ValueError):
            vormalin.Drawing(Blocks(), block_size=size)
    closed = vormalin.Drawing(Blocks())
    closed.close()
    with pytest.raises(ValueError):
        closed.flush()


def test_a_failure_met_by_close_carries_its_system_error_and_report():
    # A drawing shorter than its block meets its only write in close(): a pipe whose reader
    # is gone (the interpreter ignores SIGPIPE). The error tells the system's code and the
    # report, as one met by a writing call does.
    read_end, write_end = os.pipe()
    os.close(read_end)
    try:
        drawing = vormalin.Drawing(f"/dev/fd/{write_end}")
        drawing.add_point(0, 0, 0, "P")
        with pytest.raises(BrokenPipeError) as raised:
            drawing.close()
    finally:
        os.close(write_end)
    error = raised.value
    assert isinstance(error, vormalin.FileError) and error.system_error == errno.EPIPE
    assert error.report is not None and re.fullmatch(REPORT % error.number, error.report)
    drawing.close()  # raised already: nothing more


def test_a_drawing_closed_by_another_thread_ends_its_writer_cleanly():
    # A misuse that must stay memory-safe: one thread writes while another closes. The writer
    # gets ValueError from its next call; the drawing ends with whole records and EOF.
    sink = io.BytesIO()
    drawing = vormalin.Drawing(sink)
    writing, outcome = threading.Event(), []

    def write():
        try:
            while True:
                drawing.add_point(0, 0, 0, "P")
                writing.set()
        except ValueError as error:
            outcome.append(error)

    writer = threading.Thread(target=write)
    writer.start()
    writing.wait()
    drawing.close()
    writer.join()
    assert len(outcome) == 1 and "closed" in str(outcome[0])
    data = sink.getvalue()
    assert data.endswith(POINT + CLOSING) and len(data) % len(POINT) == len(CLOSING)


def test_a_drawing_left_open_is_closed_with_a_warning():
    sink = io.BytesIO()
    drawing = vormalin.Drawing(sink)
    drawing.add_point(0, 0, 0, "P")
    with pytest.warns(ResourceWarning):
        del drawing
        gc.collect()
    assert sink.getvalue() == POINT + CLOSING


def test_drawing_writes_header_and_tables_and_closes(tmp_path):
    explicit, managed, own = tmp_path / "E.DXF", tmp_path / "M.DXF", tmp_path / "O.DXF"
    vormalin.open_drawing(explicit)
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
    assert not vormalin._global.opened
    with vormalin.Drawing(own) as drawing:
        drawing.begin((0, 0, 10, 5), [("A", 1), ("B", 2)], [("ALL", 5, 10, 5, 2.5)])
        drawing.add_circle(1, 1, 0, 0.5, 0, "A")
    assert read(managed) == read(explicit)
    assert read(own) == read(explicit)


def test_drawing_is_closed_when_its_block_raises(tmp_path):
    path, own = tmp_path / "X.DXF", tmp_path / "O.DXF"
    with pytest.raises(ZeroDivisionError):
        with vormalin.drawing(path, (0, 0, 1, 1), [("A", 1)]):
            vormalin.add_point(0, 0, 0, "P")
            1 / 0
    assert not vormalin._global.opened
    with pytest.raises(ZeroDivisionError):
        with vormalin.Drawing(own) as drawing:
            drawing.add_point(0, 0, 0, "P")
            1 / 0
    assert drawing.closed
    assert read(path).endswith(POINT + CLOSING)
    assert read(own) == POINT + CLOSING


def test_version_is_the_project_s():
    with open(os.path.join(HERE, "..", "..", "CMakeLists.txt"), encoding="utf-8") as f:
        version = re.search(r"project\(vormalin VERSION ([0-9.]+)", f.read()).group(1)
    assert vormalin.__version__ == version


# Batches: each the procedure's calls one by one, from every kind of rows.
BATCHES = {  # batch: (procedure, reals per row)
    "add_lines": ("add_line", 6), "add_points": ("add_point", 3),
    "add_vertices": ("add_vertex", 5), "add_circles": ("add_circle", 5),
    "add_texts": ("add_text10", 5),
}
# Values whose writing is easy to get wrong: ties, a negative zero's rounding, large, tiny.
VALUES = [0.25, -0.04, 2.675, 1e300, -7.5, 1e-9, 0.15, 12345.678]


def rows_of(reals, count=20):
    return [[VALUES[(k + j) % len(VALUES)] * (k + 1) for j in range(reals)]
            for k in range(count)]


def array_module():
    import array
    return array


# Sources of the same rows: (name, make(rows) -> the batch's argument, its rows as called).
def numpy_source(dtype, order="C", step=1):
    def make(rows):
        numpy = pytest.importorskip("numpy")
        full = numpy.array([row for row in rows for _ in range(step)], dtype=dtype, order=order)
        given = full[::step]
        return given, given.tolist()
    return make


SOURCES = {
    "list of lists": lambda rows: (rows, rows),
    "tuple of tuples": lambda rows: (tuple(map(tuple, rows)), rows),
    "memoryview": lambda rows: (memoryview(array_module().array(
        "d", [v for row in rows for v in row])).cast("B").cast("d", [len(rows), len(rows[0])]),
        rows),
    "float64": numpy_source("float64"),
    "float64, every other row": numpy_source("float64", step=2),
    "float64, Fortran order": numpy_source("float64", order="F"),
    "float32": lambda rows: numpy_source("float32")([[v if abs(v) < 1e30 else -1.5 for v in row]
                                                     for row in rows]),
    "int64": lambda rows: numpy_source("int64")([[round(v) % 10**6 for v in row] for row in rows]),
}


def texts_of(count):
    return ["T%d \u00b0" % k if k % 3 else b"bytes %d" % k for k in range(count)]


def one_by_one(writer, batch, rows):
    procedure, _ = BATCHES[batch]
    texts = texts_of(len(rows))
    for k, row in enumerate(rows):
        extra = [texts[k]] if batch == "add_texts" else []
        getattr(writer, procedure)(*row, *extra, "L")


def in_one_call(writer, batch, given, count):
    extra = [texts_of(count)] if batch == "add_texts" else []
    getattr(writer, batch)(given, *extra, "L")


@pytest.mark.parametrize("source", SOURCES)
@pytest.mark.parametrize("batch", BATCHES)
def test_a_batch_writes_the_bytes_of_its_calls_one_by_one(batch, source, tmp_path):
    given, rows = SOURCES[source](rows_of(BATCHES[batch][1], 3000))
    reference = io.BytesIO()
    with vormalin.Drawing(reference, decimals=3) as drawing:
        one_by_one(drawing, batch, rows)
    sink, path = io.BytesIO(), tmp_path / "B.DXF"
    for target in (sink, path):
        with vormalin.Drawing(target, decimals=3) as drawing:
            in_one_call(drawing, batch, given, len(rows))
    assert sink.getvalue() == reference.getvalue()
    assert read(path) == reference.getvalue()
    # The global drawing too.
    vormalin.set_decimals(3)
    try:
        for write, name in ((lambda: one_by_one(vormalin, batch, rows), "ONE.DXF"),
                            (lambda: in_one_call(vormalin, batch, given, len(rows)), "ALL.DXF")):
            vormalin.open_drawing(tmp_path / name)
            write()
            vormalin.close()
    finally:
        vormalin.set_decimals(1)
    assert read(tmp_path / "ALL.DXF") == read(tmp_path / "ONE.DXF")


# Batches refused before they write anything: (call on a writer, exception).
REFUSED_BATCHES = [
    (lambda w: w.add_lines([(0, 0, 0, 1, 1, 0), (0, 0, 0, 1, 1)], "L"), ValueError),
    (lambda w: w.add_lines([(0, 0, 0, 1, 1, 0), (0, 0, 0, 1, 1, "1")], "L"), TypeError),
    (lambda w: w.add_lines([(0, 0, 0, 1, 1, 0), 7], "L"), ValueError),
    (lambda w: w.add_lines(memoryview(bytes(48)).cast("d"), "L"), ValueError),  # one dimension
    (lambda w: w.add_lines(memoryview(bytes(48)).cast("B", [1, 48]), "L"), ValueError),
    (lambda w: w.add_lines("0 0 0 1 1 0", "L"), ValueError),
    (lambda w: w.add_lines(5, "L"), TypeError),
    (lambda w: w.add_points([(0, 0, 0)], 7), TypeError),
    (lambda w: w.add_points([(0, 0, 0)], "A\0B"), ValueError),
    (lambda w: w.add_texts([(0, 0, 0, 1, 0)] * 2, ["one"], "L"), ValueError),
    (lambda w: w.add_texts([(0, 0, 0, 1, 0)] * 2, ["one", "\u2211"], "L"), UnicodeEncodeError),
    (lambda w: w.add_texts([(0, 0, 0, 1, 0)], [3], "L"), TypeError),
]


@pytest.mark.parametrize("call, exception", REFUSED_BATCHES)
def test_a_refused_batch_raises_and_writes_nothing(call, exception, tmp_path):
    test_refused_arguments_raise_and_write_nothing(call, exception, tmp_path)


def test_a_batch_without_a_drawing_raises():
    with pytest.raises(vormalin.NotOpenError):
        vormalin.add_points([(0, 0, 0)], "P")
    closed = vormalin.Drawing(io.BytesIO())
    closed.close()
    with pytest.raises(ValueError, match="closed"):
        closed.add_points([(0, 0, 0)], "P")


def test_a_batch_s_failure_is_raised_and_the_rows_before_it_are_written():
    # The file object fails at its third block: the batch raises what write() raised, the
    # drawing keeps the two blocks before, and later calls raise a FileError.
    error = BrokenPipeError(32, "closed")
    sink = Sink(fail=3, error=error)
    drawing = vormalin.Drawing(sink, block_size=128)
    with pytest.raises(BrokenPipeError) as raised:
        drawing.add_points([(0, 0, 0)] * 100, "P")
    assert raised.value is error and sink.data == (POINT * 100)[:256]
    with pytest.raises(vormalin.FileError):
        drawing.add_points([(0, 0, 0)], "P")
    drawing.close()


def test_a_file_object_calling_its_drawing_during_a_batch_is_refused():
    # The batch lets go of the interpreter's lock; the file object's write() runs with it
    # again and its call into the drawing is refused all the same.
    sink = Sink()
    drawing = vormalin.Drawing(sink, block_size=128)
    take = sink.write

    def write(block):
        drawing.add_point(0, 0, 0, "P")
        return take(block)

    sink.write = write
    with pytest.raises(RuntimeError, match="called back into the drawing"):
        drawing.add_points([(0, 0, 0)] * 100, "P")
    drawing.close()
    assert sink.data == b""


def test_batches_of_drawings_in_threads_each_write_their_own(tmp_path):
    # Eight threads, each batches on its own drawing (half files, half memory) while the others
    # run without the interpreter's lock, and a ninth making single calls on one of them in
    # between (it waits for each batch): every drawing has its rows whole, in order.
    rows = rows_of(6, 5000)
    reference = io.BytesIO()
    with vormalin.Drawing(reference) as drawing:
        for _ in range(10):
            drawing.add_lines(rows, "L")
    expected = reference.getvalue()
    assert in_threads(lambda drawing: [drawing.add_lines(rows, "L") for _ in range(10)],
                      tmp_path) == [expected] * 8

    shared = io.BytesIO()
    drawing = vormalin.Drawing(shared)
    batches = threading.Thread(target=lambda: [drawing.add_lines(rows, "L") for _ in range(10)])
    batches.start()
    singles = 0
    while batches.is_alive():
        drawing.add_point(0, 0, 0, "P")
        singles += 1
    batches.join()
    drawing.close()
    data = shared.getvalue()
    assert data.replace(POINT, b"") == expected
    assert data.count(POINT) == singles
