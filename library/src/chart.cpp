// The chart helpers: a filled bar and labelled horizontal and vertical axes. The bar, the
// axis lines and the ticks are written by the bodies of DXFADDSOLID and DXFADDLINE, whose
// checks report them; the labels are TEXT records written here.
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
#include "writers.h"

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

// The faults of the arithmetic of one call. For the drawing of the 24 procedures a fault that
// the caller has unmasked ends the process at once, at the step that raised it. A drawing of
// the caller's own must write nothing for a call that faults: its call runs the steps once
// without writing (`writes` false), keeping the number of the first step that faults, the
// number the other face ends with, and runs them again to write only when none faults.
struct Arithmetic {
  bool immediate;  // every step's faults are reported as they arise
  bool writes;
  int fault = 0;

  void Check(unsigned step_flags) {
    if (immediate) {
      CheckArithmetic(step_flags);
    } else if (fault == 0) {
      fault = UnmaskedFault(step_flags);
    }
  }
};

// One Extended operation, its faults reported before anything else happens.
template <Extended (*Operation)(Extended, Extended, unsigned*)>
Extended Checked(Arithmetic& arithmetic, Extended a, Extended b) {
  unsigned flags = 0;
  const Extended result = Operation(a, b, &flags);
  arithmetic.Check(flags);
  return result;
}

// A Double argument taken into the arithmetic. Loading a signalling NaN is an invalid
// operation, reported like the faults of the steps that use it; the load's other flag
// (denormal) is not a fault of these steps, as a denormal argument is exact in Extended.
Extended Loaded(Arithmetic& arithmetic, double value) {
  unsigned flags = 0;
  const Extended result = FromDouble(value, &flags);
  arithmetic.Check(flags & kFlagInvalid);
  return result;
}

// The Double that an Extended value becomes when it is passed on or stored. This helper and
// the next are inlined: on 32-bit x86 a Double returned by a call comes back in an x87
// register, whose load of a denormal would set a flag in the caller's x87 status word.
[[gnu::always_inline]] inline double Rounded(Arithmetic& arithmetic, Extended value) {
  unsigned flags = 0;
  const double result = ToDouble(value, &flags);
  arithmetic.Check(flags);
  return result;
}

// The step between ticks, (end - start) / divisions, kept as a Double. Divisions = 0 divides
// by zero here, before anything of the axis is written.
[[gnu::always_inline]] inline double AxisStep(Arithmetic& arithmetic, double start, double end,
                                              int16_t divisions) {
  return Rounded(arithmetic,
                 Checked<Divide>(arithmetic,
                                 Checked<Subtract>(arithmetic, Loaded(arithmetic, end),
                                                   Loaded(arithmetic, start)),
                                 FromInteger(divisions)));
}

// Tick i of an axis, at start + i * step: its position, the Double that the tick line gets,
// and its label text, the position with the drawing's decimals.
struct Tick {
  Extended position;
  double rounded;
  char label[kLabelSize];
};

Tick MakeTick(Arithmetic& arithmetic, double start, int i, double step, int decimals) {
  Tick tick;
  tick.position = Checked<Add>(arithmetic, Loaded(arithmetic, start),
                               Checked<Multiply>(arithmetic, FromInteger(i),
                                                 Loaded(arithmetic, step)));
  tick.label[FormatDecimals(tick.position, decimals, tick.label)] = '\0';
  tick.rounded = Rounded(arithmetic, tick.position);
  return tick;
}

// The groups that end every axis label: Z as the integer 0, the text height, the text. Expanded
// where it is used, as the groups are, so that a device's check of each lies in the axis's body.
VORMALIN_IN_BODY void LabelEnd(Record& record, const char* label) {
  record.Integer(30, 0);
  record.Scientific(40, kLabelHeight);
  record.String(1, label);
}

// The entity writers that the chart helpers call, at Z 0.
int Solid(OutputFile& file, double x1, double y1, double x2, double y2, double x3, double y3,
          double x4, double y4, const char* layer) {
  return body::DXFADDSOLID(file, x1, y1, 0.0, x2, y2, 0.0, x3, y3, 0.0, x4, y4, 0.0, layer);
}

int Line(OutputFile& file, double x1, double y1, double x2, double y2, const char* layer) {
  return body::DXFADDLINE(file, x1, y1, 0.0, x2, y2, 0.0, layer);
}

// Runs `steps` (a chart helper's body, given an Arithmetic) by the rules of Arithmetic:
// returns 0 or the failure, of the arithmetic or of the drawing.
template <typename Steps>
int RunChecked(OutputFile& file, Steps steps) {
  if (file.ends_caller) {
    Arithmetic arithmetic{true, true};
    return steps(arithmetic);
  }
  if (const int error = file.error.load(std::memory_order_relaxed); error != 0) return error;
  Arithmetic trial{false, false};
  steps(trial);
  if (trial.fault != 0) return Refused(file, trial.fault, nullptr);
  Arithmetic arithmetic{false, true};
  return steps(arithmetic);
}

}  // namespace

