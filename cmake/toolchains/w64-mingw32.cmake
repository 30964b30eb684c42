# Windows with MinGW-w64, for the triplet that the including toolchain file sets in
# VORMALIN_MINGW_TRIPLET: the compilers with POSIX threads, which GoogleTest needs, and the
# tests under wine. The C and C++ runtimes are linked statically, so VORMALIN.DLL and the
# programs need no DLL of the compiler beside them.
if(NOT VORMALIN_MINGW_TRIPLET)
  message(FATAL_ERROR "w64-mingw32.cmake is the part that the Windows toolchain files share: "
    "name x86_64-w64-mingw32.cmake (64-bit) or i686-w64-mingw32.cmake (32-bit) instead")
endif()
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${VORMALIN_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VORMALIN_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${VORMALIN_MINGW_TRIPLET}-windres)
set(CMAKE_DLLTOOL ${VORMALIN_MINGW_TRIPLET}-dlltool)
set(CMAKE_OBJDUMP ${VORMALIN_MINGW_TRIPLET}-objdump)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")

# Debian's wine keeps its loaders and its server out of the PATH. wine64 runs 64-bit programs
# and wine 32-bit ones, both in one 64-bit prefix with one server: scripts/test-cross makes the
# prefix with VORMALIN_WINE64 and starts VORMALIN_WINESERVER, as found here. The emulator
# unsets DISPLAY, so that no window of wine waits for a click, for a ctest by hand as well.
# Without wine the library and the programs build and install all the same; only the tests,
# which run them, need it (tests/CMakeLists.txt says so).
find_program(VORMALIN_WINE64 NAMES wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH
             NO_CMAKE_FIND_ROOT_PATH)
find_program(VORMALIN_WINESERVER NAMES wineserver64 PATHS /usr/lib/wine NO_DEFAULT_PATH
             NO_CMAKE_FIND_ROOT_PATH)
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "X86")
  find_program(VORMALIN_WINE32 NAMES wine PATHS /usr/lib/wine NO_DEFAULT_PATH
               NO_CMAKE_FIND_ROOT_PATH)
  set(vormalin_wine ${VORMALIN_WINE32})
else()
  set(vormalin_wine ${VORMALIN_WINE64})
endif()
if(vormalin_wine)
  set(CMAKE_CROSSCOMPILING_EMULATOR env;-u;DISPLAY;${vormalin_wine})
endif()

# Programs and tests start only where they find VORMALIN.DLL: all of them go into one folder.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

set(CMAKE_FIND_ROOT_PATH /usr/${VORMALIN_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
