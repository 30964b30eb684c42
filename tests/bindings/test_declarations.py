"""The bindings declare what vormalin.h declares: every procedure under its name, with its
parameters in the header's order and of the matching types, and, for the Pascal unit, the
ordinal of the header in its index clause.

The Python package binds every procedure but WEP (the platform's unload notification, no call
for a program): the 24 as functions under their snake-case names (DXFOPEN as open_drawing), the
_R twins of the writers as the methods of a Drawing of the same names, without the handle; each
writer declared (parameters, types, documentation) by the package's class _Writer and made by
its compiled module, which takes the same parameters; each batch with the reals of its
procedure as the columns of its rows. The Pascal unit keeps the C names, WEP included. Run by
pytest with the package importable; VORMALIN_PASCAL_UNIT names the Pascal unit.
"""

import inspect
import os
import re
import sys

import pytest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                                "lib"))
import header  # noqa: E402
import vormalin  # noqa: E402

PROCEDURES = header.procedures()
UNIT = os.environ.get("VORMALIN_PASCAL_UNIT",
                      os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                   "pascal", "vormalin.pas"))


def snake_case(name):
    """MinX -> min_x, XStart -> x_start, X1 -> x1, FileName -> file_name."""
    return re.sub(r"(?<=[a-z0-9])(?=[A-Z])|(?<=[A-Z])(?=[A-Z][a-z])", "_", name).lower()


def test_the_header_is_read_whole():
    # The parser would pass over a declaration it does not understand: every name declared
    # with the calling convention must be among those it read.
    with open(header.HEADER, encoding="ascii") as f:
        declared = re.findall(r"VORMALIN_CALL\s+(\w+)\s*\(", f.read())
    assert sorted(declared) == sorted(p.name for p in PROCEDURES)
    # The ordinals are unique from 1, each version node's a run without a gap after the
    # previous node's; a range between two nodes may be held for another change's procedures.
    ordinals = sorted(p.ordinal for p in PROCEDURES)
    assert ordinals[0] == 1 and len(set(ordinals)) == len(ordinals)
    last = 0
    for version in header.versions():
        run = sorted(p.ordinal for p in PROCEDURES if p.version == version)
        assert run[0] > last and run == list(range(run[0], run[0] + len(run))), version
        last = run[-1]


PYTHON_TYPES = {"double": float, "int16_t": int, "const char *": vormalin.Text,
                "int32_t": vormalin.Long, "const double *": vormalin.Reals}
GLOBAL = [p for p in PROCEDURES if not p.name.endswith("_R")]
# The twins of the writers; the others of the handle API are the Drawing itself, its close, and
# what an Error carries.
HANDLE = {"DXFOPEN_R", "DXFOPENSINK_R", "DXFCLOSE_R", "DXFSYSERROR_R", "DXFREPORT_R",
          "DXFCLOSEREPORT_R", "DXFFLUSH_R", "DXFSETBLOCKSIZE_R"}
TWINS = [p for p in PROCEDURES if p.name.endswith("_R") and p.name not in HANDLE]


def c_name(python_name):
    """add_line -> DXFADDLINE; open_drawing, which shadows no builtin, -> DXFOPEN."""
    return {"open_drawing": "DXFOPEN"}.get(python_name,
                                           "DXF" + python_name.replace("_", "").upper())


def test_python_binds_every_procedure_but_wep():
    assert set(vormalin.procedures) == {p.name for p in GLOBAL} - {"WEP"}
    # and exports each function, beside the exceptions, the Drawing and the context manager
    assert set(vormalin.__all__) == ({f.__name__ for f in vormalin.procedures.values()}
                                     | {f.__name__ for f in vormalin._batches()}
                                     | {"NotOpenError", "AlreadyOpenError", "Error",
                                        "CallInProgressError",
                                        "FileError", "DrawingFloatingPointError",
                                        "DrawingMemoryError", "DrawingRangeError", "Drawing",
                                        "drawing"})


