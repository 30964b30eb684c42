"""Writes drawings in the ASCII DXF format, one call at a time, through the VORMALIN library.

    import vormalin

    with vormalin.drawing("PLAN.DXF", (0, 0, 10, 10), [("WALLS", 7)]):
        vormalin.add_line(0, 0, 0, 10, 10, 0, "WALLS")

Every function is one procedure of the library, under its name in snake case (DXFADDLINE is
add_line) and with its parameters in the same order; each writes its groups at once, in the
order of the calls. Reals are written with one decimal (0.25 -> "0.3", 0.15 -> "0.1"), unless
set_decimals chooses another number of decimals.

Strings: a str is encoded as ASCII (anything else raises UnicodeEncodeError before the call),
bytes are written as they are, None writes an empty value line.

What this module can know before it calls, it raises as an exception and calls nothing:
NotOpenError for a writing call or close while no drawing is open, FileNotFoundError for open
in a folder that does not exist, OverflowError for an Integer argument outside -32768..32767,
ValueError for a string holding a NUL byte. Any other failure (a full disk, an existing
read-only file, a floating-point fault the caller unmasked) ends the whole process at once with
the library's report "Runtime error N at SSSS:OOOO." on standard error and exit status N;
nothing after the failed call runs, not even a finally block, and output still buffered by
Python is lost.

The library holds one drawing for the whole process: calls must come one at a time.
"""

import contextlib
import ctypes
import functools
import inspect
import operator
import os
from pathlib import Path
from typing import (Callable, Dict, Iterable, Iterator, Optional, Sequence, Tuple, TypeVar,
                    Union)

__all__ = [
    "NotOpenError", "open", "header", "start_tables", "add_layer", "start_view_table",
    "add_view", "end_tables", "add_text11", "add_text10", "add_point", "add_arc", "add_solid",
    "add_line", "add_poly", "add_vertex", "end_poly", "add_3dface", "add_circle", "close",
    "add_bar", "add_x_axis", "add_y_axis", "set_decimals", "drawing",
]

#: A name or text: str (ASCII only), bytes (written as they are) or None (an empty value).
Text = Union[str, bytes, None]
#: A file name: str, bytes or a path; "" writes the drawing to standard output.
FileName = Union[str, bytes, os.PathLike]

INTEGER_MIN, INTEGER_MAX = -32768, 32767


class NotOpenError(RuntimeError):
    """A writing call or close while no drawing is open (the library's runtime error 105)."""


def _load_library() -> ctypes.CDLL:
    """The library inside this package, or the one that VORMALIN_LIBRARY names."""
    path = os.environ.get("VORMALIN_LIBRARY")
    if not path:
        here = Path(__file__).resolve().parent
        found = sorted(p for p in here.iterdir()
                       if p.name.startswith("libvormalin.so") or p.name.upper() == "VORMALIN.DLL")
        if not found:
            raise ImportError(f"the VORMALIN library is missing from {here}")
        path = str(found[0])
    if os.name == "nt":
        return ctypes.WinDLL(path) if ctypes.sizeof(ctypes.c_void_p) == 4 else ctypes.CDLL(path)
    return ctypes.CDLL(path)


_library = _load_library()
_drawing_open = False

#: The procedures bound by this module: {C name: Python function}.
procedures: Dict[str, Callable[..., None]] = {}


def _real(value: float, name: str) -> float:
    if isinstance(value, (str, bytes, bytearray)):  # float() would read a str's digits
        raise TypeError(f"{name} must be a number, not {type(value).__name__}")
    return float(value)


def _integer(value: int, name: str) -> int:
    number = operator.index(value)  # a float or str is a TypeError, as for any Integer
    if not INTEGER_MIN <= number <= INTEGER_MAX:
        raise OverflowError(f"{name} = {number} lies outside the Integer range "
                            f"{INTEGER_MIN}..{INTEGER_MAX}")
    return number


def _text(value: Text, name: str) -> Optional[bytes]:
    if value is None:
        return None
    if isinstance(value, str):
        data = value.encode("ascii")
    elif isinstance(value, (bytes, bytearray, memoryview)):
        data = bytes(value)
    else:
        raise TypeError(f"{name} must be str, bytes or None, not {type(value).__name__}")
    if b"\0" in data:
        raise ValueError(f"{name} holds a NUL byte, which would end the string early")
    return data


