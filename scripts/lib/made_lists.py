"""The parts of committed files that are made from vormalin.h (scripts/lib/header.py) and kept
as they are made: the declarations of the Pascal unit and of the Visual Basic module; the
writers of the npm package (its WRITERS table, its types and README), made from the header and
the names of the Python binding's methods, the one list of names written by hand; the Python
package's functions of the global drawing and its compiled calls (made from the declarations of
its class _Writer, names, parameters and documentation, with the header's types); and the calls of the writers that the random
drawing compared with WebAssembly (tests/wasm/random_drawing.c) does not make by hand. Each
file holds its part between two lines of its own, which stay as they are.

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


def wrap(head, items, tail, indent, joint=", ", mark="", width=WIDTH):
    """head + the items joined + tail, broken after a joint where a line would grow past
    `width`; a broken line ends in `mark` and the next starts with `indent`."""
    lines, line = [], head
    for n, item in enumerate(items):
        text = item + (joint if n < len(items) - 1 else tail)
        if line != head and line != indent and len(line + text.rstrip()) + len(mark) > width:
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


def python_writers():
    """The writers of the Python binding's class _Writer, the one list of them written by hand
    beside the header: [(C name, method), ...] in its order."""
    with open(os.path.join(TOP, "python", "vormalin", "__init__.py"), encoding="utf-8") as source:
        found = re.findall(r'@_procedure\("(\w+)"\)\n +def (\w+)\(', source.read())
    unnamed = [p.name for p in header.writers() if p.name not in dict(found)]
    if unnamed:
        sys.exit("made_lists.py: no method of python/vormalin/__init__.py (@_procedure) names "
                 + ", ".join(unnamed) + ": the other bindings take the writers' names from it")
    return found


def python_methods():
    """The writers' and the batches' names of the Python package's _Writer, in its order."""
    return [method for _, _, method, _, _ in python_declarations()]


def python_all():
    """The writers' and the batches' names in __all__ of the Python package."""
    python_writers()  # every writer of the header has its method
    return wrap("    ", ['"%s"' % method for method in python_methods()], ",", "    ")


def python_globals():
    """The writers and the batches of the global drawing as the Python package's functions."""
    return [f"{method} = _global.{method}" for method in python_methods()]


def lower_camel(name):
    """MinX -> minX, XStart -> xStart, X1 -> x1, ViewName -> viewName."""
    return name[:1].lower() + name[1:]


# The npm package's name of a method: the Python binding's in lower camel case, but where the
# released package spelled it otherwise.
JS_METHODS = {"add_3dface": "add3dFace"}
# The C type -> the kind of a parameter in the WRITERS table (js/index.js converts by it).
JS_KINDS = {"double": "r", "int16_t": "i", "int32_t": "l", "const char *": "s",
            "const double *": "a"}


def js_writers():
    """The WRITERS table of js/index.js, made from the header and the Python binding's names:
    (method, C name of the twin, [(parameter, kind), ...])."""
    by_name = {p.name: p for p in header.procedures()}
    rows = []
    for c_name, python_name in python_writers():
        words = python_name.split("_")
        method = JS_METHODS.get(python_name,
                                words[0] + "".join(w[:1].upper() + w[1:] for w in words[1:]))
        twin = by_name[header.twin(c_name)]
        parameters = []
        for q in twin.parameters[1:]:
            if q.type not in JS_KINDS:
                sys.exit(f"made_lists.py: {twin.name}: no kind of the WRITERS table for the C "
                         f"type {q.type!r} (JS_KINDS, and js/index.js to convert it)")
            parameters.append((lower_camel(q.name), JS_KINDS[q.type]))
        rows.append((method, twin.name, parameters))
    return rows


def js_table():
    lines = []
    for method, c_name, parameters in js_writers():
        items = [f"'{method}'", f"'{c_name}'"] + [f"'{n} {k}'" for n, k in parameters]
        lines += wrap("  [", items, "],", "    ")
    return lines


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


def man_type(c_type):
    """A C type as the manual writes it before a name: "double ", "const char *",
    "DXFDRAWING **"."""
    text = c_type.replace("* *", "**")
    return text if text.endswith("*") else text + " "


# The rendered width of a synopsis line, as man shows it.
MAN_WIDTH = 78


def man_synopsis_of(result, name, parameters):
    """The .BI lines of one declaration, the types bold and the names italic, broken after a
    parameter where the rendered line would grow past MAN_WIDTH, the next aligned after the
    parenthesis."""
    head = f"{result} {name}("
    if not parameters:
        return [f'.B "{head}void);"']
    lines, line, width = [], [], 0  # line: its (bold, italic) pairs; width: as rendered
    for n, q in enumerate(parameters):
        typed = man_type(q.type)
        end = 1 if n < len(parameters) - 1 else 2  # "," or ");"
        if line and width + 2 + len(typed + q.name) + end > MAN_WIDTH:
            lines.append(line)
            line, width = [], 0
        bold = (head if not lines and not line else " " * len(head) if not line else ", ") + typed
        line.append((bold, q.name))
        width += len(bold + q.name)
    lines.append(line)
    return ['.BI ' + " ".join(f'"{bold}" {italic}' for bold, italic in pairs)
            + (" );" if k == len(lines) - 1 else " ,") for k, pairs in enumerate(lines)]


