"""Writes drawings in the ASCII DXF format, one call at a time, through the VORMALIN library.

    import vormalin

    with vormalin.Drawing("PLAN.DXF", decimals=3) as d:
        d.begin((0, 0, 10, 10), {"WALLS": 7})
        d.add_line(0, 0, 0, 10, 10, 0, "WALLS")

A Drawing is a drawing of its own, on a file or on any binary file object (io.BytesIO, a
socket's file, ...): any number of them at once, each used by one thread at a time. Every
method is one procedure of the library, under its name in snake case (DXFADDLINE is add_line)
and with its parameters in the same order; each writes its groups at once, in the order of the
calls. Reals are written with one decimal (0.25 -> "0.3", 0.15 -> "0.1"), unless decimals=
or set_decimals chooses another number of decimals.

Strings: a str is encoded with the drawing's encoding (cp1252 unless encoding= names another:
the code page that readers assume for a drawing that names none; a character it lacks raises
UnicodeEncodeError before the call), bytes are written as they are, None writes an empty value
line.

A Drawing's failures are exceptions, and the interpreter goes on: the library's number is the
exception's `number`, its report ("Runtime error N at SSSS:OOOO.") its `report`, and the
system's own code its `system_error`. An I/O failure is an OSError of the class the system's
code gives (FileNotFoundError for a missing folder, IsADirectoryError for a folder given as the
name, PermissionError for a denied access, a plain OSError for a full disk); an arithmetic
fault that the caller unmasked is a FloatingPointError, with nothing written for that call.
After an I/O failure the drawing writes nothing more, every call raises again, and the file
holds exactly the bytes written before the failure; close() raises only a failure that no call
raised before. An exception raised by a file object's write() is raised again, itself, from the
call that was writing; later calls raise a FileError chained to it.

The module-level functions write the library's one global drawing, as from C: open_drawing
(also reachable as vormalin.open, but not exported by `from vormalin import *`, which must not
replace the builtin open), the writing functions and close, and drawing() for a block. What the
module can know before a call it raises and calls nothing: AlreadyOpenError for a second
open_drawing, NotOpenError for a call while no drawing is open, FileNotFoundError for a missing
folder. Any other failure of the global drawing ends the whole process at once with the
library's report on standard error and exit status N, as from C: use a Drawing where that
matters.

Both faces raise OverflowError for an Integer argument outside -32768..32767 and ValueError for
a string holding a NUL byte.

Batches: add_lines, add_points, add_vertices, add_circles and add_texts write many records in
one call, each row of their rows (a sequence of sequences of numbers, or any object with the
buffer protocol of shape (N, k): a numpy array, a memoryview cast to two dimensions) the
reals of one call of add_line, add_point, add_vertex, add_circle or add_text10, all on one
layer: the bytes of those calls one by one. A batch converts every row before it writes any
(a row that is no row of numbers raises and writes nothing), and lets go of the interpreter's
lock while it writes, so that other threads, batches of other drawings among them, go on.

The calls are made by the package's compiled module (CPython's stable ABI, 3.11 on), which
loads the library and finds its procedures by name.
"""

import contextlib
import errno
import functools
import io
import operator
import os
import select
import stat
import threading
import warnings
from pathlib import Path
from typing import (Any, Callable, Dict, Iterable, Iterator, Mapping, NewType, Optional,
                    Protocol, Sequence, Tuple, Type, TypeVar, Union)

from . import _vormalin
from ._version import installed_or_source

__version__ = installed_or_source()

__all__ = [
    "Drawing", "Error", "FileError", "DrawingFloatingPointError", "DrawingMemoryError",
    "NotOpenError", "AlreadyOpenError", "DrawingRangeError", "CallInProgressError",
    "open_drawing", "close", "drawing",
    # The writers, as scripts/lib/made_lists.py makes them.
    "header", "start_tables", "add_layer", "start_view_table", "add_view", "end_tables",
    "add_text11", "add_text10", "add_point", "add_arc", "add_solid", "add_line", "add_poly",
    "add_vertex", "end_poly", "add_3dface", "add_circle", "add_bar", "add_x_axis", "add_y_axis",
    "set_decimals", "set_pen", "header_units", "start_ltype_table", "add_line_type",
    "add_std_line_type", "start_layer_table", "add_layer_ltype", "start_blocks", "start_block",
    "end_block", "end_blocks", "add_insert", "add_insert_array", "add_poly_flags",
    "add_bulge_vertex", "add_group", "add_real_group", "add_int_group", "add_lines", "add_points",
    "add_vertices", "add_circles", "add_texts",
    # The end of the writers.
]

