/* The LINE drawing written by this library, through its C interface, with one decimal (the
   default) or DECIMALS, on the global drawing or (handle) on a drawing of the caller's own:
     bench_lines_vormalin FILE N binary|decimal [DECIMALS [global|handle]] */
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

static int Handle(const struct LineDrawing* drawing, const char* path, int decimals) {
  DXFDRAWING* d = NULL;
  int32_t r = DXFOPEN_R(path, &d);
  if (decimals >= 0) r |= DXFSETDECIMALS_R(d, (int16_t)decimals);
  return (r | WriteLinesAndClose(d, drawing)) != 0 ? 1 : 0;
}

int main(int argc, char** argv) {
  const struct LineDrawing drawing = LineArguments(argc > 4 ? 4 : argc, argv);
  const int decimals = argc > 4 ? atoi(argv[4]) : -1;
  if (argc > 5 && strcmp(argv[5], "handle") == 0) return Handle(&drawing, argv[1], decimals);
  if (argc > 6 || (argc > 5 && strcmp(argv[5], "global") != 0)) {
    fprintf(stderr, "usage: %s FILE N binary|decimal [DECIMALS [global|handle]]\n", argv[0]);
    return 2;
  }
  return Global(&drawing, argv[1], decimals);
}
