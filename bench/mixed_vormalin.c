/* A mixed drawing written by this library: the sample drawing's opening (header, five layers,
   no views), then its 33 entity and chart calls (bars, a polyline, lines, texts, a circle, an
   arc, a solid, two labelled axes: 77 records) repeated R times, then the close:
   bench_mixed_vormalin FILE R */
#include "line_drawing.h"
#include "sample_drawing.h"
#include "vormalin.h"

int main(int argc, char** argv) {
  const long repeats = CountArgument(argc, argv, 3, "FILE R");
  DXFOPEN(argv[1]);
  SampleDrawingTables();
  for (long r = 0; r < repeats; ++r) SampleDrawingEntities();
  DXFCLOSE();
  return 0;
}
