#!/usr/bin/env bash
# Outside callers of the library, each a project of its own, built and run as a user would.
#
#   consumers.sh install BUILD PREFIX [ZORBAN1]
#                                             cmake --install of the build tree BUILD into PREFIX;
#                                             checks the installed files (the manual pages and,
#                                             with ZORBAN1, the programs under both names among
#                                             them), the SONAME and that man finds the library's
#                                             page under every procedure's name, and with
#                                             ZORBAN1 runs the installed ZORBAN1
#   consumers.sh find_package PREFIX WORK     find_package(vormalin) from PREFIX
#   consumers.sh pkg_config PREFIX WORK       cc with the flags of pkg-config vormalin
#   consumers.sh add_subdirectory SOURCE WORK add_subdirectory of the source tree SOURCE
#   consumers.sh fetch_content TARBALL SHA256 WORK
#                                             FetchContent of the source tarball TARBALL
#   consumers.sh readme PREFIX WORK README    the first C program of README, built as it says
#
# Each consumer but the last is configured without a warning and writes a drawing with
# consumer.c, which compares it with the expected bytes; the README's program is run and its drawing read back with ezdxf.
# CC names the C compiler, CMAKE the cmake program, PYTHON the Python that has ezdxf.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cmake="${CMAKE:-cmake}"
cc="${CC:-cc}"
python="${PYTHON:-/usr/bin/python3}"
mode="$1"

fail() { echo "$*" >&2; exit 1; }

configure_build_run() {
  local source="$1" work="$2"
  shift 2
  rm -rf "$work" && mkdir -p "$work"
  "$cmake" -S "$source" -B "$work/build" -DCMAKE_C_COMPILER="$cc" -DCMAKE_BUILD_TYPE=Release \
    "$@" >"$work/log" 2>&1 || { cat "$work/log"; fail "configuring $source failed"; }
  ! grep -q "^CMake Warning" "$work/log" || { cat "$work/log"; fail "configuring $source warns"; }
  "$cmake" --build "$work/build" >>"$work/log" 2>&1 || { cat "$work/log"; fail "building failed"; }
  (cd "$work" && ./build/consumer DRAWING.DXF)
}

case "$mode" in
  install)
    build="$2" prefix="$3" programs="${4:-}"
    rm -rf "$prefix"
    "$cmake" --install "$build" --prefix "$prefix" >/dev/null
    lib="$(ls -d "$prefix"/lib*/ | head -n 1)"
    files=(include/vormalin.h "${lib#"$prefix/"}libvormalin.so"
           "${lib#"$prefix/"}cmake/vormalin/vormalinConfig.cmake"
           "${lib#"$prefix/"}cmake/vormalin/vormalinConfigVersion.cmake"
           "${lib#"$prefix/"}cmake/vormalin/vormalinTargets.cmake"
           "${lib#"$prefix/"}pkgconfig/vormalin.pc" share/man/man3/vormalin.3)
    programs_files=(share/man/man1/zorban1.1 share/man/man1/ZORBAN1.1 share/man/man1/zorban2.1
                    share/man/man1/ZORBAN2.1 bin/ZORBAN1 bin/zorban1 bin/ZORBAN2 bin/zorban2)
    case "$programs" in
      "")
        for file in "${programs_files[@]}"; do
          [ ! -e "$prefix/$file" ] || fail "installed from a build without the programs: $file"
        done
        ;;
      ZORBAN1) files+=("${programs_files[@]}") ;;
      *) fail "unknown program: $programs" ;;
    esac
    for file in "${files[@]}"; do
      [ -e "$prefix/$file" ] || fail "not installed: $file"
    done
    # The real file carries the full version, the SONAME the major one, and the names link.
    real="$(readlink -f "$lib/libvormalin.so")"
    [[ "$real" =~ libvormalin\.so\.[0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "libvormalin.so -> $real"
    soname="$(objdump -p "$real" | awk '$1 == "SONAME" { print $2 }')"
    [[ "$soname" =~ ^libvormalin\.so\.[0-9]+$ ]] || fail "SONAME: '$soname'"
    [ -e "$lib/$soname" ] || fail "no $soname beside $real"
    echo "installed $(basename "$real") with SONAME $soname"
    # man finds the library's page under every procedure of the header in the prefix's manual
    # folder, as MANPATH names it.
    for name in $("$python" "$here/../../scripts/lib/header.py"); do
      page="$(MANPATH="$prefix/share/man" man -w "$name" 2>/dev/null)" ||
        fail "man $name finds no page in $prefix/share/man"
      [ "$(readlink -f "$page")" = "$(readlink -f "$prefix/share/man/man3/vormalin.3")" ] ||
        fail "man $name opens $page"
    done
    echo "man finds vormalin(3) under every procedure's name"
    if [ "$programs" = ZORBAN1 ]; then
      # The installed sample program finds the installed library beside its own folder.
      run="$prefix/run" && mkdir -p "$run"
      (cd "$run" && "$prefix/bin/ZORBAN1" >/dev/null) || fail "the installed ZORBAN1 did not run"
      tail -c 19 "$run/ZORBAN1.DXF" | cmp -s - <(printf '0\r\nENDSEC\r\n0\r\nEOF\r\n') ||
        fail "the installed ZORBAN1 wrote no complete drawing"
      echo "the installed ZORBAN1 runs"
    fi
    ;;
  find_package)
    configure_build_run "$here/find_package" "$3" -DCMAKE_PREFIX_PATH="$2"
    ;;
  pkg_config)
    prefix="$2" work="$3"
    rm -rf "$work" && mkdir -p "$work"
    export PKG_CONFIG_PATH="$(ls -d "$prefix"/lib*/pkgconfig | head -n 1)"
    cflags="$(pkg-config --cflags vormalin)" libs="$(pkg-config --libs vormalin)"
    libdir="$(pkg-config --variable=libdir vormalin)"
    # The library is found at run time through the run path that the program records.
    # shellcheck disable=SC2086
    "$cc" -std=c11 -Wall -Wextra -Werror $cflags "$here/consumer.c" -o "$work/consumer" \
      $libs -Wl,-rpath,"$libdir"
    (cd "$work" && ./consumer DRAWING.DXF)
    ;;
  add_subdirectory)
    configure_build_run "$here/add_subdirectory" "$3" -DVORMALIN_SOURCE_DIR="$2"
    ;;
  fetch_content)
    configure_build_run "$here/fetch_content" "$4" -DVORMALIN_TARBALL="$2" \
      -DVORMALIN_TARBALL_SHA256="$3"
    ;;
  readme)
    prefix="$2" work="$3" readme="$4"
    rm -rf "$work" && mkdir -p "$work"
    awk '/^```c$/ { inside = 1; next } inside && /^```$/ { exit } inside' "$readme" \
      >"$work/house.c"
    [ -s "$work/house.c" ] || fail "no C program in $readme"
    export PKG_CONFIG_PATH="$(ls -d "$prefix"/lib*/pkgconfig | head -n 1)"
    # shellcheck disable=SC2046
    (cd "$work" && "$cc" -Wall -Wextra -Werror house.c $(pkg-config --cflags --libs vormalin) \
       -Wl,-rpath,"$(pkg-config --variable=libdir vormalin)" -o house && ./house)
    "$python" -B "$here/../support/script_test.py" "$here/read_house.py" -- "$work/HOUSE.DXF"
    ;;
  *)
    fail "unknown mode: $mode"
    ;;
esac
