"""The procedures that library/include/vormalin.h declares, read from the header itself: for
callers in other languages (their declarations are checked against it) and for anything else
that needs the interface as data: the packaging names a manual page after each procedure, and
the tests check the bindings, the exports and the manual against it. Importers put this folder,
scripts/lib, on their path.

    from header import procedures
    for p in procedures():
        p.name, p.ordinal, p.result, [(q.type, q.name) for q in p.parameters], p.version
    -> "DXFADDLINE", 13, "void", [("double", "X1"), ..., ("const char *", "Layer")],
       "VORMALIN_1.0"
    from header import versions, writers, twin
    versions() -> ["VORMALIN_1.0", "VORMALIN_1.1"]: the symbol versions, oldest first
    writers()  -> the procedures of the global drawing that write groups and have a twin
    twin("DXFADDLINE") -> "DXFADDLINE_R"
    from header import callbacks
    -> [Procedure("DXFSINK", 0, "int32_t", (("void *", "Context"), ...))]: the sink's type

Types are the header's C types with their spacing made regular: "double", "int16_t",
"const char *"; a procedure without parameters has none (not "void").

Run as a script it prints the names, one a line:  python3 header.py
or the Debian symbols file of the library:          python3 header.py --debian-symbols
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
    # The symbol version (version node) the procedure is exported under.
    version: str = ""


# VORMALIN_API <result> VORMALIN_CALL NAME(parameters);  /* ordinal */ on the first line.
DECLARATION = re.compile(
    r"VORMALIN_API\s+(?P<result>[^;()]*?)\s*VORMALIN_CALL\s+(?P<name>\w+)\s*"
    r"\((?P<parameters>[^)]*)\)\s*;")
ORDINAL = re.compile(r"/\*\s*(\d+)\s*\*/")
# /* Symbol version VORMALIN_1.0: ... */ on a line of its own, before the procedures it holds.
VERSION = re.compile(r"^/\* Symbol version (VORMALIN_\d+\.\d+)\b", re.M)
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
    marks = [(m.start(), m.group(1)) for m in VERSION.finditer(text)]
    found = []
    for match in DECLARATION.finditer(text):
        line_end = text.find("\n", match.start())
        ordinal = ORDINAL.search(text, match.start(), line_end)
        if ordinal is None:
            raise ValueError(f"{match.group('name')}: no ordinal beside the declaration")
        version = [v for at, v in marks if at < match.start()]
        if not version:
            raise ValueError(f"{match.group('name')}: no symbol version line above it")
        found.append(Procedure(match.group("name"), int(ordinal.group(1)),
                               regular(match.group("result")),
                               parameters_of(match.group("parameters")), version[-1]))
    return found


def versions(path=HEADER):
    """The symbol versions of the header, in its order: the oldest first."""
    with open(path, encoding="ascii") as source:
        return VERSION.findall(source.read())


def twin(name):
    """The procedure of a drawing of its own that does what `name` does on the global one."""
    return name + "_R"


# The procedures of the global drawing that write no groups of their own: the file's start and
# end, the setting of the decimals and the unload notification.
NOT_WRITERS = ("DXFOPEN", "DXFCLOSE", "DXFSETDECIMALS", "WEP")


def writers(path=HEADER):
    """The writers of the global drawing, each with its twin in the header: every procedure of
    the global drawing but those of NOT_WRITERS, in the order of the header."""
    found = procedures(path)
    names = {p.name for p in found}
    return [p for p in found
            if not p.name.endswith("_R") and p.name not in NOT_WRITERS and twin(p.name) in names]


def debian_symbols(path=HEADER):
    """The symbols file of libvormalin1: every procedure and every version node under its
    node, each with the release that brought it, VORMALIN_X.Y's X.Y.0."""
    entries = [(p.name, p.version) for p in procedures(path)]
    entries += [(v, v) for v in versions(path)]
    lines = sorted(f" {name}@{node} {node.split('_')[1]}.0" for name, node in entries)
    return "\n".join(["libvormalin.so.1 libvormalin1 #MINVER#",
                      "* Build-Depends-Package: libvormalin-dev"] + lines) + "\n"


if __name__ == "__main__":
    import sys
    if sys.argv[1:] == ["--debian-symbols"]:
        sys.stdout.write(debian_symbols())
    else:
        # The names, one a line, in the order of the header: for scripts and the packaging.
        for p in procedures():
            print(p.name)