#: A name or text: str (in the drawing's encoding), bytes (written as they are) or None (an
#: empty value).
Text = Union[str, bytes, None]
#: A file name: str, bytes or a path; "" writes the drawing to standard output.
FileName = Union[str, bytes, "os.PathLike[str]", "os.PathLike[bytes]"]
#: The layers of a drawing's LAYER table: {name: colour} or (name, colour) pairs, in order.
#: (A mapping's key type is invariant: a dict of str names is none of Mapping[Text, int].)
Layers = Union[Mapping[str, int], Mapping[bytes, int], Mapping[Text, int],
               Iterable[Tuple[Text, int]]]
#: The views of its VIEW table: (name, height, width, center_x, center_y) each.
Views = Iterable[Tuple[Text, float, float, float, float]]

#: The dash, gap and dot lengths of a line type's pattern: a sequence of floats, or None.
Reals = Optional[Sequence[float]]
#: An integer of 32 bits, the value of an integer group.
Long = NewType("Long", int)


class Rows(Protocol):
    """The rows of a batch: a sequence of sequences of numbers, or an object with the buffer
    protocol of shape (N, k) (a numpy array of any numeric type, a memoryview cast to two
    dimensions), k the reals of one call."""

    def __len__(self) -> int: ...

    def __getitem__(self, index: Any, /) -> Any: ...

#: The code page of str texts unless a Drawing names another.
DEFAULT_ENCODING = "cp1252"
#: A Drawing's block by default: a file, or a file object's write(), gets few large requests.
BLOCK_SIZE = 65536
_LARGEST_BLOCK = 1 << 24
INTEGER_MIN, INTEGER_MAX = -32768, 32767
LONG_MIN, LONG_MAX = -2**31, 2**31 - 1


class BinaryFile(Protocol):
    """What a Drawing writes to besides a file name: anything with a binary write(), given
    each block as bytes. It returns the number of bytes it took (the rest is offered again),
    or None for all of them; from a raw file object in non-blocking mode (an io.RawIOBase,
    such as open(..., buffering=0) on a pipe set non-blocking), None means that it took none
    yet, and the drawing waits until the file's descriptor takes more."""

    def write(self, data: bytes, /) -> Optional[int]: ...


def _library_file() -> str:
    """The library inside this package, or the one that VORMALIN_LIBRARY names."""
    path = os.environ.get("VORMALIN_LIBRARY")
    if path:
        return path
    here = Path(__file__).resolve().parent
    found = sorted(p for p in here.iterdir()
                   if p.name.startswith("libvormalin.so") or p.name.upper() == "VORMALIN.DLL")
    if not found:
        raise ImportError(f"the VORMALIN library is missing from {here}")
    return str(found[0])


#: The library file whose procedures the compiled module calls.
_library_path = _library_file()
_vormalin.load(_library_path)


# Errors.

class Error(Exception):
    """A failure that the library reported: `number` is its runtime error number, `report` its
    report "Runtime error N at SSSS:OOOO." (None where the library kept none), `system_error`
    the system's own code (errno; GetLastError on Windows; 0 when there is none)."""

    number: int
    report: Optional[str]
    system_error: int


class FileError(Error, OSError):
    """An I/O failure of a drawing (runtime errors 2 to 199): an OSError, and of the OSError
    subclass that its system error code gives (FileNotFoundError, PermissionError,
    IsADirectoryError, ...), so that `except FileNotFoundError` catches it."""


class DrawingFloatingPointError(Error, FloatingPointError):
    """An arithmetic fault of a chart helper that the caller's floating-point control words
    unmask: runtime error 200 (division by zero), 205 (overflow), 206 (underflow) or 207
    (invalid operation). Nothing was written for that call."""


class DrawingMemoryError(Error, MemoryError):
    """No memory for a new drawing (the library's number 8)."""


class DrawingRangeError(Error, ValueError):
    """An argument outside what the procedure takes (the library's runtime error 201, range
    check error): a colour above 256, a unit outside the list, a group code above 1071. Nothing
    was written for that call and the drawing goes on."""


#: A writing call or close while the global drawing is not open (what the library would end
#: the process for with runtime error 105); raised by the compiled calls.
NotOpenError = _vormalin.NotOpenError
#: A call on a drawing from inside its own file object's write() (what the library refuses with
#: runtime error 33): a RuntimeError, raised there, and nothing of the call done.
CallInProgressError = _vormalin.CallInProgressError


class AlreadyOpenError(RuntimeError):
    """open_drawing while the global drawing is open (the library would end that drawing
    without its closing groups and start the next in its place)."""


# What the library's number tells of its kind of fault, where the system's code tells nothing.
_FLOATING_POINT = {200: "division by zero", 205: "floating-point overflow",
                   206: "floating-point underflow", 207: "invalid floating-point operation"}
_NO_MEMORY = 8
_RANGE_CHECK = 201
_os_error_classes: Dict[Type[OSError], Type[FileError]] = {}


