/* The LINE drawing written by this library, through its C interface:
   bench_lines_vormalin FILE N */
#include "line_drawing.h"
#include "vormalin.h"

int main(int argc, char** argv) {
  const long n = LineArguments(argc, argv, "N");
  DXFOPEN(argv[1]);
  DXFHEADER(0.0, 0.0, LineMaxX(n), LineMaxY(n));
  DXFSTARTTABLES(1);
  DXFADDLAYER(kLineLayer, kLineLayerColor);
  DXFSTARTVIEWTABLE(0);
  DXFENDTABLES();
  for (long i = 0; i < n; ++i) {
    DXFADDLINE(LineStartX(i), LineStartY(i), 0.0, LineEndX(i), LineEndY(i), 0.0, kLineLayer);
  }
  DXFCLOSE();
  return 0;
}