def man_synopsis():
    """The declarations of the header in its order, in groups as the header's blank lines make
    them, with its types."""
    with open(header.HEADER, encoding="ascii") as source:
        text = source.read()
    start = text.index("/* Symbol version")
    text = text[start:text.index("#ifdef __cplusplus", start)]
    lines = []
    for block in re.split(r"\n[ \t]*\n", text):
        block = header.COMMENT.sub(" ", block)
        found = [(m.start(), [f'.B "typedef struct {m[1]} {m[1]};"'])
                 for m in re.finditer(r"typedef struct (\w+) \w+;", block)]
        found += [(m.start(), man_synopsis_of("typedef " + header.regular(m["result"]),
                                              f"(*{m['name']})",
                                              header.parameters_of(m["parameters"])))
                  for m in header.CALLBACK.finditer(block)]
        found += [(m.start(), man_synopsis_of(header.regular(m["result"]), m["name"],
                                              header.parameters_of(m["parameters"])))
                  for m in header.DECLARATION.finditer(block)]
        found = [line for _, made in sorted(found) for line in made]
        if found:
            lines += ([".PP"] if lines else []) + found
    return lines


def man_names():
    """The NAME line of the manual: the library and every procedure, in the header's order."""
    return wrap("vormalin, ", [p.name for p in header.procedures()], "", "", width=MAN_WIDTH)


# The C type -> the random value of tests/wasm/random_drawing.c that a writer is given; an
# Integer mostly from -1 to 20, as the words take them, now and then any.
RANDOM_VALUES = {"double": "const double {} = R();",
                 "int16_t": "const int16_t {} = Below(8) ? I(-1, 20) : I(-32768, 32767);",
                 "int32_t": "const int32_t {} = L();", "const char *": "const char* {} = S();",
                 "const double *": "const double* {} = A(12);"}
RANDOM_DRAWING = os.path.join("tests", "wasm", "random_drawing.c")
RANDOM_BEGIN = ("/* The writers that the calls above leave out, as scripts/lib/made_lists.py"
                " makes them. */")


def random_words():
    """LeftOut(which) of random_drawing.c: a call of each writer that the rest of the file does
    not call, with random values of its parameters' types, logged under the package's method
    name and made on the global drawing where the twin took them (TRIED)."""
    with open(os.path.join(TOP, RANDOM_DRAWING), encoding="ascii") as source:
        text = source.read()
    outside = text[:text.index(RANDOM_BEGIN)] + text[text.index("/* The end of the writers. */"):]
    methods = {c_name[:-2]: method for method, c_name, _ in js_writers()}
    left_out = [p for p in header.writers() if not re.search(r"\b%s\s*\(" % p.name, outside)]
    lines = []
    for n, p in enumerate(left_out):
        lines += [f"    case {n}: {{", f'      Method("{methods[p.name]}");']
        for q in p.parameters:
            if q.type not in RANDOM_VALUES:
                sys.exit(f"made_lists.py: {p.name}: no random value for the C type {q.type!r} "
                         f"(RANDOM_VALUES, and {RANDOM_DRAWING} to make it)")
            lines.append("      " + RANDOM_VALUES[q.type].format(q.name))
        names = [q.name for q in p.parameters]
        if names:
            lines += wrap(f"      TRIED({p.name}, ", names, ");", " " * 12)
        else:
            lines.append(f"      {p.name}();")
        lines += ["      break;", "    }"]
    if not left_out:
        return ["enum { kLeftOut = 0 };", "static void LeftOut(unsigned which) { (void)which; }"]
    return ([f"enum {{ kLeftOut = {len(left_out)} }};", "static void LeftOut(unsigned which) {",
             "  switch (which) {"] + lines + ["  }", "}"])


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
    ("js/index.js", "const WRITERS = [", "];", js_table, "\n"),
    ("python/vormalin/__init__.py", "    # The writers, as scripts/lib/made_lists.py makes them.",
     "    # The end of the writers.", python_all, "\n"),
    ("python/vormalin/__init__.py",
     "# The writers of the global drawing, as scripts/lib/made_lists.py makes them.",
     "# The end of the writers.", python_globals, "\n"),
    ("vba/VORMALIN.bas", "#If VBA7 Then", "#End If", vb_module, "\r\n"),
    ("js/index.d.ts", "  // The writers, as scripts/lib/made_lists.py makes them.",
     "  // The end of the writers.", js_types, "\n"),
    ("pascal/vormalin.pas", "{ The procedures of release 1.0, as scripts/lib/made_lists.py makes them. }",
     "{ The end of the procedures of release 1.0. }", pascal_first_release, "\n"),
    ("pascal/vormalin.pas", "{ The later ones, as scripts/lib/made_lists.py makes them. }",
     "{ The end of the later ones. }", pascal_later_releases, "\n"),
    (RANDOM_DRAWING, RANDOM_BEGIN, "/* The end of the writers. */", random_words, "\n"),
    ("man/vormalin.3", '.\\" The names, as scripts/lib/made_lists.py makes them.',
     '.\\" The end of the names.', man_names, "\n"),
    ("man/vormalin.3", '.\\" The declarations, as scripts/lib/made_lists.py makes them.',
     '.\\" The end of the declarations.', man_synopsis, "\n"),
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
