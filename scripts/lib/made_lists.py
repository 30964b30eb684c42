"""The parts of committed files that are made from vormalin.h (scripts/lib/header.py) and kept
as they are made: the declarations of the Pascal unit and of the Visual Basic module, the
writers of the npm package's types and README, made from the package's WRITERS table (which the
interface test holds against the header), and the Python package's compiled calls, made from
the declarations of its class _Writer (names, parameters, documentation; the interface test
holds them against the header too) with the header's types. Each file holds its part between
two lines of its own, which stay as they are.

    python3 scripts/lib/made_lists.py           writes every part again
    python3 scripts/lib/made_lists.py --check   names the files whose part is not as made (1)

A new procedure of the header comes into them by the first command; the interface test runs
the second.
"""

import ast
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)
import header  # noqa: E402

WIDTH = 99  # the longest line, continuation mark included


def wrap(head, items, tail, indent, joint=", ", mark=""):
    """head + the items joined + tail, broken after a joint where a line would grow past
    WIDTH; a broken line ends in `mark` and the next starts with `indent`."""
    lines, line = [], head
    for n, item in enumerate(items):
        text = item + (joint if n < len(items) - 1 else tail)
        if line != head and line != indent and len(line + text.rstrip()) + len(mark) > WIDTH:
            lines.append(line.rstrip() + mark)
            line = indent
        line += text
    if not items:
        line += tail
    return lines + [line]


# The C type -> how Visual Basic passes it and as what (a pointer a LongPtr in VBA 7, a Long
# before): the handle an open stores comes back ByRef.
VB_TYPES = {"double": ("ByVal", "Double"), "int16_t": ("ByVal", "Integer"),
            "int32_t": ("ByVal", "Long"), "const char *": ("ByVal", "String"),
            "char *": ("ByVal", "String"), "DXFDRAWING *": ("ByVal", "LongPtr"),
            "const DXFDRAWING *": ("ByVal", "LongPtr"), "DXFDRAWING * *": ("ByRef", "LongPtr"),
            "void *": ("ByVal", "LongPtr"), "DXFSINK": ("ByVal", "LongPtr"),
            "const double *": ("ByRef", "Double"), "int32_t *": ("ByRef", "Long")}


def vb_type(c_type, ptrsafe):
    passing, name = VB_TYPES[c_type]
    return passing, name if ptrsafe or name != "LongPtr" else "Long"


def vb_declarations(ptrsafe):
    lines = []
    for p in header.procedures():
        kind = "Sub" if p.result == "void" else "Function"
        result = "" if p.result == "void" else f" As {vb_type(p.result, ptrsafe)[1]}"
        items = ["%s %s As %s" % (vb_type(q.type, ptrsafe)[0], q.name, vb_type(q.type, ptrsafe)[1])
                 for q in p.parameters]
        head = f'    Declare {"PtrSafe " if ptrsafe else ""}{kind} {p.name} Lib "VORMALIN.DLL" ('
        lines += wrap(head, items, ")" + result, " " * 8, mark=" _")
    return lines


def vb_module():
    return vb_declarations(True) + ["#Else"] + vb_declarations(False)


def js_writers():
    """The WRITERS table of js/index.js: (method, C name, [(parameter, kind), ...])."""
    with open(os.path.join(TOP, "js", "index.js"), encoding="utf-8") as source:
        text = source.read()
    table = re.search(r"const WRITERS = \[(.*?)\n\];", text, re.S)
    rows = []
    for row in re.findall(r"\[([^\[\]]*)\]", table.group(1)):
        method, c_name, *parameters = re.findall(r"'([^']*)'", row)
        rows.append((method, c_name, [tuple(p.split(" ")) for p in parameters]))
    return rows


JS_TYPES = {"r": "number", "i": "number", "l": "number", "s": "Text",
            "a": "number[] | Float64Array | null"}


def js_types():
    """The methods of the WRITERS table, as the class Drawing of index.d.ts declares them, but
    for setDecimals, whose comment is written by hand."""
    lines = []
    for method, _, parameters in js_writers():
        if method == "setDecimals":
            continue
        items = [f"{name}: {JS_TYPES[kind]}" for name, kind in parameters]
        head = f"  {method}("
        lines += wrap(head, items, "): void;", " " * len(head))
    return lines


