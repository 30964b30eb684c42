"""The procedures that library/include/vormalin.h declares, read from the header itself: for
callers in other languages (their declarations are checked against it) and for anything else
that needs the interface as data: the packaging names a manual page after each procedure, and
the tests check the bindings, the exports and the manual against it. Importers put this folder,
scripts/lib, on their path.

    from header import procedures
    for p in procedures():
        p.name, p.ordinal, p.result, [(q.type, q.name) for q in p.parameters]
    -> "DXFADDLINE", 13, "void", [("double", "X1"), ..., ("const char *", "Layer")]
    from header import callbacks
    -> [Procedure("DXFSINK", 0, "int32_t", (("void *", "Context"), ...))]: the sink's type

Types are the header's C types with their spacing made regular: "double", "int16_t",
"const char *"; a procedure without parameters has none (not "void").

Run as a script it prints the names, one a line:  python3 header.py
"""

import os
import re
from typing import NamedTuple

HEADER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "library",
                      "include", "vormalin.h")


class Parameter(NamedTuple):
    type: str
    name: str


class Procedure(NamedTuple):
    name: str
    ordinal: int
    result: str
    parameters: tuple


# VORMALIN_API <result> VORMALIN_CALL NAME(parameters);  /* ordinal */ on the first line.
DECLARATION = re.compile(
    r"VORMALIN_API\s+(?P<result>[^;()]*?)\s*VORMALIN_CALL\s+(?P<name>\w+)\s*"
    r"\((?P<parameters>[^)]*)\)\s*;")
ORDINAL = re.compile(r"/\*\s*(\d+)\s*\*/")
COMMENT = re.compile(r"/\*.*?\*/", re.S)


def regular(c_type):
    """'const char*' and 'const  char *' -> 'const char *'."""
    return re.sub(r"\s+", " ", c_type.replace("*", " * ")).strip()


def parameter(text):
    match = re.fullmatch(r"\s*(.*?[\s*])(\w+)\s*", text)
    if match is None:
        raise ValueError(f"parameter without a name: {text!r}")
    return Parameter(regular(match.group(1)), match.group(2))


# typedef <result>(VORMALIN_CALL *NAME)(parameters);
CALLBACK = re.compile(
    r"typedef\s+(?P<result>[^;()]*?)\s*\(\s*VORMALIN_CALL\s*\*\s*(?P<name>\w+)\s*\)\s*"
    r"\((?P<parameters>[^)]*)\)\s*;")


def parameters_of(text):
    text = COMMENT.sub(" ", text).strip()
    return tuple(parameter(p) for p in text.split(",")) if text != "void" else ()


def callbacks(path=HEADER):
    """The function types that the caller supplies (the sink), in the order of the header,
    each as a Procedure of ordinal 0."""
    with open(path, encoding="ascii") as source:
        text = source.read()
    return [Procedure(m.group("name"), 0, regular(m.group("result")),
                      parameters_of(m.group("parameters")))
            for m in CALLBACK.finditer(text)]


def procedures(path=HEADER):
    """Every declared procedure in the order of the header, each with the ordinal noted beside
    its first line."""
    with open(path, encoding="ascii") as source:
        text = source.read()
    found = []
    for match in DECLARATION.finditer(text):
        line_end = text.find("\n", match.start())
        ordinal = ORDINAL.search(text, match.start(), line_end)
        if ordinal is None:
            raise ValueError(f"{match.group('name')}: no ordinal beside the declaration")
        found.append(Procedure(match.group("name"), int(ordinal.group(1)),
                               regular(match.group("result")),
                               parameters_of(match.group("parameters"))))
    return found


if __name__ == "__main__":
    # The names, one a line, in the order of the header: for scripts and the packaging.
    for p in procedures():
        print(p.name)
