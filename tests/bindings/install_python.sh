#!/usr/bin/env bash
# The Python package as a user installs it: its wheel built offline with Debian's setuptools
# (no index, no build isolation) and the package's own build of the library and of its compiled
# module; the wheel's tag (cp311-abi3-manylinux_X_Y_ARCH, X.Y the newest glibc symbol version
# that the library or the compiled module needs, read here with objdump), the tags that pip of
# each CPython 3 from 3.11 to 3.14 accepts (and those of 3.10, which must not take it), its
# metadata, and an install with --target into a folder whose parent holds another project's
# CMakeLists.txt; then the wheel installed into a fresh virtual environment, where the
# package's tests run with the installed package alone (no VORMALIN_LIBRARY, no PYTHONPATH),
# from a folder outside the source tree; and into one of each other CPython 3 on PATH
# (python3.10 ... python3.13) or named in OTHER_PYTHONS, where it draws what it draws here
# (3.11 on) or is refused (before 3.11).
#
#   install_python.sh SOURCE WORK
# SOURCE: the repository; WORK: a scratch folder (emptied). The package folder is copied into
# WORK first, so that its build leaves nothing in the source tree. CMAKE names cmake, PYTHON
# the Python of the virtual environment; EVERY_PROCEDURE the C program whose bytes the
# package's must equal.
set -euo pipefail
source="$(cd "$1" && pwd)" work="$2"
fail() { echo "$*" >&2; exit 1; }

