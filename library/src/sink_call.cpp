// The call of a caller's sink, the one place where the library runs code of its caller while
// writing. Built with exceptions (library/CMakeLists.txt): a C++ sink that throws fails its
// drawing with 29, system code -1, instead of unwinding through the library with the
// drawing's buffer still held.
#include "output_file.h"

namespace vormalin {

int32_t CallSink(DXFSINK sink, void* context, const char* data, int32_t size) {
#if defined(__cpp_exceptions)
  try {
    return sink(context, data, size);
  } catch (...) {
    return -1;
  }
#else
  return sink(context, data, size);
#endif
}

}  // namespace vormalin