def _file_error_class(system_error: int) -> Type[FileError]:
    """FileError, or its subclass that is also the OSError subclass of that system code."""
    if system_error <= 0:
        return FileError
    if os.name == "nt":
        builtin = type(OSError(None, "", None, system_error))
    else:
        builtin = type(OSError(system_error, ""))
    if builtin is OSError:
        return FileError
    if builtin not in _os_error_classes:
        _os_error_classes[builtin] = type(builtin.__name__, (FileError, builtin),
                                          {"__module__": __name__, "__doc__": FileError.__doc__})
    return _os_error_classes[builtin]


def _error(number: int, report: Optional[str], system_error: int,
           file_name: Optional[str]) -> Error:
    """The exception for the library's number and what it told of the failure: for an I/O
    failure with a system code, "[Errno 28] No space left on device (Runtime error 101 at
    0001:675F.)", the file name beside it."""
    said = report or f"runtime error {number}"
    error: Error
    if number in _FLOATING_POINT:
        error = DrawingFloatingPointError(f"{_FLOATING_POINT[number]} ({said})")
    elif number == _NO_MEMORY:
        error = DrawingMemoryError(f"no memory for a drawing ({said})")
    elif number == _RANGE_CHECK:
        error = DrawingRangeError(f"an argument out of range ({said})")
    elif system_error <= 0:
        error = FileError(said)
        error.filename = file_name
    elif os.name == "nt":
        error = _file_error_class(system_error)(None, said, file_name, system_error)
    else:
        error = _file_error_class(system_error)(system_error,
                                                f"{os.strerror(system_error)} ({said})",
                                                file_name)
    error.number, error.report, error.system_error = number, report, system_error
    return error


# Arguments: the compiled calls convert them (the annotations of the methods of _Writer are
# their types); the package itself converts only the arguments of a Drawing's open.

def _integer(value: int, name: str) -> int:
    number = operator.index(value)  # a float or str is a TypeError, as for any Integer
    if not INTEGER_MIN <= number <= INTEGER_MAX:
        raise OverflowError(f"{name} = {number} lies outside the Integer range "
                            f"{INTEGER_MIN}..{INTEGER_MAX}")
    return number


@functools.lru_cache(maxsize=None)
def _keeps_ascii(encoding: str) -> bool:
    """Whether the encoding writes every ASCII character as its ASCII byte (cp1252, utf-8,
    ...; not utf-16): then an ASCII str is written as it is, with no encoding."""
    table = bytes(range(128))
    return table.decode("ascii").encode(encoding) == table


def _file_name(value: FileName) -> bytes:
    """The name in the file system's encoding."""
    name = os.fsencode(value)
    if b"\0" in name:
        raise ValueError("file_name holds a NUL byte, which would end the string early")
    return name


_Function = TypeVar("_Function", bound=Callable[..., None])


def _procedure(c_name: str) -> Callable[[_Function], _Function]:
    """Declares the decorated method of _Writer as the library's procedure c_name: its
    parameters after self, in order, are the procedure's, their annotations (float, int, Text,
    Long or Reals) its argument types, its docstring its documentation. The compiled module's
    method of that name, made from this declaration and the header, is the one called; this
    body is never run."""

    def declare(function: _Function) -> _Function:
        function.c_name = c_name  # type: ignore[attr-defined]
        return function

    return declare


def _batch(c_name: str) -> Callable[[_Function], _Function]:
    """Declares the decorated method of _Writer as a batch of the procedure c_name: rows of its
    reals (then, for a text, a sequence of texts) and its layer."""

    def declare(function: _Function) -> _Function:
        function.batch_of = c_name  # type: ignore[attr-defined]
        return function

    return declare


