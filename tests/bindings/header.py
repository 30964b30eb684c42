"""The procedures that vormalin.h declares, read from the header itself, so that the bindings
in other languages are checked against the one declaration of each procedure.

procedures(path) -> [Procedure(name, ordinal, result, parameters)] in the header's order;
parameters is a list of (type, name) pairs in call order, each type one of "double",
"int16_t" or "const char *"; result is "void" or "int16_t"; ordinal is the number in the
comment beside the declaration.
"""

import os
import re
from collections import namedtuple

HEADER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "library",
                      "include", "vormalin.h")

Procedure = namedtuple("Procedure", "name ordinal result parameters")

# VORMALIN_API <result> VORMALIN_CALL <NAME>(<parameters>);  /* <ordinal> */ where the
# parameter list may run over several lines, each with its own comment.
_DECLARATION = re.compile(
    r"VORMALIN_API\s+(?P<result>\w+)\s+VORMALIN_CALL\s+(?P<name>\w+)\s*\((?P<parameters>[^)]*)\)\s*;")
_COMMENT = re.compile(r"/\*(.*?)\*/", re.S)
_PARAMETER = re.compile(r"^(?P<type>double|int16_t|const char \*)\s*(?P<name>\w+)$")


def procedures(path=HEADER):
    with open(path, encoding="ascii") as header:
        text = header.read()
    found = []
    for match in _DECLARATION.finditer(text):
        # The ordinal is the first comment inside or right after the declaration's lines.
        rest = text[match.start():]
        end_of_line = text.find("\n", match.end())
        span = text[match.start():end_of_line if end_of_line >= 0 else len(text)]
        ordinals = [c.strip() for c in _COMMENT.findall(span) if c.strip().isdigit()]
        if len(ordinals) != 1:
            raise ValueError(f"{match.group('name')}: no single ordinal comment in {rest[:200]!r}")
        raw = _COMMENT.sub(" ", match.group("parameters"))
        raw = " ".join(raw.split())
        parameters = []
        if raw != "void":
            for item in raw.split(","):
                item = re.sub(r"\s*\*\s*", " *", item.strip())
                parameter = _PARAMETER.match(item)
                if not parameter:
                    raise ValueError(f"{match.group('name')}: parameter {item!r} of no known type")
                parameters.append((parameter.group("type"), parameter.group("name")))
        found.append(Procedure(match.group("name"), int(ordinals[0]), match.group("result"),
                               parameters))
    if not found:
        raise ValueError(f"{path}: no declarations")
    return found


if __name__ == "__main__":
    for procedure in procedures():
        print(procedure.ordinal, procedure.result, procedure.name, procedure.parameters)
