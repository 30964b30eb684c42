/* The LINE drawing written by this library, through its C interface:
   bench_lines_vormalin FILE N binary|decimal */
#include "line_drawing.h"
#include "vormalin.h"

int main(int argc, char** argv) {
  const struct LineDrawing s = LineArguments(argc, argv);
  DXFOPEN(argv[1]);
  DXFHEADER(0.0, 0.0, LineMaxX(&s), LineMaxY(&s));
  DXFSTARTTABLES(1);
  DXFADDLAYER(kLineLayer, kLineLayerColor);
  DXFSTARTVIEWTABLE(0);
  DXFENDTABLES();
  for (long i = 0; i < s.n; ++i) {
    DXFADDLINE(LineStartX(&s, i), LineStartY(&s, i), 0.0, LineEndX(&s, i), LineEndY(&s, i), 0.0,
               kLineLayer);
  }
  DXFCLOSE();
  return 0;
}
