"""The package's version: the library's, from the project() call of the CMakeLists.txt that
builds it. Read here both by setup.py, at build time, and by the package in a source tree, so
that the version lives in one place."""

import re
from pathlib import Path

PROJECT = re.compile(r"project\(\s*vormalin\s+VERSION\s+([0-9.]+)")


def from_cmake_lists(path: Path) -> str:
    """"1.0.0" from a CMakeLists.txt holding `project(vormalin VERSION 1.0.0 ...)`."""
    match = PROJECT.search(path.read_text(encoding="utf-8"))
    if not match:
        raise RuntimeError(f"{path}: no project(vormalin VERSION ...)")
    return match.group(1)


def installed_or_source() -> str:
    """The version pip recorded for the installed package, or, for the package in the
    repository's python/ folder, the repository's."""
    source = Path(__file__).resolve().parents[2] / "CMakeLists.txt"
    if source.is_file():
        return from_cmake_lists(source)
    from importlib.metadata import version
    return version("vormalin")
