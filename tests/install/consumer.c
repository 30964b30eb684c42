/* An outside caller of the installed library: a plain C program that includes <vormalin.h>,
   links the shared library, writes a small drawing and compares the file with the bytes that
   the calls must give, worked out by hand (every real with one decimal: 2.5 -> "2.5",
   0.25 -> "0.3", 0.15 -> "0.1"; every line ended by CR LF).

   Usage: consumer FILE      exit status 0 when the file holds exactly the expected bytes */
#include <stdio.h>
#include <string.h>

#include <vormalin.h>

static const char kExpected[] =
    "0\r\nSECTION\r\n2\r\nHEADER\r\n"
    "9\r\n$EXTMIN\r\n10\r\n0.0\r\n20\r\n0.0\r\n"
    "9\r\n$EXTMAX\r\n10\r\n4.0\r\n20\r\n2.5\r\n"
    "0\r\nENDSEC\r\n"
    "0\r\nSECTION\r\n2\r\nTABLES\r\n"
    "0\r\nTABLE\r\n2\r\nLTYPE\r\n70\r\n1\r\n"
    "0\r\nLTYPE\r\n2\r\nCONTINUOUS\r\n70\r\n64\r\n3\r\nSolid line\r\n72\r\n65\r\n73\r\n0\r\n"
    "40\r\n0.0\r\n"
    "0\r\nENDTAB\r\n"
    "0\r\nTABLE\r\n2\r\nLAYER\r\n70\r\n1\r\n"
    "0\r\nLAYER\r\n2\r\nEDGES\r\n70\r\n0\r\n62\r\n3\r\n6\r\nCONTINUOUS\r\n"
    "0\r\nENDTAB\r\n"
    "0\r\nTABLE\r\n2\r\nVIEW\r\n70\r\n0\r\n"
    "0\r\nENDTAB\r\n"
    "0\r\nENDSEC\r\n"
    "0\r\nSECTION\r\n2\r\nENTITIES\r\n"
    "0\r\nLINE\r\n8\r\nEDGES\r\n"
    "10\r\n0.0\r\n20\r\n0.3\r\n30\r\n0.0\r\n11\r\n4.0\r\n21\r\n0.1\r\n31\r\n0.0\r\n"
    "0\r\nENDSEC\r\n0\r\nEOF\r\n";

int main(int argc, char **argv) {
  if (argc != 2) {
    fputs("usage: consumer FILE\n", stderr);
    return 2;
  }
  DXFOPEN(argv[1]);
  DXFHEADER(0, 0, 4, 2.5);
  DXFSTARTTABLES(1);
  DXFADDLAYER("EDGES", 3);
  DXFSTARTVIEWTABLE(0);
  DXFENDTABLES();
  DXFADDLINE(0, 0.25, 0, 4, 0.15, 0, "EDGES");
  DXFCLOSE();

  FILE *file = fopen(argv[1], "rb");
  if (!file) {
    perror(argv[1]);
    return 1;
  }
  static char written[sizeof kExpected + 16];
  const size_t length = fread(written, 1, sizeof written, file);
  fclose(file);
  if (length != sizeof kExpected - 1 || memcmp(written, kExpected, length) != 0) {
    fprintf(stderr, "%s: %zu bytes, not the %zu expected:\n%.*s\n", argv[1], length,
            sizeof kExpected - 1, (int)length, written);
    return 1;
  }
  printf("%s: %zu bytes as expected\n", argv[1], length);
  return 0;
}
