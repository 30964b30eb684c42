// The HEADER section and the TABLES section: the drawing extents, the one line type, the
// caller's layers and views, and the opening of the ENTITIES section. Each procedure writes
// the groups of its record in a fixed order and keeps no state: the table heads announce the
// counts they are given, and every ENDTAB is written whichever table happens to be open.
// The fixed numbers of the entries ("64", "0.0", "50.0") are stored text, never rendered.

#include "output_file.h"
#include "vormalin.h"

using namespace vormalin;

// The HEADER section with the two corners of the drawing extents, X and Y only.
extern "C" VORMALIN_API void VORMALIN_CALL DXFHEADER(double MinX, double MinY, double MaxX,
                                                     double MaxY) {
  GroupString(0, "SECTION");
  GroupString(2, "HEADER");
  GroupString(9, "$EXTMIN");
  GroupFixed(10, MinX);
  GroupFixed(20, MinY);
  GroupString(9, "$EXTMAX");
  GroupFixed(10, MaxX);
  GroupFixed(20, MaxY);
  GroupString(0, "ENDSEC");
}

// Opens TABLES, writes the LTYPE table with its one entry CONTINUOUS, and opens the LAYER
// table, left open for DXFADDLAYER.
extern "C" VORMALIN_API void VORMALIN_CALL DXFSTARTTABLES(int16_t LayerCount) {
  GroupString(0, "SECTION");
  GroupString(2, "TABLES");
  GroupString(0, "TABLE");
  GroupString(2, "LTYPE");
  GroupString(70, "1");
  GroupString(0, "LTYPE");
  GroupString(2, "CONTINUOUS");
  GroupString(70, "64");
  GroupString(3, "Solid line");
  GroupString(72, "65");
  GroupString(73, "0");
  GroupString(40, "0.0");
  GroupString(0, "ENDTAB");
  GroupString(0, "TABLE");
  GroupString(2, "LAYER");
  GroupInteger(70, LayerCount);
}

// One LAYER entry: name, flags 0, colour number, line type CONTINUOUS.
extern "C" VORMALIN_API void VORMALIN_CALL DXFADDLAYER(const char* Layer, int16_t Color) {
  GroupString(0, "LAYER");
  GroupString(2, Layer);
  GroupString(70, "0");
  GroupInteger(62, Color);
  GroupString(6, "CONTINUOUS");
}

// Ends the LAYER table and opens the VIEW table, left open for DXFADDVIEW.
extern "C" VORMALIN_API void VORMALIN_CALL DXFSTARTVIEWTABLE(int16_t ViewCount) {
  GroupString(0, "ENDTAB");
  GroupString(0, "TABLE");
  GroupString(2, "VIEW");
  GroupInteger(70, ViewCount);
}

// One VIEW entry: a plan view (looking down Z at the origin) of the given size around the
// given centre. Height, width and centre follow the parameter order, 40 41 10 20.
extern "C" VORMALIN_API void VORMALIN_CALL DXFADDVIEW(const char* ViewName, double Height,
                                                      double Width, double CenterX,
                                                      double CenterY) {
  GroupString(0, "VIEW");
  GroupString(2, ViewName);
  GroupString(70, "0");
  GroupFixed(40, Height);
  GroupFixed(41, Width);
  GroupFixed(10, CenterX);
  GroupFixed(20, CenterY);
  GroupString(11, "0.0");  // view direction from the target: (0, 0, 1)
  GroupString(21, "0.0");
  GroupString(31, "1.0");
  GroupString(12, "0.0");  // target point: the origin
  GroupString(22, "0.0");
  GroupString(32, "0.0");
  GroupString(42, "50.0");  // lens length
  GroupString(43, "0.0");   // front clipping plane
  GroupString(44, "0.0");   // back clipping plane
  GroupString(50, "0.0");   // twist angle
  GroupString(71, "0");     // view mode
}

// Ends the VIEW table and the TABLES section and opens ENTITIES, which DXFCLOSE ends.
extern "C" VORMALIN_API void VORMALIN_CALL DXFENDTABLES(void) {
  GroupString(0, "ENDTAB");
  GroupString(0, "ENDSEC");
  GroupString(0, "SECTION");
  GroupString(2, "ENTITIES");
}