def js_methods():
    """The package's methods as its README lists them."""
    methods = [f"`{method}`" for method, _, _ in js_writers()]
    return wrap("  ", methods, ".", "  ")


# The C type -> the Pascal unit's: the handle an untyped Pointer, passed by reference where the
# C side stores it; the sink the unit's procedural type.
PASCAL_TYPES = {"double": "Double", "int16_t": "SmallInt", "int32_t": "Int32",
                "const char *": "PChar", "char *": "PChar", "void *": "Pointer",
                "DXFDRAWING *": "Pointer", "const DXFDRAWING *": "Pointer",
                "DXFDRAWING * *": "var Pointer", "DXFSINK": "TDXFSink",
                "const double *": "PDouble", "int32_t *": "var Int32"}


def one_line_comments():
    """{procedure: the comment on the header's line above its declaration, where it is one
    line}: the groups' titles and the short notes."""
    with open(header.HEADER, encoding="ascii") as source:
        lines = source.read().splitlines()
    found = {}
    for n, line in enumerate(lines):
        match = re.search(r"VORMALIN_CALL\s+(\w+)\s*\(", line)
        comment = re.fullmatch(r"/\* (.*) \*/", lines[n - 1]) if match and n else None
        if comment and not comment[1].startswith("Symbol version"):
            found[match[1]] = comment[1]
    return found


def pascal_declarations(procedures):
    comments = one_line_comments()
    lines = []
    for p in procedures:
        if p.name in comments:
            lines += ([""] if lines else []) + ["{ %s }" % comments[p.name]]
        groups = []  # runs of parameters of one type: "X, Y, Z: Double"
        for q in p.parameters:
            kind = PASCAL_TYPES[q.type]
            passing, _, bare = kind.rpartition(" ")
            if groups and groups[-1][0] == kind:
                groups[-1][1].append(q.name)
            else:
                groups.append((kind, [q.name]))
        items = ["%s%s: %s" % (kind.rpartition(" ")[0] + " " if " " in kind else "",
                               ", ".join(names), kind.rpartition(" ")[2])
                 for kind, names in groups]
        kind = "procedure" if p.result == "void" else "function"
        result = "" if p.result == "void" else ": " + PASCAL_TYPES[p.result]
        if items:
            lines += wrap(f"{kind} {p.name}(", items, f"){result};", "  ", joint="; ")
        else:
            lines.append(f"{kind} {p.name}{result};")
        lines.append("  {$IFDEF VORMALIN_STDCALL} stdcall; {$ELSE} cdecl; {$ENDIF}")
        lines.append("  external VormalinLibrary {$IFDEF VORMALIN_BY_ORDINAL} index %d {$ELSE} "
                     "name '%s' {$ENDIF};" % (p.ordinal, p.name))
    return lines


def pascal_first_release():
    first = header.versions()[0]
    return pascal_declarations([p for p in header.procedures() if p.version == first])


def pascal_later_releases():
    first = header.versions()[0]
    return pascal_declarations([p for p in header.procedures() if p.version != first])


def python_declarations():
    """The methods of the Python package's class _Writer bound to the library: (kind, C name,
    method, [parameter], docstring), kind "procedure" (one call) or "batch" (rows of its
    reals), in the order of the class."""
    with open(os.path.join(TOP, "python", "vormalin", "__init__.py"), encoding="utf-8") as f:
        tree = ast.parse(f.read())
    writer = next(n for n in tree.body if isinstance(n, ast.ClassDef) and n.name == "_Writer")
    found = []
    for method in writer.body:
        if not isinstance(method, ast.FunctionDef):
            continue
        for decorator in method.decorator_list:
            if (isinstance(decorator, ast.Call) and isinstance(decorator.func, ast.Name)
                    and decorator.func.id in ("_procedure", "_batch")):
                found.append((decorator.func.id[1:], decorator.args[0].value, method.name,
                              [a.arg for a in method.args.args[1:]],
                              ast.get_docstring(method) or ""))
    return found


