# x86-64 Windows with MinGW-w64; the tests run under wine64.
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(VORMALIN_MINGW_TRIPLET x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/w64-mingw32.cmake)
