"""Makes the unit VormalinOnHandle from vormalinonhandle.pas.in: for every writer of vormalin.h
(scripts/lib/header.py), its procedure in the interface, with the header's parameters in
Pascal types, and in the implementation the call of its twin on the unit's drawing.

Usage: make_on_handle_unit.py TEMPLATE OUTPUT
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                                "lib"))
import header  # noqa: E402

PASCAL_TYPES = {"double": "Double", "int16_t": "SmallInt", "const char *": "PChar",
                "int32_t": "Int32", "const double *": "PDouble"}


def unit(template):
    declarations, calls = [], []
    for writer in header.writers():
        names = [q.name for q in writer.parameters]
        parameters = "; ".join(f"{q.name}: {PASCAL_TYPES[q.type]}" for q in writer.parameters)
        declarations.append(f"procedure {writer.name}({parameters});" if parameters
                            else f"procedure {writer.name};")
        calls.append(declarations[-1])
        calls.append(f"begin {header.twin(writer.name)}({', '.join(['Drawing'] + names)}); end;")
    return (template.replace("@WRITERS@", "\n".join(declarations))
            .replace("@TWIN_CALLS@", "\n".join(calls)))


if __name__ == "__main__":
    source, output = sys.argv[1:]
    with open(source, encoding="ascii") as f:
        text = unit(f.read())
    with open(output, "w", encoding="ascii") as f:
        f.write(text)
