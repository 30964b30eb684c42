// The HEADER section with the drawing's unit, and the TABLES section with line types of their
// own and layers that name one: the section procedures of a drawing that uses them, beside
// those of the fixed drawing (sections.cpp), whose bytes they leave as they are. In order:
//
//   DXFHEADERUNITS      HEADER with the extents and $INSUNITS
//   DXFSTARTLTYPETABLE  TABLES, the LTYPE table head and its entry CONTINUOUS
//   DXFADDLINETYPE / DXFADDSTDLINETYPE, per line type
//   DXFSTARTLAYERTABLE  end of the LTYPE table, LAYER table head
//   DXFADDLAYERLTYPE (or DXFADDLAYER), per layer
//   then DXFSTARTVIEWTABLE and DXFENDTABLES or DXFSTARTBLOCKS, as in any drawing.
//
// Pattern lengths and the dash lengths of the ready-made patterns are computed in Extended,
// where no finite Double and no sum of twelve of them can overflow or underflow, and rendered
// with the drawing's decimals.

#include <cstring>

#include "extended.h"
#include "output_file.h"
#include "writers.h"

namespace vormalin::body {

namespace {

// $INSUNITS: 0 unitless, 1 inches, 2 feet, 3 miles, 4 millimetres, 5 centimetres, 6 metres,
// 7 kilometres, 8 microinches, 9 mils, 10 yards, 11 angstroms, 12 nanometres, 13 microns,
// 14 decimetres, 15 decametres, 16 hectometres, 17 gigametres, 18 astronomical units,
// 19 light years, 20 parsecs.
constexpr int kLastUnit = 20;
// The most dash elements of one line type that the format's readers take.
constexpr int kMostElements = 12;
// A layer's colour: 1 to 255 (0 and 256 mean "by block" and "by layer", which a layer is not).
constexpr int kFirstColor = 1;
constexpr int kLastColor = 255;
// The bits of a layer's state: off (its colour written negative), frozen (flag 1), locked
// (flag 4).
constexpr int kLayerOff = 1;
constexpr int kLayerFrozen = 2;
constexpr int kLayerLocked = 4;
constexpr int kLayerFlagFrozen = 1;
constexpr int kLayerFlagLocked = 4;

bool Finite(double value) {
  const uint64_t bits = BitCast<uint64_t>(value);
  return ((bits >> 52) & 0x7FF) != 0x7FF;
}

// A ready-made pattern: its elements as multiples of the dash length (a dash positive, a gap
// negative, a dot 0), each multiple m given as m = numerator / divisor.
struct Pattern {
  const char* name;
  const char* description;
  int count;
  int numerators[4];
  int divisor;
};
constexpr Pattern kPatterns[] = {
    {"DASHED", "Dashed __ __ __", 2, {2, -1}, 2},                 // d, -d/2
    {"HIDDEN", "Hidden __ __ __", 2, {2, -1}, 2},                 // d, -d/2
    {"CENTER", "Center ____ _ ____ _", 4, {5, -1, 1, -1}, 5},     // d, -d/5, d/5, -d/5
    {"DOTTED", "Dotted . . . .", 2, {0, -1}, 2},                  // dot, -d/2
    {"DASHDOT", "Dash dot __ . __ .", 4, {2, -1, 0, -1}, 2},      // d, -d/2, dot, -d/2
};

// The LTYPE entry of `count` elements with their total, the sum of their magnitudes; expanded
// into each body, whose check its End is.
VORMALIN_IN_BODY int LineTypeEntry(OutputFile& file, const char* name, const char* description,
                                   int count, const Extended* elements) {
  Extended total{};
  for (int i = 0; i < count; ++i) total = Add(total, Abs(elements[i]));
  Record record(file);
  record.Literal(0, "LTYPE");
  record.String(2, name);
  record.Literal(70, "0");
  record.String(3, description);
  record.Literal(72, "65");  // alignment 'A'
  record.Integer(73, count);
  record.Fixed(40, total);
  for (int i = 0; i < count; ++i) record.Fixed(49, elements[i]);
  return record.End();
}

}  // namespace

// The HEADER section of DXFHEADER with the unit of the drawing's coordinates after the
// extents (0 to 20; anything else is refused).
int DXFHEADERUNITS(OutputFile& file, double MinX, double MinY, double MaxX, double MaxY,
                   int16_t Units) {
  if (Units < 0 || Units > kLastUnit) return Refuse(file);
  Record record(file);
  HeaderWithExtents(record, MinX, MinY, MaxX, MaxY);
  record.Literal(9, "$INSUNITS");
  record.Integer(70, Units);
  record.Literal(0, "ENDSEC");
  return record.End();
}

// Opens TABLES and the LTYPE table, announcing the caller's LineTypeCount entries and the one
// it writes itself, CONTINUOUS (as DXFSTARTTABLES writes it); the table is left open for
// DXFADDLINETYPE and DXFADDSTDLINETYPE. A negative count is refused.
int DXFSTARTLTYPETABLE(OutputFile& file, int16_t LineTypeCount) {
  if (LineTypeCount < 0) return Refuse(file);
  Record record(file);
  TablesWithLineTypes(record);
  record.Integer(70, LineTypeCount + 1);
  ContinuousLineType(record);
  return record.End();
}

// One LTYPE entry of the caller's pattern: ElementCount (0 to 12) finite lengths, a dash
// positive, a gap negative, a dot 0. A longer pattern, a missing one or an element that is
// not finite is refused.
int DXFADDLINETYPE(OutputFile& file, const char* Name, const char* Description,
                   int16_t ElementCount, const double* Elements) {
  if (ElementCount < 0 || ElementCount > kMostElements) return Refuse(file);
  if (ElementCount > 0 && Elements == nullptr) return Refuse(file);
  Extended elements[kMostElements];
  for (int i = 0; i < ElementCount; ++i) {
    if (!Finite(Elements[i])) return Refuse(file);
    elements[i] = FromDouble(Elements[i]);
  }
  return LineTypeEntry(file, Name, Description, ElementCount, elements);
}

// One LTYPE entry of a ready-made pattern, named DASHED, HIDDEN, CENTER, DOTTED or DASHDOT,
// scaled so that its (long) dash is DashLength: DASHED and HIDDEN d, -d/2; CENTER d, -d/5,
// d/5, -d/5; DOTTED dot, -d/2; DASHDOT d, -d/2, dot, -d/2. Another name, or a DashLength that
// is not a positive finite number, is refused.
int DXFADDSTDLINETYPE(OutputFile& file, const char* Name, double DashLength) {
  if (Name == nullptr || !Finite(DashLength) || !(DashLength > 0)) return Refuse(file);
  for (const Pattern& pattern : kPatterns) {
    if (std::strcmp(Name, pattern.name) != 0) continue;
    const Extended dash = FromDouble(DashLength);
    const Extended divisor = FromInteger(pattern.divisor);
    Extended elements[4];
    for (int i = 0; i < pattern.count; ++i) {
      elements[i] = Divide(Multiply(dash, FromInteger(pattern.numerators[i])), divisor);
    }
    return LineTypeEntry(file, pattern.name, pattern.description, pattern.count, elements);
  }
  return Refuse(file);
}

// Ends the LTYPE table and opens the LAYER table, whose head announces LayerCount entries;
// left open for DXFADDLAYERLTYPE and DXFADDLAYER.
int DXFSTARTLAYERTABLE(OutputFile& file, int16_t LayerCount) {
  Record record(file);
  record.Literal(0, "ENDTAB");
  record.Literal(0, "TABLE");
  record.Literal(2, "LAYER");
  record.Integer(70, LayerCount);
  return record.End();
}

// One LAYER entry with its line type and its state: the sum of 1 (off: the colour is written
// negative), 2 (frozen: flag 1) and 4 (locked: flag 4). A colour outside 1 to 255 or a state
// outside 0 to 7 is refused.
int DXFADDLAYERLTYPE(OutputFile& file, const char* Layer, int16_t Color, const char* LineType,
                     int16_t State) {
  if (Color < kFirstColor || Color > kLastColor) return Refuse(file);
  if (State < 0 || State > (kLayerOff | kLayerFrozen | kLayerLocked)) return Refuse(file);
  const int flags = ((State & kLayerFrozen) != 0 ? kLayerFlagFrozen : 0) |
                    ((State & kLayerLocked) != 0 ? kLayerFlagLocked : 0);
  Record record(file);
  record.Literal(0, "LAYER");
  record.String(2, Layer);
  record.Integer(70, flags);
  record.Integer(62, (State & kLayerOff) != 0 ? -Color : Color);
  record.String(6, LineType);
  return record.End();
}

}  // namespace vormalin::body
