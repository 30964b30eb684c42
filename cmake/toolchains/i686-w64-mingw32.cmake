# 32-bit x86 Windows with MinGW-w64; the tests run under wine's 32-bit loader. The arithmetic
# uses SSE2 doubles, not the x87 unit: a Double argument then never passes through an x87
# register, where a signalling NaN would trap under a caller's control word and a denormal
# would leave its flag in the caller's status word.
set(CMAKE_SYSTEM_PROCESSOR X86)
set(VORMALIN_MINGW_TRIPLET i686-w64-mingw32)
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
include(${CMAKE_CURRENT_LIST_DIR}/w64-mingw32.cmake)
