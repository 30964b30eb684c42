/* The LINE drawing written by this library, through its C interface, with one decimal (the
   default) or DECIMALS:
     bench_lines_vormalin FILE N binary|decimal [DECIMALS] */
#include "line_drawing.h"
#include "vormalin.h"

int main(int argc, char** argv) {
  const struct LineDrawing drawing = LineArguments(argc > 4 ? 4 : argc, argv);
  if (argc > 4) DXFSETDECIMALS((int16_t)atoi(argv[4]));
  DXFOPEN(argv[1]);
  DXFHEADER(0.0, 0.0, LineMaxX(&drawing), LineMaxY(&drawing));
  DXFSTARTTABLES(1);
  DXFADDLAYER(kLineLayer, kLineLayerColor);
  DXFSTARTVIEWTABLE(0);
  DXFENDTABLES();
  for (long i = 0; i < drawing.n; ++i) {
    DXFADDLINE(LineStartX(&drawing, i), LineStartY(&drawing, i), 0.0, LineEndX(&drawing, i),
               LineEndY(&drawing, i), 0.0, kLineLayer);
  }
  DXFCLOSE();
  return 0;
}
