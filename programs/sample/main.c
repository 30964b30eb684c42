/* ZORBAN1 - writes the fixed sample drawing ZORBAN1.DXF into the current directory with 18 of
   the library's procedures, and reports on the console when it starts and when it is done.

   The drawing itself is in sample_drawing.c. The program checks nothing itself: the
   procedures return nothing, and a failure in the library ends the program with the
   library's runtime error report. */
#include "console.h"
#include "sample_drawing.h"
#include "vormalin.h"

static const char kFileName[] = "ZORBAN1.DXF";

int main(void) {
  ConsoleWrite("Testing VORMALIN DLL. Creating DXF file: ");
  ConsoleWriteLine(kFileName);

  DXFOPEN(kFileName);
  SampleDrawingTables();
  SampleDrawingEntities();
  DXFCLOSE();

  ConsoleWriteLine("Test Complete. DXF file closed.");
  ConsoleWriteLine("Use Corel Draw, Micrografx Designer etc to view.");
  return 0;
}
