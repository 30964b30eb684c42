"""The package's version: the library's, from the project() call of the CMakeLists.txt that
builds it. setup.py reads it from there at build time and writes it into the built package's
copy of this file (BUILT), so that an installed package never looks outside itself; the
package in the repository's python/ folder reads the repository's."""

import re
from pathlib import Path
from typing import Optional

PROJECT = re.compile(r"project\(\s*vormalin\s+VERSION\s+([0-9.]+)")

#: The version of a built package; None in the repository, which holds the version itself.
BUILT: Optional[str] = None
_BUILT = re.compile(r"^BUILT: Optional\[str\] = None$", re.M)


def from_cmake_lists(path: Path) -> str:
    """"1.0.0" from a CMakeLists.txt holding `project(vormalin VERSION 1.0.0 ...)`."""
    match = PROJECT.search(path.read_text(encoding="utf-8"))
    if not match:
        raise RuntimeError(f"{path}: no project(vormalin VERSION ...)")
    return match.group(1)


def stamp(copy: Path, version: str) -> None:
    """Writes `version` as BUILT into `copy`, a built package's copy of this file."""
    text, found = _BUILT.subn(f"BUILT: Optional[str] = {version!r}",
                              copy.read_text(encoding="utf-8"))
    if found != 1:
        raise RuntimeError(f"{copy}: not a copy of vormalin/_version.py")
    copy.write_text(text, encoding="utf-8")


def installed_or_source() -> str:
    """The version the build wrote into the package, or, for the package in the repository's
    python/ folder, the repository's."""
    if BUILT is not None:
        return BUILT
    return from_cmake_lists(Path(__file__).resolve().parents[2] / "CMakeLists.txt")
