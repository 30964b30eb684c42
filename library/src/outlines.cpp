// Polylines that are closed or hold arcs: a POLYLINE head with flags, and a VERTEX with the
// bulge of the segment that starts at it. The rest of a polyline is DXFADDVERTEX and
// DXFENDPOLY, as in any drawing.
//
// A bulge is the tangent of a quarter of the arc's angle (1 a half circle, negative clockwise,
// 0 a straight segment): a ratio, not a length, so it is written in scientific notation with
// 15 significant digits (FormatScientific) whatever the drawing's decimals. The text is within
// |db| <= 5e-15 |b| of the bulge, so its angle 4 atan(b) is within
// 4 |db| / (1 + b^2) <= 2e-14 |b| / (1 + b^2) <= 1e-14 radians, for any bulge.

#include "output_file.h"
#include "writers.h"

namespace vormalin::body {

namespace {
constexpr int kClosed = 1;              // the last vertex joins the first
constexpr int kContinuousPattern = 128;  // the line type's pattern runs on around the vertices
}  // namespace

// POLYLINE head as DXFADDPOLY writes it, then its flags: 0, 1 (closed), 128 (the pattern
// continuous around the vertices) or 129; other flags, which change what a vertex means, are
// refused.
int DXFADDPOLYFLAGS(OutputFile& file, int16_t Flags, const char* Layer) {
  if ((Flags & ~(kClosed | kContinuousPattern)) != 0) return Refuse(file);
  Record record(file);
  record.Entity("POLYLINE", Layer);
  record.Literal(66, "1");
  record.Integer(70, Flags);
  return record.End();
}

// VERTEX as DXFADDVERTEX writes it, then the bulge of the segment that starts at it.
int DXFADDBULGEVERTEX(OutputFile& file, double X, double Y, double Z, double StartWidth,
                      double EndWidth, double Bulge, const char* Layer) {
  Record record(file);
  record.Entity("VERTEX", Layer);
  record.Point(10, X, Y, Z);
  record.Fixed(40, StartWidth);
  record.Fixed(41, EndWidth);
  record.Scientific(42, FromDouble(Bulge));
  return record.End();
}

}  // namespace vormalin::body