class _Writer:
    """The writing calls, one method per procedure, shared by a Drawing and the global
    drawing: declared here (parameters, types, documentation), made by the compiled module."""

    # HEADER and TABLES sections, opening the ENTITIES section.

    @_procedure("DXFHEADER")
    def header(self, min_x: float, min_y: float, max_x: float, max_y: float) -> None:
        """Writes the HEADER section: the drawing extents $EXTMIN and $EXTMAX."""

    @_procedure("DXFSTARTTABLES")
    def start_tables(self, layer_count: int) -> None:
        """Starts the TABLES section: the LTYPE table (CONTINUOUS) and the head of the LAYER
        table, with layer_count written as given."""

    @_procedure("DXFADDLAYER")
    def add_layer(self, layer: Text, color: int) -> None:
        """Writes one LAYER entry with its colour number and line type CONTINUOUS."""

    @_procedure("DXFSTARTVIEWTABLE")
    def start_view_table(self, view_count: int) -> None:
        """Ends the LAYER table and writes the head of the VIEW table (view_count as given)."""

    @_procedure("DXFADDVIEW")
    def add_view(self, view_name: Text, height: float, width: float, center_x: float,
                 center_y: float) -> None:
        """Writes one VIEW entry: a plan view of that size around that centre."""

    @_procedure("DXFENDTABLES")
    def end_tables(self) -> None:
        """Ends the VIEW table and the TABLES section and starts the ENTITIES section."""

    # Entities.

    @_procedure("DXFADDTEXT11")
    def add_text11(self, x: float, y: float, z: float, height: float, rotation: float,
                   vertical_align: int, horizontal_justify: int, text: Text,
                   layer: Text) -> None:
        """Writes a TEXT justified about its insertion point (x, y, z), which is also its
        alignment point; rotation in degrees."""

    @_procedure("DXFADDTEXT10")
    def add_text10(self, x: float, y: float, z: float, height: float, rotation: float,
                   text: Text, layer: Text) -> None:
        """Writes a TEXT at its insertion point (x, y, z); rotation in degrees."""

    @_procedure("DXFADDPOINT")
    def add_point(self, x: float, y: float, z: float, layer: Text) -> None:
        """Writes a POINT."""

    @_procedure("DXFADDARC")
    def add_arc(self, x: float, y: float, z: float, radius: float, start_angle: float,
                end_angle: float, layer: Text) -> None:
        """Writes an ARC about the centre (x, y, z), from start_angle to end_angle in
        degrees."""

    @_procedure("DXFADDSOLID")
    def add_solid(self, x1: float, y1: float, z1: float, x2: float, y2: float, z2: float,
                  x3: float, y3: float, z3: float, x4: float, y4: float, z4: float,
                  layer: Text) -> None:
        """Writes a SOLID; the corners are given in order around the outline."""

    @_procedure("DXFADDLINE")
    def add_line(self, x1: float, y1: float, z1: float, x2: float, y2: float, z2: float,
                 layer: Text) -> None:
        """Writes a LINE from (x1, y1, z1) to (x2, y2, z2)."""

    @_procedure("DXFADDPOLY")
    def add_poly(self, layer: Text) -> None:
        """Writes the head of a POLYLINE; add_vertex adds its vertices, end_poly ends it."""

    @_procedure("DXFADDVERTEX")
    def add_vertex(self, x: float, y: float, z: float, start_width: float, end_width: float,
                   layer: Text) -> None:
        """Writes one VERTEX of the open polyline."""

    @_procedure("DXFENDPOLY")
    def end_poly(self) -> None:
        """Writes the SEQEND that ends the polyline."""

    @_procedure("DXFADD3DFACE")
    def add_3dface(self, x1: float, y1: float, z1: float, x2: float, y2: float, z2: float,
                   x3: float, y3: float, z3: float, x4: float, y4: float, z4: float,
                   layer: Text) -> None:
        """Writes a 3DFACE, the corners in the order given."""

    @_procedure("DXFADDCIRCLE")
    def add_circle(self, x: float, y: float, z: float, radius: float, thickness: float,
                   layer: Text) -> None:
        """Writes a CIRCLE about the centre (x, y, z)."""

    # Chart elements.

    @_procedure("DXFADDBAR")
    def add_bar(self, x: float, y: float, width: float, height: float, layer: Text) -> None:
        """Writes a filled bar: a SOLID from (x, y) to (x + width, y + height)."""

    @_procedure("DXFADDXAXIS")
    def add_x_axis(self, x_start: float, y: float, x_end: float, divisions: int,
                   layer: Text) -> None:
        """Writes a horizontal axis with divisions + 1 ticks and labels. With 0 divisions the
        values are INF and NAN, or, where the caller has unmasked the division-by-zero
        fault, runtime error 200 (a Drawing raises DrawingFloatingPointError and writes
        nothing for the call; the global drawing ends the process)."""

    @_procedure("DXFADDYAXIS")
    def add_y_axis(self, x: float, y_start: float, y_end: float, divisions: int,
                   layer: Text) -> None:
        """Writes a vertical axis with divisions + 1 ticks and labels (see add_x_axis)."""

    # The number of decimals.

    @_procedure("DXFSETDECIMALS")
    def set_decimals(self, decimals: int) -> None:
        """Chooses the number of decimals, 0 to 18, of every real written in fixed notation
        from now on (1 until set): for a Drawing, for it alone; for the global drawing, for
        the whole process. Writes nothing."""

    # The words of real drawings. An argument out of range is refused with runtime error
    # 201: a Drawing raises DrawingRangeError and writes nothing for the call; the global
    # drawing ends the process.

    @_procedure("DXFSETPEN")
    def set_pen(self, color: int, line_type: Text) -> None:
        """Every entity written from now on carries the line type line_type (group 6) and the
        colour color (group 62) after its layer: 1 to 255, 0 BYBLOCK, 256 BYLAYER, -1 none;
        line_type None or "" for none. Writes nothing; opening a drawing unsets it."""

    @_procedure("DXFHEADERUNITS")
    def header_units(self, min_x: float, min_y: float, max_x: float, max_y: float,
                     units: int) -> None:
        """Writes the HEADER of header() with $INSUNITS, the unit of the coordinates (0
        unitless, 1 inches, 2 feet, 4 millimetres, 5 centimetres, 6 metres, ... up to 20)."""

    @_procedure("DXFSTARTLTYPETABLE")
    def start_ltype_table(self, line_type_count: int) -> None:
        """In place of start_tables: opens TABLES and the LTYPE table for line_type_count line
        types of the caller's and CONTINUOUS, which it writes."""

    @_procedure("DXFADDLINETYPE")
    def add_line_type(self, name: Text, description: Text, element_count: int,
                      elements: Reals) -> None:
        """Writes a line type of element_count (0 to 12) lengths of elements: a dash
        positive, a gap negative, a dot 0."""

    @_procedure("DXFADDSTDLINETYPE")
    def add_std_line_type(self, name: Text, dash_length: float) -> None:
        """Writes the ready-made line type name (DASHED, HIDDEN, CENTER, DOTTED or DASHDOT)
        scaled so that its dash is dash_length."""

    @_procedure("DXFSTARTLAYERTABLE")
    def start_layer_table(self, layer_count: int) -> None:
        """Ends the LTYPE table and opens the LAYER table for layer_count layers."""

    @_procedure("DXFADDLAYERLTYPE")
    def add_layer_ltype(self, layer: Text, color: int, line_type: Text, state: int) -> None:
        """Writes a layer of colour color (1 to 255) with line type line_type and state, the
        sum of 1 (off), 2 (frozen) and 4 (locked)."""

    @_procedure("DXFSTARTBLOCKS")
    def start_blocks(self) -> None:
        """In place of end_tables: ends the tables and opens the BLOCKS section."""

    @_procedure("DXFSTARTBLOCK")
    def start_block(self, name: Text, x: float, y: float, z: float, layer: Text) -> None:
        """Begins the block name with its base point (x, y, z)."""

    @_procedure("DXFENDBLOCK")
    def end_block(self) -> None:
        """Ends the block."""

    @_procedure("DXFENDBLOCKS")
    def end_blocks(self) -> None:
        """Ends the BLOCKS section and opens ENTITIES."""

    @_procedure("DXFADDINSERT")
    def add_insert(self, name: Text, x: float, y: float, z: float, x_scale: float,
                   y_scale: float, z_scale: float, rotation: float, layer: Text) -> None:
        """Writes an INSERT of the block name at (x, y, z), scaled and rotated (degrees)."""

    @_procedure("DXFADDINSERTARRAY")
    def add_insert_array(self, name: Text, x: float, y: float, z: float, x_scale: float,
                         y_scale: float, z_scale: float, rotation: float, columns: int,
                         rows: int, column_spacing: float, row_spacing: float,
                         layer: Text) -> None:
        """Writes an INSERT as an array of columns by rows copies (each 1 or more)."""

    @_procedure("DXFADDPOLYFLAGS")
    def add_poly_flags(self, flags: int, layer: Text) -> None:
        """Writes a POLYLINE head with flags 1 (closed), 128 (the pattern continuous around
        the vertices) or both."""

    @_procedure("DXFADDBULGEVERTEX")
    def add_bulge_vertex(self, x: float, y: float, z: float, start_width: float,
                         end_width: float, bulge: float, layer: Text) -> None:
        """Writes a VERTEX with the bulge of its segment, tan(angle / 4), with 15 significant
        digits whatever the decimals."""

    @_procedure("DXFADDGROUP")
    def add_group(self, code: int, value: Text) -> None:
        """Writes one string group of code 0 to 1071."""

    @_procedure("DXFADDREALGROUP")
    def add_real_group(self, code: int, value: float) -> None:
        """Writes one real group of code 0 to 1071, with the decimals."""

    @_procedure("DXFADDINTGROUP")
    def add_int_group(self, code: int, value: Long) -> None:
        """Writes one integer group (32 bits) of code 0 to 1071."""

    # Batches: one call, one record per row, as the procedure's calls one by one.

    @_batch("DXFADDLINE")
    def add_lines(self, lines: Rows, layer: Text) -> None:
        """Writes a LINE per row (x1, y1, z1, x2, y2, z2) of lines, each on layer: what
        add_line writes for each row, in one call."""

    @_batch("DXFADDPOINT")
    def add_points(self, points: Rows, layer: Text) -> None:
        """Writes a POINT per row (x, y, z) of points, each on layer."""

    @_batch("DXFADDVERTEX")
    def add_vertices(self, vertices: Rows, layer: Text) -> None:
        """Writes a VERTEX of the open polyline per row (x, y, z, start_width, end_width) of
        vertices, each on layer."""

    @_batch("DXFADDCIRCLE")
    def add_circles(self, circles: Rows, layer: Text) -> None:
        """Writes a CIRCLE per row (x, y, z, radius, thickness) of circles, each on layer."""

    @_batch("DXFADDTEXT10")
    def add_texts(self, places: Rows, texts: Sequence[Text], layer: Text) -> None:
        """Writes a TEXT per row (x, y, z, height, rotation) of places, with the text of the
        same position in texts (as many), each on layer: what add_text10 writes for each."""

    # The head of a drawing in one call.

    def begin(self, extents: Sequence[float], layers: Layers = (), views: Views = ()) -> None:
        """Writes the HEADER with extents (min_x, min_y, max_x, max_y) and the TABLES with
        layers ({name: colour} or (name, colour) pairs) and views ((name, height, width,
        center_x, center_y) each), and starts the ENTITIES section."""
        pairs = list(layers.items() if isinstance(layers, Mapping) else layers)
        entries = list(views)
        min_x, min_y, max_x, max_y = extents
        self.header(min_x, min_y, max_x, max_y)
        self.start_tables(len(pairs))
        for name, color in pairs:
            self.add_layer(name, color)
        self.start_view_table(len(entries))
        for view in entries:
            self.add_view(*view)
        self.end_tables()


