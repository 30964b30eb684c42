/* A mixed drawing written by this library: the sample drawing's opening (header, five layers,
   no views), then its 33 entity and chart calls (bars, a polyline, lines, texts, a circle, an
   arc, a solid, two labelled axes: 77 records) repeated R times, then the close:
   bench_mixed_vormalin FILE R */
#include "line_drawing.h"
#include "vormalin.h"

/* One pass over the sample drawing's entity and chart calls, in their order. */
static void SampleEntities(void) {
  DXFADDBAR(-2.0, -2.0, 15.0, 16.0, "POLY");
  for (int i = 1; i <= 5; ++i) DXFADDBAR(2.0 * i, 1.0, 1.0, 2.0 * i, "SOLID");
  for (int i = 1; i <= 5; ++i) DXFADDBAR(2.0 * i - 1.0, 1.0, 1.0, 2.0 * i - 1.0, "LINES");
  DXFADDPOLY("POLY");
  DXFADDVERTEX(3.0, 1.0, 0.0, 0.5, 0.25, "POLY");
  DXFADDVERTEX(4.0, 3.0, 0.0, 0.35, 0.5, "POLY");
  DXFADDVERTEX(5.0, 3.0, 0.0, 0.75, 0.15, "POLY");
  DXFADDVERTEX(7.0, 5.0, 0.0, 0.25, 0.25, "POLY");
  DXFENDPOLY();
  DXFADDLINE(0.0, 0.5, 0.0, 10.0, 0.5, 0.0, "LINES");
  DXFADDLINE(0.0, 0.5, 0.0, 0.0, 8.0, 0.0, "LINES");
  DXFADDTEXT10(2.0, 12.0, 0.0, 0.5, 0.0, "Vormalin! from Virel", "TEXT");
  DXFADDCIRCLE(3.0, 3.0, 0.0, 2.0, 0.0, "ARC");
  for (int i = 1; i <= 8; ++i) DXFADDTEXT10(3.0, 7.0, 0.0, 0.25, 45.0 * i, "Vormalin!", "TEXT");
  DXFADDARC(6.0, 5.0, 0.0, 5.0, -10.0, 110.0, "ARC");
  DXFADDSOLID(7.5, 1.0, 0.0, 9.5, 1.0, 0.0, 9.5, 6.0, 0.0, 7.5, 3.0, 0.0, "TEXT");
  DXFADDXAXIS(0.0, 0.0, 10.0, 10, "TEXT");
  DXFADDYAXIS(0.0, 0.0, 10.0, 10, "TEXT");
}

int main(int argc, char** argv) {
  const long repeats = LineArguments(argc, argv, "R");
  DXFOPEN(argv[1]);
  DXFHEADER(1.0, 1.0, 10.0, 10.0);
  DXFSTARTTABLES(5);
  DXFADDLAYER("LINES", 1);
  DXFADDLAYER("TEXT", 7);
  DXFADDLAYER("ARC", 1);
  DXFADDLAYER("SOLID", 5);
  DXFADDLAYER("POLY", 7);
  DXFSTARTVIEWTABLE(0);
  DXFENDTABLES();
  for (long r = 0; r < repeats; ++r) SampleEntities();
  DXFCLOSE();
  return 0;
}