def check_python_parameters(function, procedure, skip=0):
    # The callable's parameters (a compiled writer's from its text signature) and its
    # declaration's, with their annotations, are the header's.
    declared = getattr(vormalin._Writer, function.__name__, None)
    header_parameters = procedure.parameters[skip:]
    names = [snake_case(name) for _, name in header_parameters]
    called = list(inspect.signature(function).parameters.values())[
        skip if declared is None or skip else 0:]
    assert [p.name for p in called] == names
    if declared is not None:
        parameters = list(inspect.signature(declared).parameters.values())[1:]
    else:
        parameters = called
    assert [p.name for p in parameters] == names
    expected = [PYTHON_TYPES[kind] for kind, _ in header_parameters]
    if procedure.name == "DXFOPEN":
        expected = [vormalin.FileName]  # a str, bytes or a path, made bytes before the call
    assert [p.annotation for p in parameters] == expected
    assert inspect.getdoc(function) and inspect.getdoc(function) == inspect.getdoc(
        declared or function)


@pytest.mark.parametrize("procedure", [p for p in GLOBAL if p.name != "WEP"],
                         ids=lambda p: p.name)
def test_python_function_matches_the_header(procedure):
    function = vormalin.procedures[procedure.name]
    assert c_name(function.__name__) == procedure.name
    assert getattr(vormalin, function.__name__) is function
    check_python_parameters(function, procedure)


@pytest.mark.parametrize("procedure", TWINS, ids=lambda p: p.name)
def test_python_drawing_method_matches_the_header(procedure):
    assert procedure.parameters[0] == ("DXFDRAWING *", "Drawing")
    function = vormalin.procedures[procedure.name[:-len("_R")]]
    method = getattr(vormalin.Drawing, function.__name__)
    check_python_parameters(method, procedure, skip=1)  # self for the handle


def test_the_compiled_writers_are_the_declared_ones():
    # The compiled module's writing methods are those that _Writer declares, no more.
    compiled = {name for name, member in vars(vormalin._vormalin.Writer).items()
                if not name.startswith("_") and callable(member)}
    declared = {f.__name__ for f in [*vormalin._writers(), *vormalin._batches()]}
    assert compiled == declared


@pytest.mark.parametrize("batch", list(vormalin._batches()), ids=lambda f: f.__name__)
def test_a_batch_takes_the_reals_of_its_procedure_then_its_texts_and_layer(batch):
    procedure = {p.name: p for p in PROCEDURES}[batch.batch_of]
    kinds = [kind for kind, _ in procedure.parameters]
    reals = len(kinds) - len(kinds[kinds.index("const char *"):])
    declared = list(inspect.signature(batch).parameters.values())[1:]
    texts = [vormalin.Sequence[vormalin.Text]] if reals < len(kinds) - 1 else []
    assert [p.annotation for p in declared] == [vormalin.Rows, *texts, vormalin.Text]
    assert procedure.parameters[-1] == ("const char *", "Layer")
    assert set(kinds[:reals]) == {"double"}
    compiled = getattr(vormalin.Drawing, batch.__name__)
    assert [p.name for p in inspect.signature(compiled).parameters.values()][1:] == [
        p.name for p in declared]


# procedure NAME(A: Double; B: SmallInt; ...);
#   {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
#   external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index N {$ELSE} name 'NAME' {$ENDIF};
# or function NAME(...): SmallInt; ... for WEP.
PASCAL_DECLARATION = re.compile(
    r"(?P<kind>procedure|function)\s+(?P<name>\w+)\s*(?:\((?P<parameters>[^)]*)\))?\s*"
    r"(?::\s*(?P<result>\w+))?\s*;\s*"
    r"\{\$IFDEF VORMALIN_STDCALL\}\s*stdcall\s*;\s*\{\$ELSE\}\s*cdecl\s*;\s*\{\$ENDIF\}\s*"
    r"external\s+VormalinLibrary\s*"
    r"\{\$IFDEF VORMALIN_BY_ORDINAL\}\s*index\s+(?P<ordinal>\d+)\s*"
    r"\{\$ELSE\}\s*name\s+'(?P<external>\w+)'\s*\{\$ENDIF\}\s*;", re.I)
