// The entity writers. Each call writes one complete record into the ENTITIES section: group 0
// with the type name, group 8 with the layer (SEQEND has none), then the entity's own groups
// in a fixed order. Every Double is written with the chosen decimals (one by default), every Z
// included, a Z of 0 as well; nothing is computed, scaled or checked first.

#include "output_file.h"
#include "vormalin.h"

using namespace vormalin;

// TEXT whose insertion point is also its alignment point (11/21/31, the same text again).
// The seventh parameter goes under 72, written before the sixth under 73.
extern "C" VORMALIN_API void VORMALIN_CALL DXFADDTEXT11(double X, double Y, double Z, double Height,
                                                        double Rotation, int16_t VerticalAlign,
                                                        int16_t HorizontalJustify, const char* Text,
                                                        const char* Layer) {
  Record record;
  record.Entity("TEXT", Layer);
  record.Point(10, X, Y, Z);
  record.Fixed(40, Height);
  record.String(1, Text);
  record.Fixed(50, Rotation);
  record.Integer(72, HorizontalJustify);
  record.Integer(73, VerticalAlign);
  record.Point(11, X, Y, Z);
  record.End();
}

// TEXT at its insertion point, without justification.
extern "C" VORMALIN_API void VORMALIN_CALL DXFADDTEXT10(double X, double Y, double Z, double Height,
                                                        double Rotation, const char* Text,
                                                        const char* Layer) {
  Record record;
  record.Entity("TEXT", Layer);
  record.Point(10, X, Y, Z);
  record.Fixed(40, Height);
  record.String(1, Text);
  record.Fixed(50, Rotation);
  record.End();
}

// POINT.
extern "C" VORMALIN_API void VORMALIN_CALL DXFADDPOINT(double X, double Y, double Z,
                                                       const char* Layer) {
  Record record;
  record.Entity("POINT", Layer);
  record.Point(10, X, Y, Z);
  record.End();
}

// ARC around its centre, the angles in degrees.
extern "C" VORMALIN_API void VORMALIN_CALL DXFADDARC(double X, double Y, double Z, double Radius,
                                                     double StartAngle, double EndAngle,
                                                     const char* Layer) {
  Record record;
  record.Entity("ARC", Layer);
  record.Point(10, X, Y, Z);
  record.Fixed(40, Radius);
  record.Fixed(50, StartAngle);
  record.Fixed(51, EndAngle);
  record.End();
}

// SOLID from four corners given in order around the outline. A SOLID lists one side and then
// the opposite side in the same direction, so the fourth corner is written before the third.
extern "C" VORMALIN_API void VORMALIN_CALL DXFADDSOLID(double X1, double Y1, double Z1,
                                                       double X2, double Y2, double Z2,
                                                       double X3, double Y3, double Z3,
                                                       double X4, double Y4, double Z4,
                                                       const char* Layer) {
  Record record;
  record.Entity("SOLID", Layer);
  record.Point(10, X1, Y1, Z1);
  record.Point(11, X2, Y2, Z2);
  record.Point(12, X4, Y4, Z4);
  record.Point(13, X3, Y3, Z3);
  record.End();
}

// LINE.
extern "C" VORMALIN_API void VORMALIN_CALL DXFADDLINE(double X1, double Y1, double Z1,
                                                      double X2, double Y2, double Z2,
                                                      const char* Layer) {
  Record record;
  record.Entity("LINE", Layer);
  record.Point(10, X1, Y1, Z1);
  record.Point(11, X2, Y2, Z2);
  record.End();
}

// POLYLINE head: 66 = 1 announces the vertices that follow. No point, no flags.
extern "C" VORMALIN_API void VORMALIN_CALL DXFADDPOLY(const char* Layer) {
  Record record;
  record.Entity("POLYLINE", Layer);
  record.Literal(66, "1");
  record.End();
}

// VERTEX of the open polyline, with the widths of the segment that starts at it.
extern "C" VORMALIN_API void VORMALIN_CALL DXFADDVERTEX(double X, double Y, double Z,
                                                        double StartWidth, double EndWidth,
                                                        const char* Layer) {
  Record record;
  record.Entity("VERTEX", Layer);
  record.Point(10, X, Y, Z);
  record.Fixed(40, StartWidth);
  record.Fixed(41, EndWidth);
  record.End();
}

// SEQEND, the end of a polyline; it has no layer.
extern "C" VORMALIN_API void VORMALIN_CALL DXFENDPOLY(void) {
  Record record;
  record.Literal(0, "SEQEND");
  record.End();
}

// 3DFACE with the four corners in the order given.
extern "C" VORMALIN_API void VORMALIN_CALL DXFADD3DFACE(double X1, double Y1, double Z1,
                                                        double X2, double Y2, double Z2,
                                                        double X3, double Y3, double Z3,
                                                        double X4, double Y4, double Z4,
                                                        const char* Layer) {
  Record record;
  record.Entity("3DFACE", Layer);
  record.Point(10, X1, Y1, Z1);
  record.Point(11, X2, Y2, Z2);
  record.Point(12, X3, Y3, Z3);
  record.Point(13, X4, Y4, Z4);
  record.End();
}

// CIRCLE; its thickness (39, the extrusion along Z) comes after the radius.
extern "C" VORMALIN_API void VORMALIN_CALL DXFADDCIRCLE(double X, double Y, double Z, double Radius,
                                                        double Thickness, const char* Layer) {
  Record record;
  record.Entity("CIRCLE", Layer);
  record.Point(10, X, Y, Z);
  record.Fixed(40, Radius);
  record.Fixed(39, Thickness);
  record.End();
}
