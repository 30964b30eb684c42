/* lines_memory - the decimal LINE drawing of the benchmark (../line_drawing.h) written by the
   library to a memory sink: a buffer that grows as the bytes come. Writes it twice in the one
   process, the first time to warm up, and prints the nanoseconds of each (open to close) and
   the drawing's size; then writes the bytes to FILE, outside the measured time, so that the
   other writers' drawing can be checked against it. Built natively and as WebAssembly (run
   under node), both by bench/wasm/run.

   Usage: lines_memory FILE N binary|decimal */
#define _POSIX_C_SOURCE 200809L
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <vormalin.h>

#include "../line_drawing.h"
#include "../line_drawing_handle.h"

struct Memory {
  char* data;
  size_t size;
  size_t capacity;
};

static int32_t VORMALIN_CALL Take(void* context, const char* data, int32_t size) {
  struct Memory* memory = context;
  if (memory->size + (size_t)size > memory->capacity) {
    const size_t capacity = memory->capacity < 4096 ? 4096 : 2 * memory->capacity;
    char* larger = realloc(memory->data, capacity);
    if (larger == NULL) return 1;
    memory->data = larger;
    memory->capacity = capacity;
  }
  memcpy(memory->data + memory->size, data, (size_t)size);
  memory->size += (size_t)size;
  return 0;
}

static int64_t Now(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (int64_t)now.tv_sec * 1000000000 + now.tv_nsec;
}

/* Writes the drawing into `memory` (emptied first); returns its nanoseconds, -1 on a failure. */
static int64_t Write(const struct LineDrawing* lines, struct Memory* memory) {
  memory->size = 0;
  const int64_t start = Now();
  DXFDRAWING* drawing;
  int32_t result = DXFOPENSINK_R(Take, memory, &drawing);
  result |= WriteLinesAndClose(drawing, lines);
  const int64_t end = Now();
  return result == 0 ? end - start : -1;
}

int main(int argc, char** argv) {
  const struct LineDrawing lines = LineArguments(argc, argv);
  struct Memory memory = {NULL, 0, 0};
  const int64_t cold = Write(&lines, &memory);
  const int64_t warm = Write(&lines, &memory);
  if (cold < 0 || warm < 0) return 1;
  printf("%lld %lld %zu\n", (long long)cold, (long long)warm, memory.size);
  FILE* file = fopen(argv[1], "wb");
  if (file == NULL || fwrite(memory.data, 1, memory.size, file) != memory.size ||
      fclose(file) != 0) {
    return 1;
  }
  free(memory.data);
  return 0;
}