def c_string(text):
    """A C string literal of the text, a line of it per line."""
    lines = text.split("\n")
    quoted = ['"%s"' % (line.replace("\\", "\\\\").replace('"', '\\"')
                        + ("\\n" if n < len(lines) - 1 else ""))
              for n, line in enumerate(lines)]
    return quoted


# The C type -> (its variable's type, the converter, the C type of the pointer's parameter).
C_KINDS = {"double": ("double", "Real"), "int16_t": ("int16_t", "Integer"),
           "int32_t": ("int32_t", "Long"), "const char *": ("const char *", "Text"),
           "const double *": ("const double *", "Reals")}
# Procedures of the global drawing that need no open drawing.
WITHOUT_DRAWING = {"DXFSETDECIMALS"}


def c_pointer(p):
    """The declaration of the variable that holds the library's procedure p."""
    head = f"static {p.result} (VORMALIN_CALL *p_{p.name})("
    return wrap(head, [q.type for q in p.parameters] or ["void"], ");", " " * len(head))


def python_extension():
    """The library's procedures as pointers found by name, and the methods of a Writer: one
    per procedure of _Writer, on the global drawing or on the handle, and one per batch."""
    procedures = {p.name: p for p in header.procedures()}
    lines = ["/* The library's procedures, found by load(). */"]
    bound = [p for p in header.procedures() if p.name != "WEP"]
    for p in bound:
        lines += c_pointer(p)
    lines.append("static const Entry kEntries[] = {")
    lines += wrap("  ", ['{"%s", (void **)&p_%s}' % (p.name, p.name) for p in bound]
                  + ["{NULL, NULL}"], "", "  ", joint=", ")
    lines.append("};")
    table = []
    for kind, c_name, method, parameters, doc in python_declarations():
        procedure, twin = procedures[c_name], procedures[header.twin(c_name)]
        names = ", ".join(parameters)
        lines += ["", f"/* {method}: {c_name}, {twin.name} */"]
        lines += wrap(f"static const char *const k_{method}[] = {{",
                      [f'"{n}"' for n in parameters] + ["NULL"], "};", "  ")
        signature = f"{method}($self, {names})" if names else f"{method}($self)"
        documentation = signature + "\n--\n\n" + doc
        if kind == "procedure":
            lines += body_of_procedure(method, procedure, parameters)
        else:
            lines += body_of_batch(method, procedure, parameters)
        lines.append(f"PyDoc_STRVAR(d_{method},")
        lines += ["  " + line for line in c_string(documentation)]
        lines[-1] += ");"
        table.append(f"METHOD({method}),")
    lines += ["", "#define MADE_METHODS \\"]
    lines += wrap("  ", table, " \\", "  ", joint=" ", mark=" \\")
    lines.append("  /* the end of the methods */")
    return lines


def body_of_procedure(method, procedure, parameters):
    """A method calling the procedure on the global drawing, or its twin on the handle."""
    count = len(parameters)
    lines = [f"static PyObject *m_{method}(METHOD_PARAMETERS) {{", "  Call call;"]
    if count:
        lines.append(f"  PyObject *a[{count}];")
    checks = [f"!GIVEN({method}, {count}, {'a' if count else 'NULL'})"]
    for k, (q, name) in enumerate(zip(procedure.parameters, parameters)):
        variable, convert = C_KINDS[q.type]
        lines.append(f"  {variable}{'' if variable.endswith('*') else ' '}v_{name};")
        if convert == "Reals":
            lines.append(f"  Py_ssize_t v_{name}_length;")
            checks.append(f"!Reals(&call, a[{k}], {k}, &v_{name}, &v_{name}_length)")
            previous = procedure.parameters[k - 1] if k else None
            if previous and previous.type == "int16_t" and previous.name.endswith("Count"):
                checks.append(f"!Enough(&call, v_{parameters[k - 1]}, v_{name}_length, "
                              f"v_{name})")
        else:
            checks.append(f"!{convert}(&call, a[{k}], {k}, &v_{name})")
    lines += wrap("  if (", checks, ") return Fail(&call);", "      ", joint=" || ")
    lines.append(f"  if (!Enter(&call, {int(procedure.name in WITHOUT_DRAWING)})) "
                 f"return Fail(&call);")
    values = ", ".join(f"v_{n}" for n in parameters)
    twin_values = ", ".join(["call.handle"] + [f"v_{n}" for n in parameters])
    lines += ["  LIBRARY_CALL(&call, {",
              "    if (call.handle)"]
    lines += wrap(f"      call.result = p_{header.twin(procedure.name)}(", twin_values.split(", "),
                  ");", "          ")
    lines += ["    else"]
    lines += wrap(f"      p_{procedure.name}(", values.split(", ") if values else [], ");",
                  "          ")
    lines += ["  });", "  return Leave(&call);", "}"]
    return lines


