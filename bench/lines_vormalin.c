/* The LINE drawing written by this library, through its C interface, with one decimal (the
   default) or DECIMALS, on the global drawing, on a drawing of the caller's own on the file
   (handle), or on a drawing of the caller's own on a memory sink (memory), these two with
   blocks of BLOCK bytes (DXFSETBLOCKSIZE_R; default 128):
     bench_lines_vormalin FILE N binary|decimal [DECIMALS [global|handle|memory [BLOCK]]]
   The memory sink copies each block into one buffer of BLOCK bytes, as a caller that keeps the
   drawing in memory copies it once; with FILE other than "-" it also writes each block to FILE
   (a run that shows the bytes, not one that is timed). */
#define _POSIX_C_SOURCE 200809L
#include <fcntl.h>
#include <unistd.h>

#include "line_drawing.h"
#include "line_drawing_handle.h"
#include "vormalin.h"

static int Global(const struct LineDrawing* drawing, const char* path, int decimals) {
  if (decimals >= 0) DXFSETDECIMALS((int16_t)decimals);
  DXFOPEN(path);
  DXFHEADER(0.0, 0.0, LineMaxX(drawing), LineMaxY(drawing));
  DXFSTARTTABLES(1);
  DXFADDLAYER(kLineLayer, kLineLayerColor);
  DXFSTARTVIEWTABLE(0);
  DXFENDTABLES();
  for (long i = 0; i < drawing->n; ++i) {
    DXFADDLINE(LineStartX(drawing, i), LineStartY(drawing, i), 0.0, LineEndX(drawing, i),
               LineEndY(drawing, i), 0.0, kLineLayer);
  }
  DXFCLOSE();
  return 0;
}

struct Memory {
  char* block;
  int fd; /* -1: the bytes are only copied */
};

static int32_t VORMALIN_CALL ToMemory(void* context, const char* data, int32_t size) {
  struct Memory* memory = (struct Memory*)context;
  memcpy(memory->block, data, (size_t)size);
  return memory->fd < 0 || write(memory->fd, memory->block, (size_t)size) == size ? 0 : 1;
}

static int Handle(const struct LineDrawing* drawing, const char* path, int decimals,
                  int memory_sink, int32_t block) {
  DXFDRAWING* d = NULL;
  struct Memory memory = {NULL, -1};
  int32_t r = 0;
  if (memory_sink) {
    memory.block = malloc((size_t)block);
    if (memory.block == NULL) return 1;
    if (strcmp(path, "-") != 0) {
      memory.fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
      if (memory.fd < 0) return 1;
    }
    r = DXFOPENSINK_R(ToMemory, &memory, &d);
  } else {
    r = DXFOPEN_R(path, &d);
  }
  if (block != 128) r |= DXFSETBLOCKSIZE_R(d, block);
  if (decimals >= 0) r |= DXFSETDECIMALS_R(d, (int16_t)decimals);
  r |= WriteLinesAndClose(d, drawing);
  if (memory.fd >= 0 && close(memory.fd) != 0) r |= 1;
  free(memory.block);
  return r != 0 ? 1 : 0;
}

int main(int argc, char** argv) {
  static const char kUsage[] =
      "usage: %s FILE N binary|decimal [DECIMALS [global|handle|memory [BLOCK]]]\n";
  const struct LineDrawing drawing = LineArguments(argc > 4 ? 4 : argc, argv);
  const int decimals = argc > 4 ? atoi(argv[4]) : -1;
  const char* face = argc > 5 ? argv[5] : "global";
  const long block = argc > 6 ? strtol(argv[6], NULL, 10) : 128;
  const int handle = strcmp(face, "handle") == 0, memory = strcmp(face, "memory") == 0;
  if (argc > 7 || block < 1 || block > (1L << 24) ||
      (!handle && !memory && (strcmp(face, "global") != 0 || argc > 6))) {
    fprintf(stderr, kUsage, argv[0]);
    return 2;
  }
  if (handle || memory) return Handle(&drawing, argv[1], decimals, memory, (int32_t)block);
  return Global(&drawing, argv[1], decimals);
}
