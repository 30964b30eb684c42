/* Writes the drawing named by its argument with every procedure, as an outside caller does: a
   C program linked with the shared library. read_back.py checks it.

   every_procedure FILE [FINE [DECIMALS]]: FINE (0 unless given) is added to every real that the
   program passes; with DECIMALS, DXFSETDECIMALS(DECIMALS) comes before DXFOPEN (after it,
   where the drawing is one of its own).

   Built with EVERY_PROCEDURE_ON_HANDLE, the same calls go through the _R twins on a drawing of
   the program's own (on_handle.h); a failure then ends it with status 1. */
#include <stdio.h>
#include <stdlib.h>

#include "vormalin.h"

#ifdef EVERY_PROCEDURE_ON_HANDLE
static DXFDRAWING *on_handle_drawing;
#include "on_handle.h"
#endif

static double fine;
#define R(v) ((v) + fine)

int main(int argc, char **argv) {
  if (argc < 2 || argc > 4) {
    fputs("usage: every_procedure FILE [FINE [DECIMALS]]\n", stderr);
    return 2;
  }
  if (argc >= 3) fine = strtod(argv[2], NULL);
#ifdef EVERY_PROCEDURE_ON_HANDLE
  DXFOPEN(argv[1]);
  if (argc == 4) DXFSETDECIMALS((int16_t)atoi(argv[3]));
#else
  if (argc == 4) DXFSETDECIMALS((int16_t)atoi(argv[3]));
  DXFOPEN(argv[1]);
#endif
  DXFHEADER(R(-1), R(-1), R(12), R(8));
  DXFSTARTTABLES(4);
  DXFADDLAYER("TEXT", 3);
  DXFADDLAYER("SHAPES", 5);
  DXFADDLAYER("BARS", 7);
  DXFADDLAYER("AXES", 1);
  DXFSTARTVIEWTABLE(1);
  DXFADDVIEW("WHOLE", R(9), R(13), R(5.5), R(3.5));
  DXFENDTABLES();

  DXFADDTEXT11(R(1), R(7), R(0), R(0.5), R(90), 2, 1, "Centred", "TEXT");
  DXFADDTEXT10(R(1), R(6), R(0), R(0.5), R(0), "Plain", "TEXT");
  DXFADDPOINT(R(2), R(3), R(0), "SHAPES");
  DXFADDARC(R(5), R(5), R(0), R(1.5), R(0), R(90), "SHAPES");
  DXFADDSOLID(R(6), R(1), R(0), R(7), R(1), R(0), R(7), R(2), R(0), R(6), R(2), R(0), "SHAPES");
  DXFADDLINE(R(0), R(0.5), R(0), R(10), R(0.5), R(0), "SHAPES");
  DXFADDPOLY("SHAPES");
  DXFADDVERTEX(R(1), R(1), R(0), R(0.5), R(0), "SHAPES");
  DXFADDVERTEX(R(3), R(1), R(0), R(0), R(0.5), "SHAPES");
  DXFADDVERTEX(R(3), R(4), R(0), R(0), R(0), "SHAPES");
  DXFENDPOLY();
  DXFADD3DFACE(R(8), R(1), R(0), R(9), R(1), R(0), R(9), R(2), R(1), R(8), R(2), R(1), "SHAPES");
  DXFADDCIRCLE(R(10), R(5), R(0), R(1), R(2), "SHAPES");
  DXFADDBAR(R(2), R(0), R(1), R(4.5), "BARS");
  DXFADDXAXIS(R(0), R(0), R(4), 4, "AXES");
  DXFADDYAXIS(R(0), R(0), R(2), 2, "AXES");
  DXFCLOSE();
  return 0;
}