rm -rf "$work" && mkdir -p "$work"
cp -r "$source/python" "$work/package"
rm -rf "$work/package/build" "$work/package"/*.egg-info
base="${PYTHON:-/usr/bin/python3}"
VORMALIN_SOURCE_DIR="$source" "$base" -m pip wheel --quiet --no-deps --no-index \
  --no-build-isolation --no-cache-dir -w "$work/wheel" "$work/package" >"$work/pip.log" 2>&1 ||
  { cat "$work/pip.log"; fail "pip wheel failed"; }
wheel="$(ls "$work"/wheel/*.whl)"
version="$(sed -n 's/^project(vormalin VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")"

# The tag, from the library and the compiled module inside the wheel.
mkdir "$work/unpacked" && (cd "$work/unpacked" && "$base" -m zipfile -e "$wheel" .)
library="$(ls "$work"/unpacked/vormalin/libvormalin.so.*)"
compiled="$(ls "$work"/unpacked/vormalin/_vormalin.abi3.so)" || fail "no compiled module on the stable ABI"
glibc="$(objdump -T "$library" "$compiled" | grep -o 'GLIBC_[0-9.]*' | sort -uV | tail -1)"
level="$(echo "${glibc#GLIBC_}" | awk -F. '{ print $1 "_" $2 }')"
expected="vormalin-$version-cp311-abi3-manylinux_${level}_$(uname -m).whl"
[ "$(basename "$wheel")" = "$expected" ] || fail "the wheel is $(basename "$wheel"), not $expected"
# The tags that pip of each CPython takes on this platform (packaging's, as pip computes them).
"$base" - "$(basename "$wheel")" <<'PYTHON'
import sys
from packaging import tags
from packaging.utils import parse_wheel_filename
_, _, _, wheel_tags = parse_wheel_filename(sys.argv[1])
platforms = list(tags.platform_tags())
for minor in range(10, 15):
    accepted = set(tags.cpython_tags((3, minor), abis=[f"cp3{minor}"], platforms=platforms))
    if bool(wheel_tags & accepted) != (minor >= 11):
        sys.exit(f"CPython 3.{minor} would {'refuse' if minor >= 11 else 'take'} {sys.argv[1]}")
PYTHON

# The metadata: Requires-Python, and a classifier for each CPython 3 from it on.
"$base" - "$work/unpacked/vormalin-$version.dist-info/METADATA" <<'PYTHON'
import re, sys
metadata = open(sys.argv[1], encoding="utf-8").read()
oldest = re.search(r"^Requires-Python: >=3\.(\d+)$", metadata, re.M)
python = r"^Classifier: Programming Language :: Python :: 3\.(\d+)$"
minors = sorted(int(minor) for minor in re.findall(python, metadata, re.M))
required = {"Programming Language :: Python :: 3 :: Only", "Operating System :: POSIX :: Linux",
            "Typing :: Typed", "License :: OSI Approved :: MIT License"}
missing = sorted(c for c in required if f"Classifier: {c}\n" not in metadata)
topics = re.findall(r"^Classifier: Topic :: ", metadata, re.M)
if (not oldest or minors != list(range(int(oldest.group(1)), minors[-1] + 1)) or missing
        or not topics):
    sys.exit(f"metadata: Requires-Python {oldest and oldest.group(0)}, Python classifiers "
             f"3.{minors}, missing {missing}, {len(topics)} topics")
PYTHON

# --target under a folder whose parent holds another project's CMakeLists.txt: the package's
# version is its own.
mkdir -p "$work/other/target"
echo 'project(vormalin VERSION 0.0.7)' >"$work/other/CMakeLists.txt"
"$base" -m pip install --quiet --no-index --no-deps --target "$work/other/target" "$wheel" \
  >"$work/pip.log" 2>&1 || { cat "$work/pip.log"; fail "pip install --target failed"; }
found="$(cd "$work" &&
  PYTHONPATH="$work/other/target" "$base" -c 'import vormalin; print(vormalin.__version__)')"
[ "$found" = "$version" ] || fail "installed with --target, the package says $found, not $version"

# The drawing that each other CPython must write alike.
draw='import io, sys, vormalin
sink = io.BytesIO()
with vormalin.Drawing(sink, decimals=3) as d:
    d.begin((0, 0, 10, 10), {"L": 7})
    d.add_text10(1, 2, 0, 0.5, 30, "Zoë", "L")
sys.stdout.buffer.write(sink.getvalue())'
"$base" -m venv --system-site-packages "$work/venv"
python="$work/venv/bin/python"
"$python" -m pip install --quiet --no-index --no-deps "$wheel" >"$work/pip.log" 2>&1 ||
  { cat "$work/pip.log"; fail "pip install of the wheel failed"; }
(cd "$work" && env -u VORMALIN_LIBRARY -u PYTHONPATH "$python" -c "$draw") >"$work/drawing.dxf"
others=0
own="$("$python" -c 'import sys; print("%d.%d" % sys.version_info[:2])')"
declare -A seen=(["$own"]=1)
refused=0
for other in ${OTHER_PYTHONS:-} python3.10 python3.11 python3.12 python3.13; do
  minor="$("$other" -c 'import sys; print("%d.%d" % sys.version_info[:2])' 2>/dev/null)" || continue
  [ -z "${seen[$minor]:-}" ] || continue
  seen[$minor]=1
  "$other" -m venv "$work/venv$minor" >/dev/null 2>&1 || continue  # no venv module
  if [ "${minor#3.}" -lt 11 ]; then  # before the stable ABI that the package keeps to
    ! "$work/venv$minor/bin/python" -m pip install --quiet --no-index --no-deps "$wheel" \
      >"$work/pip.log" 2>&1 || fail "Python $minor installed the wheel"
    refused=$((refused + 1))
    continue
  fi
  "$work/venv$minor/bin/python" -m pip install --quiet --no-index --no-deps "$wheel" \
    >"$work/pip.log" 2>&1 || { cat "$work/pip.log"; fail "the wheel fails to install on $minor"; }
  (cd "$work" && env -u VORMALIN_LIBRARY -u PYTHONPATH "$work/venv$minor/bin/python" -c "$draw") |
    cmp - "$work/drawing.dxf" || fail "Python $minor draws other bytes"
  others=$((others + 1))
done
echo "$(basename "$wheel"): installed on Python $own and on $others other CPython 3," \
  "refused by $refused older one"

unset VORMALIN_LIBRARY PYTHONPATH
cd "$work"
package="$("$python" -c 'import os, vormalin; print(os.path.dirname(vormalin.__file__))')"
[[ "$package" == "$work/venv/"* ]] || fail "vormalin was imported from $package, not the venv"
[ -e "$package/py.typed" ] || fail "py.typed was not installed"
library="$(ls "$package"/libvormalin.so.* 2>/dev/null)" || fail "no library in $package"
soname="$(objdump -p "$library" | awk '$1 == "SONAME" { print $2 }')"
[[ "$soname" =~ ^libvormalin\.so\.[0-9]+$ ]] || fail "the bundled library's SONAME: '$soname'"
echo "installed $package with $(basename "$library")"
PYTHONDONTWRITEBYTECODE=1 "$python" "$source/tests/support/script_test.py" \
  "$source/tests/bindings/test_python.py" "$source/tests/bindings/test_declarations.py"
