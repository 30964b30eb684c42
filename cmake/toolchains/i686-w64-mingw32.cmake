# 32-bit x86 Windows with MinGW-w64 (the compilers with POSIX threads, which GoogleTest needs);
# the tests run under wine's 32-bit loader. The C and C++ runtimes are linked statically, so
# VORMALIN.DLL and the programs need no DLL of the compiler beside them. The arithmetic uses
# SSE2 doubles, not the x87 unit: a Double argument then never passes through an x87 register,
# where a signalling NaN would trap under a caller's control word and a denormal would leave
# its flag in the caller's status word.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR X86)

set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)
set(CMAKE_DLLTOOL i686-w64-mingw32-dlltool)
set(CMAKE_OBJDUMP i686-w64-mingw32-objdump)
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
# Debian's wine keeps its loaders out of the PATH; this one runs 32-bit programs, in the same
# prefix and with the same server as the 64-bit target. DISPLAY is unset so that no window of
# wine waits for a click.
find_program(VORMALIN_WINE32 NAMES wine PATHS /usr/lib/wine NO_DEFAULT_PATH
             NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR env;-u;DISPLAY;${VORMALIN_WINE32})

# Programs and tests start only where they find VORMALIN.DLL: all of them go into one folder.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
