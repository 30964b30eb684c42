"""Builds the Python package vormalin: the package's modules, its compiled module
(vormalin/_vormalin.c, on CPython's stable ABI from 3.11) and, beside them, the shared library
built by cmake from the sources of the repository that holds this folder (or of the source
tree that VORMALIN_SOURCE_DIR names; in a source distribution, the tree it carries in
source/). CMAKE names the cmake program (default: cmake on PATH).

The compiled module keeps to the stable ABI of CPython 3.11 (the fast calls and the buffer
protocol are both in it from then on) and loads the library by its path, so one wheel per
platform serves every CPython 3 from 3.11: its tag is cp311-abi3-PLATFORM, where on Linux
PLATFORM is the manylinux level of the glibc symbol versions that the library and the compiled
module need (objdump -p reads them).
"""

import os
import re
import runpy
import shutil
import subprocess
import warnings
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_py import build_py
from setuptools.dist import Distribution

try:
    from setuptools.command.bdist_wheel import bdist_wheel
except ImportError:  # setuptools before 70.1: the wheel package's
    from wheel.bdist_wheel import bdist_wheel

HERE = Path(__file__).resolve().parent
SOURCE = Path(os.environ.get("VORMALIN_SOURCE_DIR") or
              (HERE / "source" if (HERE / "source").is_dir() else HERE.parent)).resolve()
# The package's own reader of the version (loaded alone: the package itself needs the library
# that this build makes).
VERSION = runpy.run_path(str(HERE / "vormalin" / "_version.py"))
# The Python versions the package is tested with; the oldest is its Requires-Python and the
# version of the stable ABI that the compiled module keeps to (Py_LIMITED_API in its source).
PYTHONS = ["3.11", "3.12", "3.13"]
ABI3 = "cp" + PYTHONS[0].replace(".", "")
# The libraries a manylinux wheel may take from the system, and the newest C++ runtime symbol
# versions at each manylinux level: those of the oldest distribution of that glibc (2_17: the
# GCC 4.8 runtime; 2_28: GCC 8; 2_34: GCC 11).
MANYLINUX_LIBRARIES = {"libc.so.6", "libm.so.6", "libstdc++.so.6", "libgcc_s.so.1",
                       "libpthread.so.0", "libdl.so.2", "librt.so.1"}
MANYLINUX_RUNTIMES = [
    ((2, 17), {"GLIBCXX": (3, 4, 19), "CXXABI": (1, 3, 7), "GCC": (4, 8, 0)}),
    ((2, 28), {"GLIBCXX": (3, 4, 25), "CXXABI": (1, 3, 11), "GCC": (7, 0, 0)}),
    ((2, 34), {"GLIBCXX": (3, 4, 29), "CXXABI": (1, 3, 13), "GCC": (7, 0, 0)}),
]


def manylinux_platform(library, platform):
    """The manylinux tag of linux_ARCH `platform` for what the library needs: the newer of
    its glibc symbol versions and the level whose C++ runtime has its C++ symbol versions; or
    `platform` itself when it needs more than a manylinux wheel may (or objdump is missing)."""
    objdump = shutil.which("objdump")
    if not objdump:
        warnings.warn("objdump (binutils) was not found: the wheel keeps the tag " + platform)
        return platform
    dump = subprocess.run([objdump, "-p", str(library)], check=True, capture_output=True,
                          text=True).stdout
    needed = set(re.findall(r"^\s*NEEDED\s+(\S+)", dump, re.M))
    versions = [(name, tuple(int(part) for part in number.split(".")))
                for name, number in re.findall(r"\b(GLIBC|GLIBCXX|CXXABI|GCC)_([0-9.]+)\b",
                                               dump)]
    runtime = [(name, number) for name, number in versions if name != "GLIBC"]
    levels = [level for level, newest in MANYLINUX_RUNTIMES
              if all(number <= newest[name] for name, number in runtime)]
    if not needed <= MANYLINUX_LIBRARIES or not levels:
        return platform
    glibc = max([levels[0]] + [number[:2] for name, number in versions if name == "GLIBC"])
    return f"manylinux_{glibc[0]}_{glibc[1]}_{platform[len('linux_'):]}"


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
        VERSION["stamp"](target / "_version.py", self.distribution.get_version())


class Wheel(bdist_wheel):
    """One wheel per platform for every CPython 3 from the first of PYTHONS on:
    cp311-abi3-PLATFORM, on Linux the manylinux level that the library and the compiled
    module both fit."""

    def get_tag(self):
        platform = super().get_tag()[2]
        if platform.startswith("linux_"):
            build_lib = Path(self.get_finalized_command("build_py").build_lib) / "vormalin"
            extensions = Path(self.get_finalized_command("build_ext").build_lib) / "vormalin"
            levels = [manylinux_platform(file, platform)
                      for file in [next(build_lib.glob("libvormalin.so.*")),
                                   next(extensions.glob("_vormalin*.so"))]]
            if all(level.startswith("manylinux_") for level in levels):
                platform = max(levels, key=lambda level: [int(part) for part in
                                                          level.split("_")[1:3]])
            else:
                platform = next(level for level in levels if not level.startswith("manylinux_"))
        return ABI3, "abi3", platform


class BinaryDistribution(Distribution):
    """The package holds a compiled library, so its wheel is made for one platform."""

    def has_ext_modules(self):
        return True


# The compiled calls: they include the library's header and find its procedures by name.
CALLS = Extension("vormalin._vormalin", sources=["vormalin/_vormalin.c"],
                  include_dirs=[str(SOURCE / "library" / "include")], py_limited_api=True)

setup(
    name="vormalin",
    version=VERSION["from_cmake_lists"](SOURCE / "CMakeLists.txt"),
    description="Writes drawings in the ASCII DXF format, one call at a time",
    long_description=(HERE / "README.md").read_text(encoding="utf-8"),
    long_description_content_type="text/markdown",
    license="MIT",
    classifiers=[
        "Development Status :: 5 - Production/Stable",
        "Intended Audience :: Developers",
        "Intended Audience :: Manufacturing",
        "License :: OSI Approved :: MIT License",
        "Operating System :: POSIX :: Linux",
        "Operating System :: Microsoft :: Windows",
        "Programming Language :: Python :: 3",
        "Programming Language :: Python :: 3 :: Only",
        *(f"Programming Language :: Python :: {version}" for version in PYTHONS),
        "Programming Language :: Python :: Implementation :: CPython",
        "Topic :: Multimedia :: Graphics",
        "Topic :: Scientific/Engineering",
        "Typing :: Typed",
    ],
    packages=["vormalin"],
    package_data={"vormalin": ["py.typed", "_vormalin.pyi"]},
    ext_modules=[CALLS],
    python_requires=">=" + PYTHONS[0],
    cmdclass={"build_py": BuildWithLibrary, "bdist_wheel": Wheel},
    distclass=BinaryDistribution,
    zip_safe=False,
)
