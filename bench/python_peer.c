/* The C library's side of the batch comparison of bench/python_calls.py: rows of LINEs written
   by DXFADDLINE_R in a C loop, on the targets of the package's batch, with the same block size
   and decimals: a file, or memory (a sink that keeps one copy of each block, as the package's
   sink does when it makes each block a bytes object). Loaded with ctypes:
     PeerLines(path or NULL, rows (n x 6 doubles), n, times, block size, decimals)
   writes the n rows `times` times over and returns the drawing's first failure. */
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "vormalin.h"

struct Memory {
  char *block;
  long long bytes;
};

static int32_t VORMALIN_CALL Keep(void *context, const char *data, int32_t size) {
  struct Memory *memory = context;
  memcpy(memory->block, data, (size_t)size);
  memory->bytes += size;
  return 0;
}

#if defined(_WIN32)
__declspec(dllexport)
#else
__attribute__((visibility("default")))
#endif
int32_t PeerLines(const char *path, const double *rows, int64_t n, int32_t times,
                  int32_t block, int16_t decimals) {
  struct Memory memory = {malloc((size_t)block), 0};
  DXFDRAWING *d = NULL;
  int32_t r = path ? DXFOPEN_R(path, &d) : DXFOPENSINK_R(Keep, &memory, &d);
  if (!r) r = DXFSETBLOCKSIZE_R(d, block);
  if (!r) r = DXFSETDECIMALS_R(d, decimals);
  for (int32_t t = 0; t < times && !r; ++t) {
    for (int64_t i = 0; i < n && !r; ++i) {
      const double *row = rows + 6 * i;
      r = DXFADDLINE_R(d, row[0], row[1], row[2], row[3], row[4], row[5], "L");
    }
  }
  int32_t closed = DXFCLOSE_R(d);
  free(memory.block);
  return r ? r : closed;
}
