/* A caller of the shared library for the platform checks, one case per run:
     probe stdout       writes a small drawing to the standard output, then "still open"
     probe unopened     DXFCLOSE with no drawing open: runtime error 105
     probe open PATH    DXFOPEN on PATH (a missing folder, a folder): the system's refusal */
#include <stdio.h>
#include <string.h>

#include "vormalin.h"

int main(int argc, char **argv) {
  if (argc == 2 && strcmp(argv[1], "stdout") == 0) {
    DXFOPEN("");
    DXFHEADER(1.0, 1.0, 10.0, 10.0);
    DXFADDLINE(0.0, 0.5, 0.0, 10.0, 0.5, 0.0, "LINES");
    DXFCLOSE();
    return fputs("still open", stdout) >= 0 && fflush(stdout) == 0 ? 0 : 1;
  }
  if (argc == 2 && strcmp(argv[1], "unopened") == 0) {
    DXFCLOSE();
    return 0;
  }
  if (argc == 3 && strcmp(argv[1], "open") == 0) {
    DXFOPEN(argv[2]);
    return 0;
  }
  fputs("usage: probe stdout | unopened | open PATH\n", stderr);
  return 2;
}