# The handle is an untyped Pointer, passed by reference where the C side stores it; the sink
# the unit's procedural type.
PASCAL_TYPES = {"double": "Double", "int16_t": "SmallInt", "int32_t": "Int32",
                "const char *": "PChar", "char *": "PChar", "void *": "Pointer",
                "DXFDRAWING *": "Pointer", "const DXFDRAWING *": "Pointer",
                "DXFDRAWING * *": "var Pointer", "DXFSINK": "TDXFSink",
                "int32_t *": "var Int32", "const double *": "PDouble"}


def pascal_parameters(text):
    """'A, B: Double; var D: Pointer' -> [("Double", "A"), ("Double", "B"), ("var Pointer",
    "D")]."""
    parameters = []
    for group in filter(None, (g.strip() for g in (text or "").split(";"))):
        names, kind = (part.strip() for part in group.split(":"))
        passing = re.match(r"(?:(var|const|out)\s+)?(.*)", names, re.S | re.I)
        if passing[1]:
            kind = f"{passing[1].lower()} {kind}"
        parameters += [(kind, name.strip()) for name in passing[2].split(",")]
    return parameters


def pascal_declarations():
    with open(UNIT, encoding="ascii") as f:
        text = f.read()
    interface = text[text.lower().index("interface"):text.lower().index("implementation")]
    interface = re.sub(r"\{[^$][^}]*\}|//[^\n]*|\(\*.*?\*\)", " ", interface, flags=re.S)
    found = {}
    for match in PASCAL_DECLARATION.finditer(interface):
        parameters = pascal_parameters(match["parameters"])
        found[match["name"]] = dict(kind=match["kind"].lower(), result=match["result"],
                                    ordinal=int(match["ordinal"]), external=match["external"],
                                    parameters=parameters)
    # Every procedure or function of the interface must be one of the bound declarations.
    assert len(re.findall(r"^\s*(?:procedure|function)\s", interface, re.M | re.I)) == len(found)
    return found


def test_pascal_declares_every_procedure():
    assert set(pascal_declarations()) == {p.name for p in PROCEDURES}


@pytest.mark.parametrize("procedure", PROCEDURES, ids=lambda p: p.name)
def test_pascal_declaration_matches_the_header(procedure):
    declared = pascal_declarations()[procedure.name]
    assert declared["external"] == procedure.name
    assert declared["ordinal"] == procedure.ordinal
    assert declared["parameters"] == [(PASCAL_TYPES[kind], name)
                                      for kind, name in procedure.parameters]
    if procedure.result == "void":
        assert (declared["kind"], declared["result"]) == ("procedure", None)
    else:
        assert (declared["kind"], declared["result"]) == ("function",
                                                          PASCAL_TYPES[procedure.result])


# TNAME = function(A: Pointer; ...): Int32;
#   {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}
PASCAL_CALLBACK = re.compile(
    r"(?P<name>\w+)\s*=\s*function\s*\((?P<parameters>[^)]*)\)\s*:\s*(?P<result>\w+)\s*;\s*"
    r"\{\$IFDEF VORMALIN_STDCALL\}\s*stdcall\s*;\s*\{\$ELSE\}\s*cdecl\s*;\s*\{\$ENDIF\}", re.I)


@pytest.mark.parametrize("callback", header.callbacks(), ids=lambda c: c.name)
def test_pascal_callback_type_matches_the_header(callback):
    # The sink: a procedural type of the library's calling convention, named in the unit's
    # style (DXFSINK -> TDXFSink), as its declarations use it.
    with open(UNIT, encoding="ascii") as f:
        text = f.read()
    found = {m["name"].upper(): m for m in PASCAL_CALLBACK.finditer(text)}
    declared = found["T" + callback.name]
    assert PASCAL_TYPES[callback.name] == declared["name"]
    assert declared["result"] == PASCAL_TYPES[callback.result]
    assert pascal_parameters(declared["parameters"]) == [(PASCAL_TYPES[kind], name)
                                                         for kind, name in callback.parameters]
