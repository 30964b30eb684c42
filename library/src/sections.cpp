// The HEADER section and the TABLES section: the drawing extents, the one line type, the
// caller's layers and views, and the opening of the ENTITIES section. Each procedure writes
// the groups of its record in a fixed order and keeps no state: the table heads announce the
// counts they are given, and every ENDTAB is written whichever table happens to be open.
// The fixed numbers of the entries ("64", "0.0", "50.0") are stored text, never rendered.

#include "output_file.h"
#include "writers.h"

namespace vormalin::body {

void HeaderWithExtents(Record& record, double MinX, double MinY, double MaxX, double MaxY) {
  record.Literal(0, "SECTION");
  record.Literal(2, "HEADER");
  record.Literal(9, "$EXTMIN");
  record.Fixed(10, MinX);
  record.Fixed(20, MinY);
  record.Literal(9, "$EXTMAX");
  record.Fixed(10, MaxX);
  record.Fixed(20, MaxY);
}

void TablesWithLineTypes(Record& record) {
  record.Literal(0, "SECTION");
  record.Literal(2, "TABLES");
  record.Literal(0, "TABLE");
  record.Literal(2, "LTYPE");
}

void ContinuousLineType(Record& record) {
  record.Literal(0, "LTYPE");
  record.Literal(2, "CONTINUOUS");
  record.Literal(70, "64");
  record.Literal(3, "Solid line");
  record.Literal(72, "65");
  record.Literal(73, "0");
  record.Literal(40, "0.0");
}

// The HEADER section with the two corners of the drawing extents, X and Y only.
int DXFHEADER(OutputFile& file, double MinX, double MinY, double MaxX, double MaxY) {
  Record record(file);
  HeaderWithExtents(record, MinX, MinY, MaxX, MaxY);
  record.Literal(0, "ENDSEC");
  return record.End();
}

// Opens TABLES, writes the LTYPE table with its one entry CONTINUOUS, and opens the LAYER
// table, left open for DXFADDLAYER.
int DXFSTARTTABLES(OutputFile& file, int16_t LayerCount) {
  Record record(file);
  TablesWithLineTypes(record);
  record.Literal(70, "1");
  ContinuousLineType(record);
  record.Literal(0, "ENDTAB");
  record.Literal(0, "TABLE");
  record.Literal(2, "LAYER");
  record.Integer(70, LayerCount);
  return record.End();
}

// One LAYER entry: name, flags 0, colour number, line type CONTINUOUS.
int DXFADDLAYER(OutputFile& file, const char* Layer, int16_t Color) {
  Record record(file);
  record.Literal(0, "LAYER");
  record.String(2, Layer);
  record.Literal(70, "0");
  record.Integer(62, Color);
  record.Literal(6, "CONTINUOUS");
  return record.End();
}

// Ends the LAYER table and opens the VIEW table, left open for DXFADDVIEW.
int DXFSTARTVIEWTABLE(OutputFile& file, int16_t ViewCount) {
  Record record(file);
  record.Literal(0, "ENDTAB");
  record.Literal(0, "TABLE");
  record.Literal(2, "VIEW");
  record.Integer(70, ViewCount);
  return record.End();
}

// One VIEW entry: a plan view (looking down Z at the origin) of the given size around the
// given centre. Height, width and centre follow the parameter order, 40 41 10 20.
int DXFADDVIEW(OutputFile& file, const char* ViewName, double Height, double Width, double CenterX,
               double CenterY) {
  Record record(file);
  record.Literal(0, "VIEW");
  record.String(2, ViewName);
  record.Literal(70, "0");
  record.Fixed(40, Height);
  record.Fixed(41, Width);
  record.Fixed(10, CenterX);
  record.Fixed(20, CenterY);
  record.Literal(11, "0.0");  // view direction from the target: (0, 0, 1)
  record.Literal(21, "0.0");
  record.Literal(31, "1.0");
  record.Literal(12, "0.0");  // target point: the origin
  record.Literal(22, "0.0");
  record.Literal(32, "0.0");
  record.Literal(42, "50.0");  // lens length
  record.Literal(43, "0.0");   // front clipping plane
  record.Literal(44, "0.0");   // back clipping plane
  record.Literal(50, "0.0");   // twist angle
  record.Literal(71, "0");     // view mode
  return record.End();
}

// Ends the VIEW table and the TABLES section and opens ENTITIES, which DXFCLOSE ends.
int DXFENDTABLES(OutputFile& file) {
  Record record(file);
  record.Literal(0, "ENDTAB");
  record.Literal(0, "ENDSEC");
  record.Literal(0, "SECTION");
  record.Literal(2, "ENTITIES");
  return record.End();
}

}  // namespace vormalin::body
