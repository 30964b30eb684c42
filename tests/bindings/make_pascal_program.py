"""Makes a Pascal program of the unit Vormalin from a C program of the library's calls, one
call a line (tests/writers/every_word.c): the same calls in the same order, so that the two
write the same bytes. The program's first argument is the file that DXFOPEN opens, as argv[1]
is the C program's; a C array of Doubles (static const double kName[] = {...};) becomes a
typed constant, passed as a pointer to its first element; NULL is nil. Built with
-dON_HANDLE (and the tests' unit VormalinOnHandle in the unit path), the calls go through the
_R twins on a drawing of its own.

Usage: make_pascal_program.py C_SOURCE PASCAL_PROGRAM
"""

import os
import re
import sys

CALL = re.compile(r"^\s*(DXF\w+)\((.*)\);(?:\s*/\*.*\*/)?$")
ARGUMENT = re.compile(r'"(?:[^"\\]|\\.)*"|[^,]+')
ARRAY = re.compile(r"^static const double (\w+)\[\] = \{([^}]*)\};$", re.M)
NUMBER = re.compile(r"-?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?")


def pascal_argument(text, arrays):
    text = text.strip()
    if text == "NULL":
        return "nil"
    if text == "argv[1]":
        return "PChar(ParamStr(1))"
    if text in arrays:
        return f"@{text}[0]"
    if text.startswith('"'):
        value = text[1:-1]
        if "\\" in value:
            raise ValueError(f"an escape in a string literal: {text}")
        return "'" + value.replace("'", "''") + "'"
    if NUMBER.fullmatch(text):
        return text
    raise ValueError(f"an argument of no known kind: {text}")


def program(source, name):
    arrays = {array: [v.strip() for v in values.split(",")]
              for array, values in ARRAY.findall(source)}
    lines = source.splitlines()
    calls = [m for m in map(CALL.match, lines) if m]
    # every call is one line, so that none is passed over
    assert len(calls) == len([line for line in lines if re.match(r"^\s*DXF\w+\(", line)])
    body = []
    for call in calls:
        arguments = [pascal_argument(a, arrays) for a in ARGUMENT.findall(call.group(2))]
        body.append(f"  {call.group(1)}({', '.join(arguments)});" if arguments
                    else f"  {call.group(1)};")
    constants = [f"  {array}: array[0..{len(values) - 1}] of Double = ({', '.join(values)});"
                 for array, values in arrays.items()]
    return "\n".join([
        f"{{ Made by make_pascal_program.py from {os.path.basename(name)}: its calls. }}",
        "program MadeFromC;",
        "",
        "{$IFDEF FPC}",
        "  {$MODE OBJFPC}",
        "{$ENDIF}",
        "",
        "uses",
        "  Vormalin{$IFDEF ON_HANDLE}, VormalinOnHandle{$ENDIF};",
        "",
        *(["const"] + constants + [""] if constants else []),
        "begin",
        "  if ParamCount <> 1 then begin",
        "    Writeln(StdErr, 'usage: ', ParamStr(0), ' FILE');",
        "    Halt(2);",
        "  end;",
        *body,
        "end.",
        "",
    ])


if __name__ == "__main__":
    source_path, output = sys.argv[1:]
    with open(source_path, encoding="ascii") as f:
        text = program(f.read(), source_path)
    with open(output, "w", encoding="ascii") as f:
        f.write(text)
