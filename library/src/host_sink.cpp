// The sink of drawings that a JavaScript host opens on vormalin.wasm (the npm package in js/):
// the bytes go to a function that the module imports from the host, with the number by which
// the host knows the drawing. They are gathered here first, into a block of the drawing's
// own, so that the host is called once for every 32 of the library's 128-byte blocks: a call
// into JavaScript costs as much as writing a LINE. Built into the module only.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "failure.h"
#include "vormalin.h"

// Takes `size` bytes at `data` for the host's drawing `number`; 0 when it took them all.
extern "C" [[clang::import_module("vormalin"), clang::import_name("write")]] int32_t
vormalin_host_write(int32_t number, const char* data, int32_t size);

namespace {

constexpr int32_t kBlockSize = 4096;

struct HostSink {
  int32_t number;
  int32_t used;
  int32_t failure;  // the host's first refusal; nothing more goes to it then
  char block[kBlockSize];
};

int32_t Pass(HostSink* sink) {
  if (sink->used > 0 && sink->failure == 0) {
    sink->failure = vormalin_host_write(sink->number, sink->block, sink->used);
  }
  sink->used = 0;
  return sink->failure;
}

int32_t VORMALIN_CALL Take(void* context, const char* data, int32_t size) {
  auto* sink = static_cast<HostSink*>(context);
  while (size > 0) {
    if (sink->used == kBlockSize) {
      if (const int32_t failure = Pass(sink); failure != 0) return failure;
    }
    const int32_t room = kBlockSize - sink->used;
    const int32_t part = size < room ? size : room;
    std::memcpy(sink->block + sink->used, data, static_cast<size_t>(part));
    sink->used += part;
    data += part;
    size -= part;
  }
  return 0;
}

}  // namespace

// DXFOPENSINK_R with the host's sink, for the host's drawing `number`: the drawing's handle
// goes to *drawing, its sink to *sink (both null, and the result 8, without the memory).
extern "C" VORMALIN_API int32_t vormalin_open_host(int32_t number, DXFDRAWING** drawing,
                                                   void** sink) {
  *drawing = nullptr;
  auto* host = static_cast<HostSink*>(std::malloc(sizeof(HostSink)));
  *sink = host;
  if (host == nullptr) return vormalin::kNotEnoughMemory;
  host->number = number;
  host->used = 0;
  host->failure = 0;
  const int32_t result = DXFOPENSINK_R(Take, host, drawing);
  if (*drawing == nullptr) {
    std::free(host);
    *sink = nullptr;
  }
  return result;
}

// DXFCLOSE_R, then the rest of the sink's block to the host, and the sink released. Returns
// the drawing's first error, or 29 when the host refused the rest.
extern "C" VORMALIN_API int32_t vormalin_close_host(DXFDRAWING* drawing, void* sink) {
  int32_t result = DXFCLOSE_R(drawing);
  auto* host = static_cast<HostSink*>(sink);
  if (Pass(host) != 0 && result == 0) result = 29;
  std::free(host);
  return result;
}
