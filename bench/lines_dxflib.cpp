// The LINE drawing written by dxflib's ASCII writer, in its R12 form (no handles, like ours):
// a header with the extents, a line type and a layer table, then the lines.
//   bench_lines_dxflib FILE N binary|decimal
#include <dl_dxf.h>

#include <memory>

#include "line_drawing.h"

int main(int argc, char** argv) {
  const LineDrawing drawing = LineArguments(argc, argv);
  DL_Dxf dxf;
  std::unique_ptr<DL_WriterA> dw(dxf.out(argv[1], DL_Codes::AC1009));
  if (!dw) return 1;
  const DL_Attributes attributes(kLineLayer, 256, -1, "BYLAYER", 1.0);

  dxf.writeHeader(*dw);
  dw->dxfString(9, "$EXTMIN");
  dw->dxfReal(10, 0.0);
  dw->dxfReal(20, 0.0);
  dw->dxfString(9, "$EXTMAX");
  dw->dxfReal(10, LineMaxX(&drawing));
  dw->dxfReal(20, LineMaxY(&drawing));
  dw->sectionEnd();

  dw->sectionTables();
  dw->tableLinetypes(1);
  dxf.writeLinetype(*dw, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
  dw->tableEnd();
  dw->tableLayers(1);
  dxf.writeLayer(*dw, DL_LayerData(kLineLayer, 0),
                 DL_Attributes(kLineLayer, kLineLayerColor, -1, "CONTINUOUS", 1.0));
  dw->tableEnd();
  dw->sectionEnd();

  dw->sectionEntities();
  for (long i = 0; i < drawing.n; ++i) {
    dxf.writeLine(*dw,
                  DL_LineData(LineStartX(&drawing, i), LineStartY(&drawing, i), 0.0,
                              LineEndX(&drawing, i), LineEndY(&drawing, i), 0.0),
                  attributes);
  }
  dw->sectionEnd();
  dw->dxfEOF();
  dw->close();
  return 0;
}
