"""The Windows zip of a release, unpacked with its debug zip into one folder, as a user gets it:
it holds for both widths what its README.txt lists (the README with CR LF line ends); every
image (the DLL and the two programs) is stripped of its debug sections and carries a debug link
naming FILE.debug beside it, by name and checksum, which holds the debug information, and a
version resource of the release naming the file; and linkers of the MSVC kind take the zip's
header and VORMALIN.lib: clang-cl and lld-link (with SafeSEH on 32-bit) build a caller without
a C runtime that writes the sample drawing with the 24 procedures and through a sink of its own,
and, under wine, both drawings are ZORBAN1's expected bytes.

Usage: script_test.py windows_zip.py -- FOLDER VERSION [WINE32 WINE64]
  FOLDER holds vormalin-VERSION-windows/ of both zips; without the loaders nothing is run.
"""

import os
import re
import shutil
import subprocess
import sys
import zlib

import pytest

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.join(HERE, "..", "..")
sys.path.insert(0, os.path.join(SOURCE, "scripts", "lib"))
import header  # noqa: E402
import script_test  # noqa: E402

FOLDER, VERSION, *WINE = script_test.arguments()
TOP = os.path.join(FOLDER, f"vormalin-{VERSION}-windows")
EXPECTED = os.path.join(SOURCE, "tests", "programs", "data", "ZORBAN1.DXF")
# width -> MinGW's tool prefix, clang's target, llvm-dlltool's machine, wine's loader.
WIDTHS = {"x86": ("i686-w64-mingw32", "i686-pc-windows-msvc", "i386", 0),
          "x64": ("x86_64-w64-mingw32", "x86_64-pc-windows-msvc", "i386:x86-64", 1)}
IMAGES = ("VORMALIN.dll", "ZORBAN1.exe", "ZORBAN2.exe")
PER_WIDTH = IMAGES + ("VORMALIN.lib", "libVORMALIN.dll.a", "vormalin.def")
SHARED = ("README.txt", "LICENSE", "VORMALIN.bas", "include/vormalin.h", "pascal/vormalin.pas",
          "pascal/vormalin.inc")


def run(command, **options):
    result = subprocess.run(command, capture_output=True, text=True, timeout=300, **options)
    assert result.returncode == 0, f"{' '.join(command)}:\n{result.stdout}{result.stderr}"
    return result.stdout


def sections(width, image):
    """The names of the image's sections, as its width's objdump reads them."""
    listing = run([f"{WIDTHS[width][0]}-objdump", "-h", image])
    return re.findall(r"^\s*\d+\s+(\S+)\s", listing, re.M)


def test_the_zip_holds_what_its_readme_lists():
    with open(os.path.join(TOP, "README.txt"), "rb") as readme:
        text = readme.read()
    assert b"\n" not in text.replace(b"\r\n", b""), "README.txt has a line not ended by CR LF"
    text = text.decode("ascii")
    problems = [f"the zip lacks {file}" for file in
                [f"{w}/{f}" for w in WIDTHS for f in PER_WIDTH] + list(SHARED)
                if not os.path.isfile(os.path.join(TOP, file))]
    problems += [f"README.txt does not name {name}" for name in
                 {os.path.basename(f) for f in PER_WIDTH + SHARED} - {"README.txt"} | set(WIDTHS)
                 if name not in text]
    assert not problems, "\n".join(problems)


@pytest.mark.parametrize("width", WIDTHS)
@pytest.mark.parametrize("image", IMAGES)
def test_every_image_is_stripped_and_links_its_debug_information(width, image, tmp_path):
    path = os.path.join(TOP, width, image)
    debug = f"{path}.debug"
    assert not [s for s in sections(width, path) if s.startswith(".debug")], \
        f"{width}/{image} keeps debug sections"
    run([f"{WIDTHS[width][0]}-objcopy", "--dump-section", f".gnu_debuglink={tmp_path}/link",
         path, f"{tmp_path}/copy"])
    content = (tmp_path / "link").read_bytes()
    # The file's name, NUL-padded to a multiple of 4 bytes, then the CRC-32 of its contents.
    name = content[:content.index(b"\0")].decode()
    assert name == f"{image}.debug"
    with open(debug, "rb") as information:
        assert int.from_bytes(content[-4:], "little") == zlib.crc32(information.read()), \
            f"the debug link of {width}/{image} does not match {name}"
    assert {".debug_info", ".debug_line"} <= set(sections(width, debug))


