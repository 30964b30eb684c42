// The sink of drawings that a JavaScript host opens on vormalin.wasm (the npm package in js/):
// each block of the drawing goes to a function that the module imports from the host, with
// the number by which the host knows the drawing. The blocks are large (the host chooses
// their size, 64 KiB in the package): a call into JavaScript costs as much as writing a LINE.
// Built into the module only.
#include <cstdint>

#include "vormalin.h"

// Takes `size` bytes at `data` for the host's drawing `number`; 0 when it took them all.
extern "C" [[clang::import_module("vormalin"), clang::import_name("write")]] int32_t
vormalin_host_write(int32_t number, const char* data, int32_t size);

namespace {

int32_t VORMALIN_CALL Take(void* context, const char* data, int32_t size) {
  return vormalin_host_write(static_cast<int32_t>(reinterpret_cast<intptr_t>(context)), data,
                             size);
}

}  // namespace

// DXFOPENSINK_R with the host's sink, for the host's drawing `number`, in blocks of
// `block_size` bytes: the drawing's handle goes to *drawing (null, and the result 8, without
// the memory). Returns the open's result, or the block size's.
extern "C" VORMALIN_API int32_t vormalin_open_host(int32_t number, int32_t block_size,
                                                   DXFDRAWING** drawing) {
  const int32_t result =
      DXFOPENSINK_R(Take, reinterpret_cast<void*>(static_cast<intptr_t>(number)), drawing);
  return result != 0 ? result : DXFSETBLOCKSIZE_R(*drawing, block_size);
}