def _writers() -> Iterator[Callable[..., None]]:
    """The declarations of _Writer bound to procedures, in the order of the class."""
    for member in vars(_Writer).values():
        if hasattr(member, "c_name"):
            yield member


def _batches() -> Iterator[Callable[..., None]]:
    """The declarations of _Writer's batches, in the order of the class."""
    for member in vars(_Writer).values():
        if hasattr(member, "batch_of"):
            yield member


# A drawing of its own.

class Drawing(_vormalin.Writer, _Writer):
    """A drawing of its own on `file`: a file name (str, bytes or a path, created or
    truncated; "" writes to standard output) or a binary file object, to whose write() the
    drawing's bytes go in blocks of `block_size` bytes, 1 to 16 MiB (64 KiB unless given; the
    last one shorter, at flush() and close()): few large write() calls, the same bytes. The
    drawing starts with `decimals` decimals (1 unless given; the global drawing's
    set_decimals does not reach it) and encodes str texts with `encoding`.

    A context manager: the block's end closes the drawing. Use it from one thread at a time;
    any number of Drawings may be written at once from as many threads. Raises an Error (a
    FileError for an open that failed) instead of returning a drawing."""

    def __init__(self, file: Union[FileName, BinaryFile], decimals: Optional[int] = None, *,
                 encoding: str = DEFAULT_ENCODING, block_size: int = BLOCK_SIZE) -> None:
        # What would fail later fails here, before the open: an unknown encoding (LookupError),
        # decimals outside the Integer range, a block size out of range, a file object without
        # write().
        "".encode(encoding)
        if decimals is not None:
            _integer(decimals, "decimals")
        if not 1 <= operator.index(block_size) <= _LARGEST_BLOCK:
            raise ValueError(f"block_size must be 1 to {_LARGEST_BLOCK}, not {block_size}")
        if not isinstance(file, (str, bytes, os.PathLike)) and not hasattr(file, "write"):
            raise TypeError(f"file must be a file name or a binary file object, not "
                            f"{type(file).__name__}")
        if isinstance(file, io.TextIOBase):
            raise TypeError(f"file must be a binary file object, not the text stream "
                            f"{file!r} (sys.stdout.buffer, say, in place of sys.stdout)")
        self._setup(encoding, _keeps_ascii(encoding), False)
        self._raised = False  # an earlier call raised the drawing's failure
        self._file: Optional[BinaryFile] = None
        self._sink_error: Optional[BaseException] = None  # raised by write(), not yet again
        self._cause: Optional[BaseException] = None  # what write() raised, for later errors
        self._name: Optional[str] = None
        self._own_file: Optional[io.FileIO] = None  # a pipe that the drawing writes itself
        if isinstance(file, (str, bytes, os.PathLike)):
            name = _file_name(file)
            self._name = os.fsdecode(name)
            self._own_file = _open_pipe(name)
            target: Optional[BinaryFile] = self._own_file
        else:
            target = file
        if target is None:
            result = self._open_file(name)
        else:
            self._file = target
            result = self._open_sink(target)
        if not result:
            result = self._set_block_size(block_size)
        if result:
            failure = self._failure(result)
            self._release()
            raise failure
        if decimals is not None:
            self.set_decimals(decimals)

    def _raise(self, number: int) -> None:
        """Raises the failure that a call met (the compiled calls' way out): an arithmetic
        fault or a refused argument leaves the drawing as it was; any other failure is its
        last."""
        self._raised = self._raised or (number not in _FLOATING_POINT and number != _RANGE_CHECK)
        raise self._failure(number)

    def flush(self) -> None:
        """Passes on what the drawing holds buffered, the bytes unchanged: the file, or the
        file object's write(), then has every record written so far, and a file object's own
        flush() is called. Raises the drawing's failure as any call does."""
        self._flush()
        flush = getattr(self._file, "flush", None)
        if flush is not None:
            flush()

    def _failure(self, number: int, closed: Optional[Tuple[Optional[str], int]] = None
                 ) -> BaseException:
        """The exception for a failure that the library returned: the exception of the file
        object's write() the first time, then an Error chained to it. Its report and system
        code are the drawing's, or `closed`'s, what the close kept of a released drawing."""
        sink_error, self._sink_error = self._sink_error, None
        if sink_error is not None:
            self._cause = sink_error
            return sink_error
        report, system_error = closed or self._report()
        error = _error(number, report, system_error, self._name)
        error.__cause__ = self._cause
        return error

    def _write(self, block: bytes, written: Any) -> int:
        """The sink's rest, where the file object's write() did not take the whole block at
        once: `written` is what that write() returned or raised. Passes on the rest of the
        block, as bytes, as often as write() takes only part, waiting while a non-blocking
        file takes nothing. Keeps what it raises for the call that was writing, and fails;
        the failure of a pipe that the drawing opened itself is the library's, as on any file
        it opens."""
        file: Any = self._file
        try:
            while True:
                if isinstance(written, BlockingIOError):  # a buffered file took part of it
                    block = block[written.characters_written:]
                    _await_writable(file, written)
                elif isinstance(written, BaseException):
                    raise written
                elif written is None and isinstance(file, io.RawIOBase):  # took none yet
                    _await_writable(file, None)
                elif not isinstance(written, int) or written >= len(block):
                    return 0
                elif written <= 0:
                    raise OSError(errno.EIO, "the file object's write() took nothing")
                else:
                    block = block[written:]
                if not block:
                    return 0
                try:
                    written = file.write(block)
                except BlockingIOError as blocked:
                    written = blocked
        except BaseException as error:  # noqa: B036 - Ctrl-C too is kept, to be raised again
            code = getattr(error, "errno", None)
            if not (file is self._own_file and isinstance(error, OSError)):
                self._sink_error = error
            return code if isinstance(code, int) and code > 0 else -1

    def _release(self) -> Tuple[int, Optional[str], int]:
        """Closes the drawing and releases its handle, once: the library's result, with the
        report and the system code of the first failure, the close's own included."""
        was_open = not self.closed
        try:
            return self._close()
        finally:
            if was_open and self.closed and self._own_file is not None:
                self._own_file.close()

    def close(self) -> None:
        """Ends the drawing (ENDSEC of the ENTITIES section and EOF, unless it failed),
        passes on what is buffered and closes the file (never standard output, and never a
        file object: that stays open). Raises the drawing's failure unless an earlier call
        raised it, with its report and system code also where the close met it. Calling it
        again does nothing."""
        result, report, system_error = self._release()
        if result and not self._raised:
            self._raised = True
            raise self._failure(result, (report, system_error))

    def __enter__(self) -> "Drawing":
        return self

    def __exit__(self, *exception: Any) -> None:
        self.close()

    def __del__(self) -> None:
        if not self.closed:
            warnings.warn(f"a Drawing was not closed: {self!r}", ResourceWarning, source=self)
            with contextlib.suppress(Exception):
                self.close()

    def __repr__(self) -> str:
        name = getattr(self, "_name", None)
        target = name if name is not None else repr(getattr(self, "_file", None))
        return f"<vormalin.Drawing {target}{' closed' if self.closed else ''}>"