def body_of_batch(method, procedure, parameters):
    """A method calling the procedure once per row: its reals from the row, then its text
    from the texts (if it has one), then the one layer."""
    kinds = [q.type for q in procedure.parameters]
    reals = 0
    while reals < len(kinds) and kinds[reals] == "double":
        reals += 1
    text = kinds[reals:] == ["const char *", "const char *"]
    if not (text or kinds[reals:] == ["const char *"]) or procedure.parameters[-1].name != "Layer":
        raise ValueError(f"{procedure.name}: no batch of reals, a text and the layer")
    row = [f"r[{j}]" for j in range(reals)] + (["text"] if text else []) + ["layer"]
    lines = [f"static int32_t r_{method}(ROW_PARAMETERS) {{"]
    if not text:
        lines.append("  (void)text;")
    lines.append("  if (handle)")
    lines += wrap(f"    return p_{header.twin(procedure.name)}(", ["handle"] + row, ");",
                  "        ")
    lines += wrap(f"  p_{procedure.name}(", row, ");", "      ")
    lines += ["  return 0;", "}",
              f"static const Batch b_{method} = {{\"{method}\", k_{method}, {reals}, "
              f"{int(text)}, r_{method}}};",
              f"static PyObject *m_{method}(METHOD_PARAMETERS) {{",
              f"  return Rows(self, args, positional, names, &b_{method});", "}"]
    return lines


# (file, the line before the part, the line after it, what the part holds, line end)
PARTS = [
    ("vba/VORMALIN.bas", "#If VBA7 Then", "#End If", vb_module, "\r\n"),
    ("js/index.d.ts", "  // The writers, as scripts/lib/made_lists.py makes them.",
     "  // The end of the writers.", js_types, "\n"),
    ("pascal/vormalin.pas", "{ The procedures of release 1.0, as scripts/lib/made_lists.py makes them. }",
     "{ The end of the procedures of release 1.0. }", pascal_first_release, "\n"),
    ("pascal/vormalin.pas", "{ The later ones, as scripts/lib/made_lists.py makes them. }",
     "{ The end of the later ones. }", pascal_later_releases, "\n"),
    ("js/README.md",
     "  <!-- The methods, as scripts/lib/made_lists.py makes them. -->",
     "  <!-- The end of the methods. -->", js_methods, "\n"),
    ("python/vormalin/_vormalin.c", "/* The writers, as scripts/lib/made_lists.py makes them. */",
     "/* The end of the writers. */", python_extension, "\n"),
]


def made(path, before, after, part, newline):
    """The file's text with its part as made, and the text as it is."""
    with open(os.path.join(TOP, path), encoding="ascii", newline="") as source:
        text = source.read()
    start = text.index(before + newline) + len(before + newline)
    end = text.index(newline + after + newline, start - len(newline)) + len(newline)
    lines = part()
    return text[:start] + "".join(line + newline for line in lines) + text[end:], text


def main(arguments):
    stale = []
    for path, before, after, part, newline in PARTS:
        new, old = made(path, before, after, part, newline)
        if new != old:
            stale.append(path)
            if "--check" not in arguments:
                with open(os.path.join(TOP, path), "w", encoding="ascii", newline="") as out:
                    out.write(new)
    if "--check" in arguments and stale:
        print("not as made from vormalin.h: %s; run python3 scripts/lib/made_lists.py"
              % ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