namespace vormalin::body {

// A SOLID rectangle from (X, Y) to (X + Width, Y + Height), corners given around the outline.
// A negative Width or Height draws to the left or downwards.
int DXFADDBAR(OutputFile& file, double X, double Y, double Width, double Height,
              const char* Layer) {
  return RunChecked(file, [&](Arithmetic& arithmetic) {
    const double right = Rounded(
        arithmetic, Checked<Add>(arithmetic, Loaded(arithmetic, X), Loaded(arithmetic, Width)));
    const double top = Rounded(
        arithmetic, Checked<Add>(arithmetic, Loaded(arithmetic, Y), Loaded(arithmetic, Height)));
    if (!arithmetic.writes) return 0;
    return Solid(file, X, Y, right, Y, right, top, X, top, Layer);
  });
}

// A horizontal axis at height Y from XStart to XEnd with Divisions + 1 ticks rising above it,
// each labelled with its X below the axis. A negative Divisions draws the axis line alone.
int DXFADDXAXIS(OutputFile& file, double XStart, double Y, double XEnd, int16_t Divisions,
                const char* Layer) {
  const int decimals = file.decimals.load(std::memory_order_relaxed);
  return RunChecked(file, [&](Arithmetic& arithmetic) {
    const double step = AxisStep(arithmetic, XStart, XEnd, Divisions);
    if (arithmetic.writes) {
      if (const int error = Line(file, XStart, Y, XEnd, Y, Layer); error != 0) return error;
    }
    if (Divisions < 0) return 0;

    const double tick_top =
        Rounded(arithmetic, Checked<Add>(arithmetic, Loaded(arithmetic, Y), kTickLength));
    const Extended label_y = Checked<Subtract>(arithmetic, Loaded(arithmetic, Y), kLabelDrop);
    for (int i = 0; i <= Divisions; ++i) {
      const Tick tick = MakeTick(arithmetic, XStart, i, step, decimals);
      if (!arithmetic.writes) continue;
      if (const int error = Line(file, tick.rounded, tick_top, tick.rounded, Y, Layer);
          error != 0) {
        return error;
      }
      Record label(file);
      label.Entity("TEXT", Layer);
      label.Fixed(10, tick.position);
      label.Scientific(20, label_y);
      LabelEnd(label, tick.label);
      if (const int error = label.End(); error != 0) return error;
    }
    return 0;
  });
}

// A vertical axis at X from YStart to YEnd with Divisions + 1 ticks reaching to the right,
// each labelled with its Y. All labels start at one X, left of the axis by the width
// estimated for the label of YEnd. A negative Divisions draws the axis line alone.
int DXFADDYAXIS(OutputFile& file, double X, double YStart, double YEnd, int16_t Divisions,
                const char* Layer) {
  const int decimals = file.decimals.load(std::memory_order_relaxed);
  return RunChecked(file, [&](Arithmetic& arithmetic) {
    const double step = AxisStep(arithmetic, YStart, YEnd, Divisions);
    char end_text[kRealTextSize];
    const int end_length = FormatDecimals(FromDouble(YEnd), decimals, end_text);
    const double label_width = Rounded(
        arithmetic,
        Checked<Add>(arithmetic,
                     Checked<Multiply>(arithmetic, kCharacterWidth, FromInteger(end_length)),
                     kLabelGap));
    if (arithmetic.writes) {
      if (const int error = Line(file, X, YStart, X, YEnd, Layer); error != 0) return error;
    }
    if (Divisions < 0) return 0;

    const double tick_end =
        Rounded(arithmetic, Checked<Add>(arithmetic, Loaded(arithmetic, X), kTickLength));
    const Extended label_x =
        Checked<Subtract>(arithmetic, Loaded(arithmetic, X), Loaded(arithmetic, label_width));
    for (int i = 0; i <= Divisions; ++i) {
      const Tick tick = MakeTick(arithmetic, YStart, i, step, decimals);
      if (!arithmetic.writes) continue;
      if (const int error = Line(file, X, tick.rounded, tick_end, tick.rounded, Layer);
          error != 0) {
        return error;
      }
      Record label(file);
      label.Entity("TEXT", Layer);
      label.Whole(10, label_x);
      label.Scientific(20, tick.position);
      LabelEnd(label, tick.label);
      if (const int error = label.End(); error != 0) return error;
    }
    return 0;
  });
}

}  // namespace vormalin::body
