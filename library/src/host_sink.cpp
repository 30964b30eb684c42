// The sink of drawings that a JavaScript host opens on vormalin.wasm (the npm package in js/):
// the bytes go to a function that the module imports from the host, with the number by which
// the host knows the drawing. Built into the module only.
#include <cstdint>

#include "vormalin.h"

// Takes `size` bytes at `data` for the host's drawing `number`; 0 when it took them all.
extern "C" [[clang::import_module("vormalin"), clang::import_name("write")]] int32_t
vormalin_host_write(int32_t number, const char* data, int32_t size);

namespace {

int32_t VORMALIN_CALL HostSink(void* context, const char* data, int32_t size) {
  return vormalin_host_write(static_cast<int32_t>(reinterpret_cast<intptr_t>(context)), data,
                             size);
}

}  // namespace

// DXFOPENSINK_R with the host's sink, for the host's drawing `number`.
extern "C" VORMALIN_API int32_t vormalin_open_host(int32_t number, DXFDRAWING** drawing) {
  return DXFOPENSINK_R(HostSink, reinterpret_cast<void*>(static_cast<intptr_t>(number)),
                       drawing);
}