def _open_pipe(name: bytes) -> Optional[io.FileIO]:
    """A pipe (a FIFO, or standard output for "") opened for a drawing to write through its
    sink, or None for any other file, which the library opens and writes itself. The library's
    write to a pipe whose reader stalls would wait with the interpreter's lock held and go on
    past a signal, stopping every thread and Ctrl-C; written from here, it waits without the
    lock, and Ctrl-C raises KeyboardInterrupt. A pipe that cannot be opened is left to the
    library, to fail with its number."""
    if os.name == "nt":
        return None
    try:
        if not name:
            return io.FileIO(1, "wb", closefd=False) if stat.S_ISFIFO(os.fstat(1).st_mode) else None
        if not stat.S_ISFIFO(os.stat(name).st_mode):
            return None
        return io.FileIO(os.open(name, os.O_WRONLY | os.O_CLOEXEC), "wb")
    except OSError:
        return None


def _await_writable(file: Any, blocked: Optional[BlockingIOError]) -> None:
    """Waits until the descriptor of a non-blocking file object takes more, without the
    interpreter's lock; raises BlockingIOError for a file that has no descriptor to wait for."""
    try:
        descriptor = file.fileno()
        if hasattr(select, "poll"):
            waiting = select.poll()
            waiting.register(descriptor, select.POLLOUT)
            waiting.poll()
        else:
            select.select([], [descriptor], [])
    except (AttributeError, OSError, ValueError, io.UnsupportedOperation) as error:
        raise BlockingIOError(errno.EAGAIN, "the non-blocking file object takes nothing now, "
                              "and has no descriptor to wait for") from (blocked or error)