def _file_name(value: FileName, name: str) -> bytes:
    data = _text(os.fsencode(value), name) or b""
    if data and not os.path.isdir(os.path.dirname(data) or b"."):
        raise FileNotFoundError(2, "no such folder for the drawing", os.fsdecode(data))
    return data


# Each parameter annotation: the C type of the argument and the conversion made before the call.
_KINDS = {
    float: (ctypes.c_double, _real),
    int: (ctypes.c_int16, _integer),
    Text: (ctypes.c_char_p, _text),
    FileName: (ctypes.c_char_p, _file_name),
}
_Function = TypeVar("_Function", bound=Callable[..., None])


def _procedure(c_name: str, needs_drawing: bool = True) -> Callable[[_Function], _Function]:
    """Binds the decorated function to the library's procedure c_name: its parameters, in
    order, and their annotations (float, int or Text) give the procedure's argument types.
    The function's own body runs after the call, with the converted arguments."""

    def bind(function: _Function) -> _Function:
        signature = inspect.signature(function)
        kinds = [_KINDS[parameter.annotation] for parameter in signature.parameters.values()]
        entry = getattr(_library, c_name)
        entry.argtypes = [c_type for c_type, _ in kinds]
        entry.restype = None

        @functools.wraps(function)
        def call(*args, **kwargs):
            bound = signature.bind(*args, **kwargs)
            values = [convert(value, name)
                      for (_, convert), (name, value) in zip(kinds, bound.arguments.items())]
            if needs_drawing and not _drawing_open:
                raise NotOpenError(f"{function.__name__}: no drawing is open (call open first)")
            entry(*values)
            function(*values)

        procedures[c_name] = call
        return call  # type: ignore[return-value]

    return bind


# The drawing file.

@_procedure("DXFOPEN", needs_drawing=False)
def open(file_name: FileName) -> None:
    """Begins a drawing: creates (or truncates) the file file_name, or writes to standard
    output for "". A drawing still open is ended first, without its closing groups.

    The name may be str, bytes or a path, in the file system's encoding. Raises
    FileNotFoundError when its folder does not exist; any other refusal of the system (an
    existing read-only file: runtime error 5) ends the process with the library's report."""
    global _drawing_open
    _drawing_open = True


@_procedure("DXFCLOSE")
def close() -> None:
    """Ends the drawing (ENDSEC of the ENTITIES section and EOF) and closes its file.
    Raises NotOpenError when no drawing is open."""
    global _drawing_open
    _drawing_open = False


# HEADER and TABLES sections, opening the ENTITIES section.

@_procedure("DXFHEADER")
def header(min_x: float, min_y: float, max_x: float, max_y: float) -> None:
    """Writes the HEADER section: the drawing extents $EXTMIN and $EXTMAX."""


@_procedure("DXFSTARTTABLES")
def start_tables(layer_count: int) -> None:
    """Starts the TABLES section: the LTYPE table (CONTINUOUS) and the head of the LAYER
    table, with layer_count written as given."""


@_procedure("DXFADDLAYER")
def add_layer(layer: Text, color: int) -> None:
    """Writes one LAYER entry with its colour number and line type CONTINUOUS."""


@_procedure("DXFSTARTVIEWTABLE")
def start_view_table(view_count: int) -> None:
    """Ends the LAYER table and writes the head of the VIEW table (view_count as given)."""


@_procedure("DXFADDVIEW")
def add_view(view_name: Text, height: float, width: float, center_x: float,
             center_y: float) -> None:
    """Writes one VIEW entry: a plan view of that size around that centre."""


@_procedure("DXFENDTABLES")
def end_tables() -> None:
    """Ends the VIEW table and the TABLES section and starts the ENTITIES section."""


# Entities.

@_procedure("DXFADDTEXT11")
def add_text11(x: float, y: float, z: float, height: float, rotation: float,
               vertical_align: int, horizontal_justify: int, text: Text, layer: Text) -> None:
    """Writes a TEXT justified about its insertion point (x, y, z), which is also its
    alignment point; rotation in degrees."""


@_procedure("DXFADDTEXT10")
def add_text10(x: float, y: float, z: float, height: float, rotation: float, text: Text,
               layer: Text) -> None:
    """Writes a TEXT at its insertion point (x, y, z); rotation in degrees."""


