/* Writes the drawing named by its argument with every one of the 22 procedures, as an
   outside caller does: a C program linked with the shared library. read_back.py checks it. */
#include <stdio.h>

#include "vormalin.h"

int main(int argc, char **argv) {
  if (argc != 2) {
    fputs("usage: every_procedure FILE\n", stderr);
    return 2;
  }
  DXFOPEN(argv[1]);
  DXFHEADER(-1, -1, 12, 8);
  DXFSTARTTABLES(4);
  DXFADDLAYER("TEXT", 3);
  DXFADDLAYER("SHAPES", 5);
  DXFADDLAYER("BARS", 7);
  DXFADDLAYER("AXES", 1);
  DXFSTARTVIEWTABLE(1);
  DXFADDVIEW("WHOLE", 9, 13, 5.5, 3.5);
  DXFENDTABLES();

  DXFADDTEXT11(1, 7, 0, 0.5, 90, 2, 1, "Centred", "TEXT");
  DXFADDTEXT10(1, 6, 0, 0.5, 0, "Plain", "TEXT");
  DXFADDPOINT(2, 3, 0, "SHAPES");
  DXFADDARC(5, 5, 0, 1.5, 0, 90, "SHAPES");
  DXFADDSOLID(6, 1, 0, 7, 1, 0, 7, 2, 0, 6, 2, 0, "SHAPES");
  DXFADDLINE(0, 0.5, 0, 10, 0.5, 0, "SHAPES");
  DXFADDPOLY("SHAPES");
  DXFADDVERTEX(1, 1, 0, 0.5, 0, "SHAPES");
  DXFADDVERTEX(3, 1, 0, 0, 0.5, "SHAPES");
  DXFADDVERTEX(3, 4, 0, 0, 0, "SHAPES");
  DXFENDPOLY();
  DXFADD3DFACE(8, 1, 0, 9, 1, 0, 9, 2, 1, 8, 2, 1, "SHAPES");
  DXFADDCIRCLE(10, 5, 0, 1, 2, "SHAPES");
  DXFADDBAR(2, 0, 1, 4.5, "BARS");
  DXFADDXAXIS(0, 0, 4, 4, "AXES");
  DXFADDYAXIS(0, 0, 2, 2, "AXES");
  DXFCLOSE();
  return 0;
}