# The global drawing: the library's one drawing of the process.

class _GlobalDrawing(_vormalin.Writer, _Writer):
    """The module-level functions: the library's procedures on its one drawing. `opened` is
    not a copy of the library's state but the guard that keeps a second open, or a call
    without a drawing, from reaching the library, which would end the first drawing or the
    process; the library itself has no call that tells whether its drawing is open."""

    def __init__(self) -> None:
        self._setup(DEFAULT_ENCODING, _keeps_ascii(DEFAULT_ENCODING), True)
        self.opened = False
        self._lock = threading.Lock()

    def open(self, file_name: FileName) -> None:
        name = _file_name(file_name)
        if name and not os.path.isdir(os.path.dirname(name) or b"."):
            raise FileNotFoundError(errno.ENOENT, "no such folder for the drawing",
                                    os.fsdecode(name))
        with self._lock:
            if self.opened:
                raise AlreadyOpenError("the global drawing is open: close it first, or write "
                                       "a second drawing as a vormalin.Drawing")
            self._global_open(name)
            self.opened = True

    def close(self) -> None:
        with self._lock:
            if not self.opened:
                raise NotOpenError("close: the global drawing is not open")
            self._global_close()
            self.opened = False


_global = _GlobalDrawing()


def open_drawing(file_name: FileName) -> None:
    """Begins the global drawing: creates (or truncates) the file file_name, or writes to
    standard output for "". The name may be str, bytes or a path, in the file system's
    encoding. Raises AlreadyOpenError while the global drawing is open, FileNotFoundError when
    its folder does not exist; any other refusal of the system (an existing read-only file:
    runtime error 5) ends the process with the library's report."""
    _global.open(file_name)


