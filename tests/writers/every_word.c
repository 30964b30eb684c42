/* Writes the drawing named by its argument with every procedure of the words beyond the 24,
   as an outside caller does: a C program linked with the shared library. read_words.py
   (tests/readers) reads it back with the independent readers against these calls; WORDS below
   is the list of what it holds, which the readers' checks repeat. The Python package replays
   these calls from this source (tests/bindings/test_python.py): every argument is a literal,
   kZigDot or NULL.

   Built with EVERY_WORD_ON_HANDLE, the same calls go through the _R twins on a drawing of the
   program's own (on_handle.h); a failure then ends it with status 1. */
#include <stdio.h>

#include "vormalin.h"

#ifdef EVERY_WORD_ON_HANDLE
static DXFDRAWING *on_handle_drawing;
#include "on_handle.h"
#endif

static const double kZigDot[] = {3, -1.5, 0, -1.5};

int main(int argc, char **argv) {
  if (argc != 2) {
    fputs("usage: every_word FILE\n", stderr);
    return 2;
  }
  DXFOPEN(argv[1]);
  DXFHEADERUNITS(-10, -10, 120, 120, 5); /* centimetres */
  DXFSTARTLTYPETABLE(6);
  DXFADDLINETYPE("ZIGDOT", "Zig dot __ . __ .", 4, kZigDot);
  DXFADDSTDLINETYPE("DASHED", 5);
  DXFADDSTDLINETYPE("HIDDEN", 2.5);
  DXFADDSTDLINETYPE("CENTER", 10);
  DXFADDSTDLINETYPE("DOTTED", 1);
  DXFADDSTDLINETYPE("DASHDOT", 4);
  DXFSTARTLAYERTABLE(5);
  DXFADDLAYERLTYPE("WALLS", 7, "CONTINUOUS", 0);
  DXFADDLAYERLTYPE("HIDDEN", 1, "DASHED", 0);
  DXFADDLAYERLTYPE("OFF", 2, "CENTER", 1);
  DXFADDLAYERLTYPE("FROZEN", 3, "DOTTED", 2);
  DXFADDLAYERLTYPE("LOCKED", 4, "ZIGDOT", 4);
  DXFSTARTVIEWTABLE(0);
  DXFSTARTBLOCKS();
  /* MARK: a line and a circle around the base point (1, 1); the circle takes the colour and
     line type of the INSERT that places it. */
  DXFSTARTBLOCK("MARK", 1, 1, 0, "0");
  DXFADDLINE(1, 1, 0, 3, 1, 0, "0");
  DXFSETPEN(0, "BYBLOCK");
  DXFADDCIRCLE(2, 1, 0, 0.5, 0, "0");
  DXFSETPEN(-1, NULL);
  DXFENDBLOCK();
  DXFENDBLOCKS();

  DXFADDINSERT("MARK", 10, 20, 0, 2, 2, 2, 90, "WALLS");
  DXFSETPEN(6, "DASHDOT");
  DXFADDINSERT("MARK", 50, 50, 0, 1, -1, 1, 0, "WALLS"); /* mirrored, magenta, dash-dotted */
  DXFSETPEN(-1, NULL);
  DXFADDINSERTARRAY("MARK", 0, 80, 0, 1, 1, 1, 0, 3, 2, 10, 5, "WALLS");

  DXFSETPEN(1, "DASHED");
  DXFADDLINE(0, 0, 0, 100, 0, 0, "HIDDEN");
  DXFSETPEN(5, NULL);
  DXFADDCIRCLE(30, 30, 0, 5, 0, "WALLS");
  DXFSETPEN(256, "BYLAYER");
  DXFADDPOINT(40, 40, 0, "WALLS");
  DXFSETPEN(-1, NULL);

  /* A square of side 20 with rounded corners of radius 2, closed, counter-clockwise; the bulge
     of each corner, a quarter circle, is tan(22.5 degrees) = 0.41421356237309503. */
  DXFADDPOLYFLAGS(1, "WALLS");
  DXFADDBULGEVERTEX(62, 0, 0, 0, 0, 0, "WALLS");
  DXFADDBULGEVERTEX(78, 0, 0, 0, 0, 0.41421356237309503, "WALLS");
  DXFADDBULGEVERTEX(80, 2, 0, 0, 0, 0, "WALLS");
  DXFADDBULGEVERTEX(80, 18, 0, 0, 0, 0.41421356237309503, "WALLS");
  DXFADDBULGEVERTEX(78, 20, 0, 0, 0, 0, "WALLS");
  DXFADDBULGEVERTEX(62, 20, 0, 0, 0, 0.41421356237309503, "WALLS");
  DXFADDBULGEVERTEX(60, 18, 0, 0, 0, 0, "WALLS");
  DXFADDBULGEVERTEX(60, 2, 0, 0, 0, 0.41421356237309503, "WALLS");
  DXFENDPOLY();
  /* A circle of two half circles, its pattern continuous around the vertices. */
  DXFADDPOLYFLAGS(129, "HIDDEN");
  DXFADDBULGEVERTEX(90, 60, 0, 0, 0, 1, "HIDDEN");
  DXFADDBULGEVERTEX(100, 60, 0, 0, 0, 1, "HIDDEN");
  DXFENDPOLY();
  /* An open polyline: a clockwise arc of a bulge that no decimal writes exactly, then a
     straight segment. */
  DXFADDPOLYFLAGS(0, "WALLS");
  DXFADDBULGEVERTEX(0, 100, 0, 0, 0, -0.3333333333333333, "WALLS");
  DXFADDBULGEVERTEX(10, 100, 0, 0, 0, 0, "WALLS");
  DXFADDVERTEX(20, 110, 0, 0, 0, "WALLS");
  DXFENDPOLY();

  /* A TRACE, which has no writer of its own, from single groups, in colour 6. */
  DXFADDGROUP(0, "TRACE");
  DXFADDGROUP(8, "WALLS");
  DXFADDINTGROUP(62, 6);
  DXFADDREALGROUP(10, 0);
  DXFADDREALGROUP(20, 60);
  DXFADDREALGROUP(30, 0);
  DXFADDREALGROUP(11, 10);
  DXFADDREALGROUP(21, 60);
  DXFADDREALGROUP(31, 0);
  DXFADDREALGROUP(12, 0);
  DXFADDREALGROUP(22, 61);
  DXFADDREALGROUP(32, 0);
  DXFADDREALGROUP(13, 10);
  DXFADDREALGROUP(23, 61);
  DXFADDREALGROUP(33, 0);
  DXFCLOSE();
  return 0;
}
