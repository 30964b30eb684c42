#!/usr/bin/env bash
# The Python package as a user installs it: a fresh virtual environment, pip offline with
# Debian's setuptools (no index, no build isolation), the package's own build of the library;
# then the package's tests run with the installed package alone (no VORMALIN_LIBRARY, no
# PYTHONPATH), from a folder outside the source tree.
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
"${PYTHON:-/usr/bin/python3}" -m venv --system-site-packages "$work/venv"
python="$work/venv/bin/python"
VORMALIN_SOURCE_DIR="$source" "$python" -m pip install --quiet --no-index --no-build-isolation \
  --no-cache-dir "$work/package" >"$work/pip.log" 2>&1 || { cat "$work/pip.log"; fail "pip install failed"; }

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