def close() -> None:
    """Ends the global drawing (ENDSEC of the ENTITIES section and EOF) and closes its file.
    Raises NotOpenError when it is not open."""
    _global.close()


#: The name of open_drawing until this version: kept for `vormalin.open(...)`, but not in
#: __all__, so that `from vormalin import *` leaves the builtin open alone.
open = open_drawing

# The writers of the global drawing, as scripts/lib/made_lists.py makes them.
header = _global.header
start_tables = _global.start_tables
add_layer = _global.add_layer
start_view_table = _global.start_view_table
add_view = _global.add_view
end_tables = _global.end_tables
add_text11 = _global.add_text11
add_text10 = _global.add_text10
add_point = _global.add_point
add_arc = _global.add_arc
add_solid = _global.add_solid
add_line = _global.add_line
add_poly = _global.add_poly
add_vertex = _global.add_vertex
end_poly = _global.end_poly
add_3dface = _global.add_3dface
add_circle = _global.add_circle
add_bar = _global.add_bar
add_x_axis = _global.add_x_axis
add_y_axis = _global.add_y_axis
set_decimals = _global.set_decimals
set_pen = _global.set_pen
header_units = _global.header_units
start_ltype_table = _global.start_ltype_table
add_line_type = _global.add_line_type
add_std_line_type = _global.add_std_line_type
start_layer_table = _global.start_layer_table
add_layer_ltype = _global.add_layer_ltype
start_blocks = _global.start_blocks
start_block = _global.start_block
end_block = _global.end_block
end_blocks = _global.end_blocks
add_insert = _global.add_insert
add_insert_array = _global.add_insert_array
add_poly_flags = _global.add_poly_flags
add_bulge_vertex = _global.add_bulge_vertex
add_group = _global.add_group
add_real_group = _global.add_real_group
add_int_group = _global.add_int_group
add_lines = _global.add_lines
add_points = _global.add_points
add_vertices = _global.add_vertices
add_circles = _global.add_circles
add_texts = _global.add_texts
# The end of the writers.

#: The procedures of the global drawing bound by this module: {C name: Python function}.
procedures: Dict[str, Callable[..., None]] = {
    "DXFOPEN": open_drawing, "DXFCLOSE": close,
    **{f.c_name: globals()[f.__name__] for f in _writers()},  # type: ignore[attr-defined]
}


@contextlib.contextmanager
def drawing(file_name: FileName, extents: Sequence[float], layers: Layers = (),
            views: Views = ()) -> Iterator[None]:
    """Opens the global drawing file_name and writes its HEADER with extents (min_x, min_y,
    max_x, max_y) and its TABLES with layers ({name: colour} or (name, colour) pairs) and
    views ((name, height, width, center_x, center_y)); the block writes the entities; the
    drawing is closed when the block ends, also when it ends by an exception."""
    open_drawing(file_name)
    try:
        _global.begin(extents, layers, views)
        yield
    finally:
        if _global.opened:  # unless the block closed it itself
            close()
