// The entity writers. Each call writes one complete record into the ENTITIES section: group 0
// with the type name, group 8 with the layer (SEQEND has none), then the entity's own groups
// in a fixed order. Every Double is written with the chosen decimals (one by default), every Z
// included, a Z of 0 as well; nothing is computed, scaled or checked first.

#include "output_file.h"
#include "writers.h"

namespace vormalin::body {

// TEXT whose insertion point is also its alignment point (11/21/31, the same text again).
// The seventh parameter goes under 72, written before the sixth under 73.
int DXFADDTEXT11(OutputFile& file, double X, double Y, double Z, double Height, double Rotation,
                 int16_t VerticalAlign, int16_t HorizontalJustify, const char* Text,
                 const char* Layer) {
  Record record(file);
  record.Entity("TEXT", Layer);
  record.Point(10, X, Y, Z);
  record.Fixed(40, Height);
  record.String(1, Text);
  record.Fixed(50, Rotation);
  record.Integer(72, HorizontalJustify);
  record.Integer(73, VerticalAlign);
  record.Point(11, X, Y, Z);
  return record.End();
}

// TEXT at its insertion point, without justification.
int DXFADDTEXT10(OutputFile& file, double X, double Y, double Z, double Height, double Rotation,
                 const char* Text, const char* Layer) {
  Record record(file);
  record.Entity("TEXT", Layer);
  record.Point(10, X, Y, Z);
  record.Fixed(40, Height);
  record.String(1, Text);
  record.Fixed(50, Rotation);
  return record.End();
}

// POINT.
int DXFADDPOINT(OutputFile& file, double X, double Y, double Z, const char* Layer) {
  Record record(file);
  record.Entity("POINT", Layer);
  record.Point(10, X, Y, Z);
  return record.End();
}

// ARC around its centre, the angles in degrees.
int DXFADDARC(OutputFile& file, double X, double Y, double Z, double Radius, double StartAngle,
              double EndAngle, const char* Layer) {
  Record record(file);
  record.Entity("ARC", Layer);
  record.Point(10, X, Y, Z);
  record.Fixed(40, Radius);
  record.Fixed(50, StartAngle);
  record.Fixed(51, EndAngle);
  return record.End();
}

// SOLID from four corners given in order around the outline. A SOLID lists one side and then
// the opposite side in the same direction, so the fourth corner is written before the third.
int DXFADDSOLID(OutputFile& file, double X1, double Y1, double Z1, double X2, double Y2, double Z2,
                double X3, double Y3, double Z3, double X4, double Y4, double Z4,
                const char* Layer) {
  Record record(file);
  record.Entity("SOLID", Layer);
  record.Point(10, X1, Y1, Z1);
  record.Point(11, X2, Y2, Z2);
  record.Point(12, X4, Y4, Z4);
  record.Point(13, X3, Y3, Z3);
  return record.End();
}

// LINE.
int DXFADDLINE(OutputFile& file, double X1, double Y1, double Z1, double X2, double Y2, double Z2,
               const char* Layer) {
  Record record(file, "LINE", Layer, X1, Y1, Z1, X2, Y2, Z2);
  return record.End();
}

// POLYLINE head: 66 = 1 announces the vertices that follow. No point, no flags.
int DXFADDPOLY(OutputFile& file, const char* Layer) {
  Record record(file);
  record.Entity("POLYLINE", Layer);
  record.Literal(66, "1");
  return record.End();
}

// VERTEX of the open polyline, with the widths of the segment that starts at it.
int DXFADDVERTEX(OutputFile& file, double X, double Y, double Z, double StartWidth, double EndWidth,
                 const char* Layer) {
  Record record(file);
  record.Entity("VERTEX", Layer);
  record.Point(10, X, Y, Z);
  record.Fixed(40, StartWidth);
  record.Fixed(41, EndWidth);
  return record.End();
}

// SEQEND, the end of a polyline; it has no layer.
int DXFENDPOLY(OutputFile& file) {
  Record record(file);
  record.Literal(0, "SEQEND");
  return record.End();
}

// 3DFACE with the four corners in the order given.
int DXFADD3DFACE(OutputFile& file, double X1, double Y1, double Z1, double X2, double Y2, double Z2,
                 double X3, double Y3, double Z3, double X4, double Y4, double Z4,
                 const char* Layer) {
  Record record(file);
  record.Entity("3DFACE", Layer);
  record.Point(10, X1, Y1, Z1);
  record.Point(11, X2, Y2, Z2);
  record.Point(12, X3, Y3, Z3);
  record.Point(13, X4, Y4, Z4);
  return record.End();
}

// CIRCLE; its thickness (39, the extrusion along Z) comes after the radius.
int DXFADDCIRCLE(OutputFile& file, double X, double Y, double Z, double Radius, double Thickness,
                 const char* Layer) {
  Record record(file);
  record.Entity("CIRCLE", Layer);
  record.Point(10, X, Y, Z);
  record.Fixed(40, Radius);
  record.Fixed(39, Thickness);
  return record.End();
}

}  // namespace vormalin::body
