/* Writes a drawing whose layer, view and text strings hold line breaks, tabs and other control
   characters, as an outside caller would pass them. read_back_strings.py checks it. */
#include <stdio.h>

#include "vormalin.h"

int main(int argc, char **argv) {
  if (argc != 2) {
    fputs("usage: hostile_strings FILE\n", stderr);
    return 2;
  }
  DXFOPEN(argv[1]);
  DXFHEADER(0, 0, 10, 10);
  DXFSTARTTABLES(2);
  DXFADDLAYER("PLAIN", 7);
  DXFADDLAYER("TAB\tBED", 3);
  DXFSTARTVIEWTABLE(1);
  DXFADDVIEW("TWO\r\nLINES", 10, 10, 5, 5);
  DXFENDTABLES();
  /* Written byte for byte, this text would end the drawing for every reader. */
  DXFADDTEXT10(1, 1, 0, 0.5, 0, "x\r\n0\r\nEOF", "PLAIN");
  DXFADDTEXT11(1, 2, 0, 0.5, 0, 1, 2, "bell\a, escape\x1b and caret ^ stay", "TAB\tBED");
  DXFADDLINE(0, 0, 0, 1, 1, 0, "TAB\tBED");
  DXFCLOSE();
  return 0;
}
