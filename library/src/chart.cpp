// The chart helpers: a filled bar and labelled horizontal and vertical axes. The bar, the
// axis lines and the ticks go through DXFADDSOLID and DXFADDLINE, the entry points an outside
// caller uses; the labels are TEXT records written here.
//
// Precision. The step between ticks and the Y-axis label width estimate are kept as Doubles.
// Everything else (tick positions, the label offsets, the bar's corners) is computed in
// Extended: rounded to Double only where it is passed to an entity writer, and rendered
// straight from Extended in the label groups. So a tick and its label can differ in the last
// digit shown. Every arithmetic step reports its floating-point faults at once, when the
// caller has them unmasked; a masked fault lets its INF or NAN through to the text.

#include "decimals.h"
#include "extended.h"
#include "failure.h"
#include "format.h"
#include "output_file.h"
#include "vormalin.h"

using namespace vormalin;

namespace {

// 0.25 exactly: the tick length, the label height, the character width estimate and the gap
// added to the Y-axis label width estimate.
constexpr Extended kQuarter{0x8000000000000000u, 0x3FFD};
constexpr Extended kTickLength = kQuarter;
constexpr Extended kLabelHeight = kQuarter;
constexpr Extended kCharacterWidth = kQuarter;
constexpr Extended kLabelGap = kQuarter;

// How far an X-axis label lies below the axis: the Extended nearest 0.35, that is
// 0xB333333333333333 * 2^-65 = 0.349999999999999999994578... (the significand is
// (7 * 2^63 - 1) / 5, one fifth of a unit below 0.35). Not the Double nearest 0.35, which lies
// further below.
constexpr Extended kLabelDrop{0xB333333333333333u, 0x3FFD};

// A label's text: the fixed rendering of its tick position (FormatDecimals), NUL-terminated.
constexpr int kLabelSize = kRealTextSize + 1;

// One Extended operation, its faults reported before anything else happens.
template <Extended (*Operation)(Extended, Extended, unsigned*)>
Extended Checked(Extended a, Extended b) {
  unsigned flags = 0;
  const Extended result = Operation(a, b, &flags);
  CheckArithmetic(flags);
  return result;
}

// A Double argument taken into the arithmetic. Loading a signalling NaN is an invalid
// operation, reported like the faults of the steps that use it; the load's other flag
// (denormal) is not a fault of these steps, as a denormal argument is exact in Extended.
Extended Loaded(double value) {
  unsigned flags = 0;
  const Extended result = FromDouble(value, &flags);
  CheckArithmetic(flags & kFlagInvalid);
  return result;
}

// The Double that an Extended value becomes when it is passed on or stored. This helper and
// the next are inlined: on 32-bit x86 a Double returned by a call comes back in an x87
// register, whose load of a denormal would set a flag in the caller's x87 status word.
[[gnu::always_inline]] inline double Rounded(Extended value) {
  unsigned flags = 0;
  const double result = ToDouble(value, &flags);
  CheckArithmetic(flags);
  return result;
}

// The step between ticks, (end - start) / divisions, kept as a Double. Divisions = 0 divides
// by zero here, before anything of the axis is written.
[[gnu::always_inline]] inline double AxisStep(double start, double end, int16_t divisions) {
  return Rounded(Checked<Divide>(Checked<Subtract>(Loaded(end), Loaded(start)),
                                 FromInteger(divisions)));
}

// Tick i of an axis, at start + i * step: its position, the Double that the tick line gets,
// and its label text, the position with the chosen decimals.
struct Tick {
  Extended position;
  double rounded;
  char label[kLabelSize];
};

Tick MakeTick(double start, int i, double step) {
  Tick tick;
  tick.position =
      Checked<Add>(Loaded(start), Checked<Multiply>(FromInteger(i), Loaded(step)));
  tick.label[FormatDecimals(tick.position, tick.label)] = '\0';
  tick.rounded = Rounded(tick.position);
  return tick;
}

// The groups that end every axis label: Z as the integer 0, the text height, the text.
VORMALIN_IN_PROCEDURE void LabelEnd(Record& record, const char* label) {
  record.Integer(30, 0);
  record.Scientific(40, kLabelHeight);
  record.String(1, label);
}

}  // namespace

// A SOLID rectangle from (X, Y) to (X + Width, Y + Height), corners given around the outline.
// A negative Width or Height draws to the left or downwards.
extern "C" VORMALIN_API void VORMALIN_CALL DXFADDBAR(double X, double Y, double Width,
                                                     double Height, const char* Layer) {
  const double right = Rounded(Checked<Add>(Loaded(X), Loaded(Width)));
  const double top = Rounded(Checked<Add>(Loaded(Y), Loaded(Height)));
  DXFADDSOLID(X, Y, 0.0, right, Y, 0.0, right, top, 0.0, X, top, 0.0, Layer);
}

// A horizontal axis at height Y from XStart to XEnd with Divisions + 1 ticks rising above it,
// each labelled with its X below the axis. A negative Divisions draws the axis line alone.
extern "C" VORMALIN_API void VORMALIN_CALL DXFADDXAXIS(double XStart, double Y, double XEnd,
                                                       int16_t Divisions, const char* Layer) {
  const double step = AxisStep(XStart, XEnd, Divisions);
  DXFADDLINE(XStart, Y, 0.0, XEnd, Y, 0.0, Layer);
  if (Divisions < 0) return;

  const double tick_top = Rounded(Checked<Add>(Loaded(Y), kTickLength));
  const Extended label_y = Checked<Subtract>(Loaded(Y), kLabelDrop);
  for (int i = 0; i <= Divisions; ++i) {
    const Tick tick = MakeTick(XStart, i, step);
    DXFADDLINE(tick.rounded, tick_top, 0.0, tick.rounded, Y, 0.0, Layer);
    Record label;
    label.Entity("TEXT", Layer);
    label.Fixed(10, tick.position);
    label.Scientific(20, label_y);
    LabelEnd(label, tick.label);
    label.End();
  }
}

// A vertical axis at X from YStart to YEnd with Divisions + 1 ticks reaching to the right,
// each labelled with its Y. All labels start at one X, left of the axis by the width
// estimated for the label of YEnd. A negative Divisions draws the axis line alone.
extern "C" VORMALIN_API void VORMALIN_CALL DXFADDYAXIS(double X, double YStart, double YEnd,
                                                       int16_t Divisions, const char* Layer) {
  const double step = AxisStep(YStart, YEnd, Divisions);
  char end_text[kRealTextSize];
  const int end_length = FormatDecimals(FromDouble(YEnd), end_text);
  const double label_width = Rounded(Checked<Add>(
      Checked<Multiply>(kCharacterWidth, FromInteger(end_length)), kLabelGap));
  DXFADDLINE(X, YStart, 0.0, X, YEnd, 0.0, Layer);
  if (Divisions < 0) return;

  const double tick_end = Rounded(Checked<Add>(Loaded(X), kTickLength));
  const Extended label_x = Checked<Subtract>(Loaded(X), Loaded(label_width));
  for (int i = 0; i <= Divisions; ++i) {
    const Tick tick = MakeTick(YStart, i, step);
    DXFADDLINE(X, tick.rounded, 0.0, tick_end, tick.rounded, 0.0, Layer);
    Record label;
    label.Entity("TEXT", Layer);
    label.Whole(10, label_x);
    label.Scientific(20, tick.position);
    LabelEnd(label, tick.label);
    label.End();
  }
}