@_procedure("DXFADDPOINT")
def add_point(x: float, y: float, z: float, layer: Text) -> None:
    """Writes a POINT."""


@_procedure("DXFADDARC")
def add_arc(x: float, y: float, z: float, radius: float, start_angle: float,
            end_angle: float, layer: Text) -> None:
    """Writes an ARC about the centre (x, y, z), from start_angle to end_angle in degrees."""


@_procedure("DXFADDSOLID")
def add_solid(x1: float, y1: float, z1: float, x2: float, y2: float, z2: float,
              x3: float, y3: float, z3: float, x4: float, y4: float, z4: float,
              layer: Text) -> None:
    """Writes a SOLID; the corners are given in order around the outline."""


@_procedure("DXFADDLINE")
def add_line(x1: float, y1: float, z1: float, x2: float, y2: float, z2: float,
             layer: Text) -> None:
    """Writes a LINE from (x1, y1, z1) to (x2, y2, z2)."""


@_procedure("DXFADDPOLY")
def add_poly(layer: Text) -> None:
    """Writes the head of a POLYLINE; add_vertex adds its vertices, end_poly ends it."""


@_procedure("DXFADDVERTEX")
def add_vertex(x: float, y: float, z: float, start_width: float, end_width: float,
               layer: Text) -> None:
    """Writes one VERTEX of the open polyline."""


@_procedure("DXFENDPOLY")
def end_poly() -> None:
    """Writes the SEQEND that ends the polyline."""


@_procedure("DXFADD3DFACE")
def add_3dface(x1: float, y1: float, z1: float, x2: float, y2: float, z2: float,
               x3: float, y3: float, z3: float, x4: float, y4: float, z4: float,
               layer: Text) -> None:
    """Writes a 3DFACE, the corners in the order given."""


@_procedure("DXFADDCIRCLE")
def add_circle(x: float, y: float, z: float, radius: float, thickness: float,
               layer: Text) -> None:
    """Writes a CIRCLE about the centre (x, y, z)."""


# Chart elements.

@_procedure("DXFADDBAR")
def add_bar(x: float, y: float, width: float, height: float, layer: Text) -> None:
    """Writes a filled bar: a SOLID from (x, y) to (x + width, y + height)."""


@_procedure("DXFADDXAXIS")
def add_x_axis(x_start: float, y: float, x_end: float, divisions: int, layer: Text) -> None:
    """Writes a horizontal axis with divisions + 1 ticks and labels. With 0 divisions the
    values are INF and NAN, or the process ends with runtime error 200 where the caller has
    unmasked the division-by-zero fault."""


@_procedure("DXFADDYAXIS")
def add_y_axis(x: float, y_start: float, y_end: float, divisions: int, layer: Text) -> None:
    """Writes a vertical axis with divisions + 1 ticks and labels (see add_x_axis)."""


# The number of decimals.

@_procedure("DXFSETDECIMALS", needs_drawing=False)
def set_decimals(decimals: int) -> None:
    """Chooses the number of decimals, 0 to 18, of every real written in fixed notation from
    now on, for the whole process (1 until set). Writes nothing; needs no open drawing."""


# A drawing in one block.

Layers = Union[Iterable[Tuple[Text, int]], "dict[Text, int]"]
Views = Iterable[Tuple[Text, float, float, float, float]]


@contextlib.contextmanager
def drawing(file_name: FileName, extents: Sequence[float], layers: Layers = (),
            views: Views = ()) -> Iterator[None]:
    """Opens the drawing file_name and writes its HEADER with extents (min_x, min_y, max_x,
    max_y) and its TABLES with layers ((name, colour) pairs or a dict of them) and views
    ((name, height, width, center_x, center_y)); the block writes the entities; the drawing
    is closed when the block ends, also when it ends by an exception."""
    layers = list(layers.items() if isinstance(layers, dict) else layers)
    views = list(views)
    min_x, min_y, max_x, max_y = extents
    open(file_name)
    try:
        header(min_x, min_y, max_x, max_y)
        start_tables(len(layers))
        for name, color in layers:
            add_layer(name, color)
        start_view_table(len(views))
        for view in views:
            add_view(*view)
        end_tables()
        yield
    finally:
        if _drawing_open:
            close()
