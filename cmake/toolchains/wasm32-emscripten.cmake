# WebAssembly (wasm32) with Debian's emscripten. The library is built twice over: as the static
# library that the programs and the tests link, and as vormalin.wasm, a module of its own that
# exports the C functions and needs no JavaScript runtime (library/CMakeLists.txt). The
# programs keep emscripten's runtime with the host's files (NODERAWFS) and run under node.

# node 20 loads emscripten 3.1.6's output only without its own fetch (the runtime would take
# the fetch for a browser's and fail to fetch a file path): so the tests run, and so must a
# user run an installed program (node --no-experimental-fetch bin/ZORBAN1.js).
set(CMAKE_CROSSCOMPILING_EMULATOR node;--no-experimental-fetch)

set(EMSCRIPTEN_ROOT_PATH /usr/share/emscripten)
include(${EMSCRIPTEN_ROOT_PATH}/cmake/Modules/Platform/Emscripten.cmake)

# memcpy and memset as the engine's own memory.copy and memory.fill (bulk memory, which every
# engine of the last years has), not as loops of the C library.
set(CMAKE_C_FLAGS_INIT -mbulk-memory)
set(CMAKE_CXX_FLAGS_INIT -mbulk-memory)

# The programs and the tests read and write the host's files, as natively, and end with the
# exit status they give.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-mbulk-memory -sNODERAWFS=1 -sEXIT_RUNTIME=1")

# emcc's JavaScript passes on a link (those of a Release build) load Debian's acorn, which
# Debian's node finds only by NODE_PATH: every link is started with it, here and in a project
# that uses this file to build against the installed library.
set(CMAKE_C_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