@pytest.mark.parametrize("width", WIDTHS)
@pytest.mark.parametrize("image", IMAGES)
def test_every_image_carries_the_version_resource(width, image):
    with open(os.path.join(TOP, width, image), "rb") as file:
        data = file.read()
    # A VERSIONINFO's strings are UTF-16: the key, NUL (and padding), then the value.
    for key, value in (("FileVersion", VERSION), ("ProductVersion", VERSION),
                       ("OriginalFilename", image.upper())):
        entry = re.search(re.escape(key.encode("utf-16le")) + b"(?:\0\0)+(.+?)\0\0", data, re.S)
        assert entry and entry.group(1) + b"\0" == value.encode("utf-16le"), \
            f"{width}/{image}: {key} is not {value}"


def twins():
    """The forced include that makes the sample drawing's every call the _R twin on Drawing."""
    lines = ['#include "vormalin.h"', "extern DXFDRAWING *Drawing;"]
    names = {p.name for p in header.procedures(os.path.join(TOP, "include", "vormalin.h"))}
    for procedure in header.procedures(os.path.join(TOP, "include", "vormalin.h")):
        if procedure.name + "_R" in names and procedure.name not in ("DXFOPEN", "DXFCLOSE"):
            lines.append(f"#define {procedure.name}(...) {procedure.name}_R(Drawing, __VA_ARGS__)"
                         if procedure.parameters else
                         f"#define {procedure.name}() {procedure.name}_R(Drawing)")
    return "\n".join(lines) + "\n"


def every_procedure():
    """A table of every procedure of the header, which the link must resolve, each decorated
    as the header's calling convention makes the compiler reference it."""
    names = [p.name for p in header.procedures(os.path.join(TOP, "include", "vormalin.h"))]
    return ('#include "vormalin.h"\nconst void *const kEveryProcedure[] = {\n' +
            "".join(f"  (const void *)&{name},\n" for name in names) + "};\n")


@pytest.mark.parametrize("width", WIDTHS)
def test_msvc_style_linkers_take_the_header_and_the_import_library(width, tmp_path):
    for tool in ("clang", "lld-link", "llvm-dlltool"):
        assert shutil.which(tool), f"no {tool}: scripts/test-release installs clang, lld and llvm"
    _, target, machine, loader = WIDTHS[width]
    (tmp_path / "twins.h").write_text(twins())
    (tmp_path / "every_procedure.c").write_text(every_procedure())
    # kernel32's three procedures, imported by name (their decoration taken off on 32-bit).
    kernel = {"CreateFileA": 28, "WriteFile": 20, "CloseHandle": 4}
    (tmp_path / "kernel32.def").write_text("LIBRARY kernel32.dll\nEXPORTS\n" + "".join(
        f"  {name}{'@%d' % size if width == 'x86' else ''}\n" for name, size in kernel.items()))
    run(["llvm-dlltool", "-m", machine, "-k", "-d", "kernel32.def", "-l", "kernel32.lib"],
        cwd=tmp_path)
    compile_ = ["clang", "--driver-mode=cl", f"--target={target}", "/nologo", "/c", "/O2", "/GS-", "/W4", "/WX",
                f"-I{os.path.join(TOP, 'include')}",
                f"-I{os.path.join(SOURCE, 'programs', 'sample')}"]
    sample = os.path.join(SOURCE, "programs", "sample", "sample_drawing.c")
    run(compile_ + ["--", os.path.join(HERE, "msvc_caller.c"), "every_procedure.c", sample],
        cwd=tmp_path)
    run(compile_ + ["/FItwins.h", "-DSampleDrawingTables=SinkDrawingTables",
                    "-DSampleDrawingEntities=SinkDrawingEntities", "/Fosink_drawing.obj", "--",
                    sample], cwd=tmp_path)
    run(["lld-link", "/nologo", "/nodefaultlib", "/entry:Entry", "/subsystem:console",
         *(["/safeseh"] if width == "x86" else []), "/out:caller.exe", "msvc_caller.obj",
         "every_procedure.obj", "sample_drawing.obj", "sink_drawing.obj",
         os.path.join(TOP, width, "VORMALIN.lib"), "kernel32.lib"], cwd=tmp_path)
    if not WINE:
        pytest.skip("linked; no wine loaders given, so the caller is not run")
    shutil.copy(os.path.join(TOP, width, "VORMALIN.dll"), tmp_path)
    environment = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
    result = subprocess.run([WINE[loader], "caller.exe"], cwd=tmp_path, env=environment,
                            capture_output=True, timeout=300)
    assert result.returncode == 0, f"the caller ended with {result.returncode}"
    with open(EXPECTED, "rb") as expected:
        wanted = expected.read()
    for drawing in ("ZORBAN1.DXF", "SINK.DXF"):
        assert (tmp_path / drawing).read_bytes() == wanted, f"{drawing} is not ZORBAN1's"
