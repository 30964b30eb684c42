"""Builds the Python package vormalin: the wrapper module and, inside it, the shared library
built by cmake from the sources of the repository that holds this folder (or of the source
tree that VORMALIN_SOURCE_DIR names; in a source distribution, the tree it carries in
source/). CMAKE names the cmake program (default: cmake on PATH).
"""

import os
import runpy
import shutil
import subprocess
from pathlib import Path

from setuptools import setup
from setuptools.command.build_py import build_py
from setuptools.dist import Distribution

HERE = Path(__file__).resolve().parent
SOURCE = Path(os.environ.get("VORMALIN_SOURCE_DIR") or
              (HERE / "source" if (HERE / "source").is_dir() else HERE.parent)).resolve()


def project_version():
    """The version of the library, read from its CMakeLists.txt by the package's own reader
    (loaded alone: the package itself needs the library that this build makes)."""
    reader = runpy.run_path(str(HERE / "vormalin" / "_version.py"))
    return reader["from_cmake_lists"](SOURCE / "CMakeLists.txt")


class BuildWithLibrary(build_py):
    """The module, then the library: configured, built and installed (its run-time part only)
    into a staging folder by cmake, and its one real file copied into the package."""

    def run(self):
        super().run()
        cmake = os.environ.get("CMAKE") or shutil.which("cmake")
        if not cmake:
            raise RuntimeError("cmake is needed to build the library (Debian: apt-get install cmake)")
        work = Path(self.get_finalized_command("build").build_temp).resolve() / "vormalin"
        stage = work / "stage"
        shutil.rmtree(stage, ignore_errors=True)
        subprocess.run([cmake, "-S", str(SOURCE), "-B", str(work / "build"),
                        "-DCMAKE_BUILD_TYPE=Release", "-DVORMALIN_BUILD_TESTS=OFF",
                        "-DVORMALIN_BUILD_PROGRAMS=OFF", "-DVORMALIN_INSTALL=ON"], check=True)
        subprocess.run([cmake, "--build", str(work / "build"), "--target", "vormalin",
                        "--parallel"], check=True)
        subprocess.run([cmake, "--install", str(work / "build"), "--prefix", str(stage),
                        "--component", "Runtime"], check=True)
        # libvormalin.so.1.0.0 with its SONAME link, or VORMALIN.DLL: the file that is no link.
        files = [f for f in stage.rglob("*") if f.is_file() and not f.is_symlink()
                 and (f.name.startswith("libvormalin.so") or f.name.upper() == "VORMALIN.DLL")]
        if len(files) != 1:
            raise RuntimeError(f"expected one library file in {stage}, found {files}")
        target = Path(self.build_lib) / "vormalin"
        target.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(files[0], target / files[0].name)


class BinaryDistribution(Distribution):
    """The package holds a compiled library, so its wheel is made for one platform."""

    def has_ext_modules(self):
        return True


setup(
    name="vormalin",
    version=project_version(),
    description="Writes drawings in the ASCII DXF format, one call at a time",
    long_description=(HERE / "README.md").read_text(encoding="utf-8"),
    long_description_content_type="text/markdown",
    license="MIT",
    classifiers=["License :: OSI Approved :: MIT License"],
    packages=["vormalin"],
    package_data={"vormalin": ["py.typed"]},
    python_requires=">=3.9",
    cmdclass={"build_py": BuildWithLibrary},
    distclass=BinaryDistribution,
    zip_safe=False,
)
