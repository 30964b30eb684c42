"""The bindings declare what vormalin.h declares: every procedure under its name, with its
parameters in the header's order and of the matching types, and, for the Pascal unit, the
ordinal of the header in its index clause.

The Python package binds every procedure but WEP (the platform's unload notification, no call
for a program) under its snake-case name; the Pascal unit keeps the C names, WEP included.
Run by pytest with the package importable; VORMALIN_PASCAL_UNIT names the Pascal unit.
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
    # The parser would pass over a declaration it does not understand: every exported name of
    # the linker's list must be among those it read.
    with open(os.path.join(os.path.dirname(header.HEADER), "..", "src", "vormalin.map")) as f:
        exported = set(re.findall(r"\b(DXF\w+|WEP)\b", f.read()))
    assert exported == {p.name for p in PROCEDURES}
    assert sorted(p.ordinal for p in PROCEDURES) == list(range(1, len(PROCEDURES) + 1))


PYTHON_TYPES = {"double": float, "int16_t": int, "const char *": vormalin.Text}


def test_python_binds_every_procedure_but_wep():
    assert set(vormalin.procedures) == {p.name for p in PROCEDURES} - {"WEP"}
    # and exports each function, beside the exception and the context manager
    assert set(vormalin.__all__) == ({f.__name__ for f in vormalin.procedures.values()}
                                     | {"NotOpenError", "drawing"})


@pytest.mark.parametrize("procedure", [p for p in PROCEDURES if p.name != "WEP"],
                         ids=lambda p: p.name)
def test_python_function_matches_the_header(procedure):
    function = vormalin.procedures[procedure.name]
    assert "DXF" + function.__name__.replace("_", "").upper() == procedure.name
    assert getattr(vormalin, function.__name__) is function
    parameters = list(inspect.signature(function).parameters.values())
    assert [p.name for p in parameters] == [snake_case(name) for _, name in procedure.parameters]
    expected = [PYTHON_TYPES[kind] for kind, _ in procedure.parameters]
    if procedure.name == "DXFOPEN":
        expected = [vormalin.FileName]  # a str, bytes or a path, made bytes before the call
    assert [p.annotation for p in parameters] == expected
    assert inspect.getdoc(function)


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
PASCAL_TYPES = {"double": "Double", "int16_t": "SmallInt", "const char *": "PChar"}


def pascal_declarations():
    with open(UNIT, encoding="ascii") as f:
        text = f.read()
    interface = text[text.lower().index("interface"):text.lower().index("implementation")]
    interface = re.sub(r"\{[^$][^}]*\}|//[^\n]*|\(\*.*?\*\)", " ", interface, flags=re.S)
    found = {}
    for match in PASCAL_DECLARATION.finditer(interface):
        parameters = []
        for group in filter(None, (g.strip() for g in (match["parameters"] or "").split(";"))):
            names, kind = (part.strip() for part in group.split(":"))
            parameters += [(kind, name.strip()) for name in names.split(",")]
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
