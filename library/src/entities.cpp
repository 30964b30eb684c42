// The entity writers. Each call writes one complete record into the ENTITIES section: group 0
// with the type name, group 8 with the layer (SEQEND has none), then the entity's own groups
// in a fixed order. Every Double is written with one decimal, every Z included, a Z of 0 as
// well; nothing is computed, scaled or checked first.

#include "output_file.h"
#include "vormalin.h"

using namespace vormalin;

namespace {

// The X, Y and Z of one point under `code`, `code` + 10 and `code` + 20: 10/20/30 for the
// first point of a record, 11/21/31 for the second and so on.
VORMALIN_IN_PROCEDURE void GroupPoint(int code, double x, double y, double z) {
  GroupFixed(code, x);
  GroupFixed(code + 10, y);
  GroupFixed(code + 20, z);
}

}  // namespace

// TEXT whose insertion point is also its alignment point (11/21/31, the same text again).
// The seventh parameter goes under 72, written before the sixth under 73.
extern "C" VORMALIN_API void VORMALIN_CALL DXFADDTEXT11(double X, double Y, double Z, double Height,
                                                        double Rotation, int16_t VerticalAlign,
                                                        int16_t HorizontalJustify, const char* Text,
                                                        const char* Layer) {
  EntityStart("TEXT", Layer);
  GroupPoint(10, X, Y, Z);
  GroupFixed(40, Height);
  GroupString(1, Text);
  GroupFixed(50, Rotation);
  GroupInteger(72, HorizontalJustify);
  GroupInteger(73, VerticalAlign);
  GroupPoint(11, X, Y, Z);
}

// TEXT at its insertion point, without justification.
extern "C" VORMALIN_API void VORMALIN_CALL DXFADDTEXT10(double X, double Y, double Z, double Height,
                                                        double Rotation, const char* Text,
                                                        const char* Layer) {
  EntityStart("TEXT", Layer);
  GroupPoint(10, X, Y, Z);
  GroupFixed(40, Height);
  GroupString(1, Text);
  GroupFixed(50, Rotation);
}

// POINT.
extern "C" VORMALIN_API void VORMALIN_CALL DXFADDPOINT(double X, double Y, double Z,
                                                       const char* Layer) {
  EntityStart("POINT", Layer);
  GroupPoint(10, X, Y, Z);
}

// ARC around its centre, the angles in degrees.
extern "C" VORMALIN_API void VORMALIN_CALL DXFADDARC(double X, double Y, double Z, double Radius,
                                                     double StartAngle, double EndAngle,
                                                     const char* Layer) {
  EntityStart("ARC", Layer);
  GroupPoint(10, X, Y, Z);
  GroupFixed(40, Radius);
  GroupFixed(50, StartAngle);
  GroupFixed(51, EndAngle);
}

// SOLID from four corners given in order around the outline. A SOLID lists one side and then
// the opposite side in the same direction, so the fourth corner is written before the third.
extern "C" VORMALIN_API void VORMALIN_CALL DXFADDSOLID(double X1, double Y1, double Z1,
                                                       double X2, double Y2, double Z2,
                                                       double X3, double Y3, double Z3,
                                                       double X4, double Y4, double Z4,
                                                       const char* Layer) {
  EntityStart("SOLID", Layer);
  GroupPoint(10, X1, Y1, Z1);
  GroupPoint(11, X2, Y2, Z2);
  GroupPoint(12, X4, Y4, Z4);
  GroupPoint(13, X3, Y3, Z3);
}

// LINE.
extern "C" VORMALIN_API void VORMALIN_CALL DXFADDLINE(double X1, double Y1, double Z1,
                                                      double X2, double Y2, double Z2,
                                                      const char* Layer) {
  EntityStart("LINE", Layer);
  GroupPoint(10, X1, Y1, Z1);
  GroupPoint(11, X2, Y2, Z2);
}

// POLYLINE head: 66 = 1 announces the vertices that follow. No point, no flags.
extern "C" VORMALIN_API void VORMALIN_CALL DXFADDPOLY(const char* Layer) {
  EntityStart("POLYLINE", Layer);
  GroupString(66, "1");
}

// VERTEX of the open polyline, with the widths of the segment that starts at it.
extern "C" VORMALIN_API void VORMALIN_CALL DXFADDVERTEX(double X, double Y, double Z,
                                                        double StartWidth, double EndWidth,
                                                        const char* Layer) {
  EntityStart("VERTEX", Layer);
  GroupPoint(10, X, Y, Z);
  GroupFixed(40, StartWidth);
  GroupFixed(41, EndWidth);
}

// SEQEND, the end of a polyline; it has no layer.
extern "C" VORMALIN_API void VORMALIN_CALL DXFENDPOLY(void) {
  GroupString(0, "SEQEND");
}

// 3DFACE with the four corners in the order given.
extern "C" VORMALIN_API void VORMALIN_CALL DXFADD3DFACE(double X1, double Y1, double Z1,
                                                        double X2, double Y2, double Z2,
                                                        double X3, double Y3, double Z3,
                                                        double X4, double Y4, double Z4,
                                                        const char* Layer) {
  EntityStart("3DFACE", Layer);
  GroupPoint(10, X1, Y1, Z1);
  GroupPoint(11, X2, Y2, Z2);
  GroupPoint(12, X3, Y3, Z3);
  GroupPoint(13, X4, Y4, Z4);
}

// CIRCLE; its thickness (39, the extrusion along Z) comes after the radius.
extern "C" VORMALIN_API void VORMALIN_CALL DXFADDCIRCLE(double X, double Y, double Z, double Radius,
                                                        double Thickness, const char* Layer) {
  EntityStart("CIRCLE", Layer);
  GroupPoint(10, X, Y, Z);
  GroupFixed(40, Radius);
  GroupFixed(39, Thickness);
}
