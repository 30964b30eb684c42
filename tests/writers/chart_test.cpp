// The chart helpers: the bar's corners, the axes' lines, ticks and labels, the two precisions
// of their arithmetic, and the floating-point faults of the step.
#include <bit>
#include <cfenv>
#include <cstdint>
#include <string>

#include "bits.h"
#include "axis_records.h"
#include "dxf_test.h"

namespace {

using vormalin_test::Crlf;
using vormalin_test::Label;
using vormalin_test::ReadFile;
using vormalin_test::SameText;
using vormalin_test::TempPath;
using vormalin_test::Written;

constexpr const char* kLayer = vormalin_test::kAxisLayer;
// A NaN with the quiet bit clear: taking it into arithmetic is an invalid operation.
constexpr double kSignallingNan = vormalin::BitCast<double>(uint64_t{0x7FF0000000000001});
// A LINE of the axes, with one decimal.
std::string Line(const char* x1, const char* y1, const char* x2, const char* y2) {
  return vormalin_test::AxisLine("0.0", x1, y1, x2, y2);
}

// An X-axis tick rising 0.25 above an axis at Y = 0, and its label 0.35 below the axis.
// -0.35 is the Extended nearest 0.35, negated, in scientific notation.
std::string XTickAtZero(const char* x) {
  return Line(x, "0.3", x, "0.0") + Label(x, "-3.50000000000000E-0001", x);
}

// The SOLID of a bar from (x, y) to (x + width, y + height): corners around the outline,
// so the record holds (x, y), (x + width, y), (x, y + height), (x + width, y + height).
std::string BarSolid(const char* x, const char* y, const char* x_width, const char* y_height) {
  return Crlf({"0", "SOLID", "8", "BARS",
               "10", x, "20", y, "30", "0.0",
               "11", x_width, "21", y, "31", "0.0",
               "12", x, "22", y_height, "32", "0.0",
               "13", x_width, "23", y_height, "33", "0.0"});
}

TEST(Bar, IsASolidWithCornersAroundTheOutline) {
  EXPECT_TRUE(SameText(BarSolid("1.0", "0.0", "2.0", "5.5"),
                       Written([] { DXFADDBAR(1, 0, 1, 5.5, "BARS"); })));
  // Negative sizes reach left and down.
  EXPECT_TRUE(SameText(BarSolid("3.0", "2.0", "2.0", "1.5"),
                       Written([] { DXFADDBAR(3, 2, -1, -0.5, "BARS"); })));
}

TEST(XAxis, TenDivisions) {
  std::string expected = Line("0.0", "0.0", "10.0", "0.0");
  for (const char* x : {"0.0", "1.0", "2.0", "3.0", "4.0", "5.0", "6.0", "7.0", "8.0", "9.0",
                        "10.0"}) {
    expected += XTickAtZero(x);
  }
  EXPECT_TRUE(SameText(expected, Written([] { DXFADDXAXIS(0, 0, 10, 10, kLayer); })));
}

// An X axis with one division from `start` to `end` at height `y`: the axis line, then a
// tick rising to `top` and a label at `drop` at each end.
std::string OneDivisionXAxis(const char* start, const char* end, const char* y, const char* top,
                             const char* drop) {
  return Line(start, y, end, y) + Line(start, top, start, y) + Label(start, drop, start) +
         Line(end, top, end, y) + Label(end, drop, end);
}

TEST(XAxis, OneDivisionGivesTicksAtBothEnds) {
  // Y + 0.25 = 0.75 -> "0.8"; Y - 0.35 = 0.150000000000000000005...
  EXPECT_TRUE(SameText(OneDivisionXAxis("2.0", "4.0", "0.5", "0.8", " 1.50000000000000E-0001"),
                       Written([] { DXFADDXAXIS(2, 0.5, 4, 1, kLayer); })));
}

// The label drop is the Extended nearest 0.35, c = 0xB333333333333333 * 2^-65, one fifth of
// a unit below 0.35: 0.35 - c = 2^-65 / 5 = 5.42101086242752217...e-21. The Double nearest
// 0.35 lies 2.220446049250313080847...e-17 below 0.35, so at Y = that Double the label's Y is
// the exact difference -2.21990394816407032863...e-17; with the Double constant it would be 0.
// Y + 0.25 = 0.59999999999999997779... -> "0.6"; Y itself -> "0.3" (held below the tie).
TEST(XAxis, LabelDropIsTheExtendedNearestPointThirtyFive) {
  EXPECT_TRUE(SameText(OneDivisionXAxis("0.0", "1.0", "0.3", "0.6", "-2.21990394816407E-0017"),
                       Written([] { DXFADDXAXIS(0, 0.35, 1, 1, kLayer); })));
}

// The step 0.5 / 6 is stored as the Double s = 0x3FB5555555555555, 1/12 - 4.6e-18. Tick 3 is
// 3s = 0.25 - 2^-56, exact in Extended: its label reads 0.249999999999999986 -> "0.2". Passed
// to DXFADDLINE it is rounded to Double: halfway between 0.25 - 2^-55 and 0.25, to the even
// 0.25, an exact tie -> "0.3". Tick 6, 6s = 0.5 - 2^-55, gives "0.5" both ways.
TEST(XAxis, TickLineAndLabelCanDifferInTheLastDigit) {
  std::string expected = Line("0.0", "0.0", "0.5", "0.0");
  for (const char* x : {"0.0", "0.1", "0.2"}) expected += XTickAtZero(x);
  expected += Line("0.3", "0.3", "0.3", "0.0") + Label("0.2", "-3.50000000000000E-0001", "0.2");
  for (const char* x : {"0.3", "0.4", "0.5"}) expected += XTickAtZero(x);
  EXPECT_TRUE(SameText(expected, Written([] { DXFADDXAXIS(0, 0, 0.5, 6, kLayer); })));
}

TEST(YAxis, TenDivisions) {
  // The rendering "10.0" of YEnd has 4 characters: width 0.25 * 4 + 0.25 = 1.25, so every
  // label starts at X = -1.25 -> "-1".
  struct Tick {
    const char* y;
    const char* scientific;
  };
  static constexpr Tick kTicks[] = {
      {"0.0", " 0.00000000000000E+0000"}, {"1.0", " 1.00000000000000E+0000"},
      {"2.0", " 2.00000000000000E+0000"}, {"3.0", " 3.00000000000000E+0000"},
      {"4.0", " 4.00000000000000E+0000"}, {"5.0", " 5.00000000000000E+0000"},
      {"6.0", " 6.00000000000000E+0000"}, {"7.0", " 7.00000000000000E+0000"},
      {"8.0", " 8.00000000000000E+0000"}, {"9.0", " 9.00000000000000E+0000"},
      {"10.0", " 1.00000000000000E+0001"}};
  std::string expected = Line("0.0", "0.0", "0.0", "10.0");
  for (const Tick& tick : kTicks) {
    expected += Line("0.0", tick.y, "0.3", tick.y) + Label("-1", tick.scientific, tick.y);
  }
  EXPECT_TRUE(SameText(expected, Written([] { DXFADDYAXIS(0, 0, 10, 10, kLayer); })));
}

TEST(YAxis, EndBelowStartRunsDownwards) {
  // Step -1. "-1.0" has 4 characters, so the labels start at 2 - 1.25 = 0.75 -> "1"; the
  // ticks reach to 2.25 -> "2.3". 1 + 1 * -1 is +0.
  EXPECT_TRUE(SameText(Line("2.0", "1.0", "2.0", "-1.0") +
                           Line("2.0", "1.0", "2.3", "1.0") +
                           Label("1", " 1.00000000000000E+0000", "1.0") +
                           Line("2.0", "0.0", "2.3", "0.0") +
                           Label("1", " 0.00000000000000E+0000", "0.0") +
                           Line("2.0", "-1.0", "2.3", "-1.0") +
                           Label("1", "-1.00000000000000E+0000", "-1.0"),
                       Written([] { DXFADDYAXIS(2, 1, -1, 2, kLayer); })));
}

TEST(Axes, NegativeDivisionsDrawTheAxisLineAlone) {
  EXPECT_TRUE(SameText(Line("0.0", "0.0", "10.0", "0.0"),
                       Written([] { DXFADDXAXIS(0, 0, 10, -1, kLayer); })));
  EXPECT_TRUE(SameText(Line("1.0", "-2.0", "1.0", "3.0"),
                       Written([] { DXFADDYAXIS(1, -2, 3, -32768, kLayer); })));
}

// With the fault masked, as it is by default, x / 0 is an infinity and 0 / 0 a NaN; the one
// tick lies at start + 0 * step, a NaN either way, and the drawing goes on.
TEST(Axes, ZeroDivisionsWithTheFaultMaskedWriteNan) {
#if defined(__GLIBC__)
  ASSERT_EQ(fegetexcept(), 0) << "the test needs every fault masked";
#endif
  const std::string after = Crlf({"0", "POINT", "8", "P", "10", "1.0", "20", "2.0", "30", "3.0"});
  EXPECT_TRUE(SameText(Line("0.0", "0.0", "10.0", "0.0") + Line("NAN", "0.3", "NAN", "0.0") +
                           Label("NAN", "-3.50000000000000E-0001", "NAN") + after,
                       Written([] {
                         DXFADDXAXIS(0, 0, 10, 0, kLayer);
                         DXFADDPOINT(1, 2, 3, "P");
                       })));
  // "5.0" has 3 characters: the labels start at 0 - 1.0 -> "-1".
  EXPECT_TRUE(SameText(Line("0.0", "5.0", "0.0", "5.0") + Line("0.0", "NAN", "0.3", "NAN") +
                           Label("-1", "                    NAN", "NAN") + after,
                       Written([] {
                         DXFADDYAXIS(0, 5, 5, 0, kLayer);
                         DXFADDPOINT(1, 2, 3, "P");
                       })));
}

// Masked, a signalling NaN goes through the arithmetic as the quiet NaN it becomes: the same
// text as a quiet NaN gives.
TEST(Chart, ASignallingNanWithTheFaultMaskedActsAsAQuietNan) {
  auto elements = [](double nan) {
    return Written([nan] {
      DXFADDBAR(nan, 0, 1, nan, "B");
      DXFADDXAXIS(0, nan, nan, 1, kLayer);
      DXFADDYAXIS(nan, 0, nan, 1, kLayer);
    });
  };
  const std::string quiet = elements(vormalin::BitCast<double>(uint64_t{0x7FF8000000000001}));
  EXPECT_NE(quiet.find("NAN"), std::string::npos);
  EXPECT_TRUE(SameText(quiet, elements(kSignallingNan)));
}

#if defined(__GLIBC__)

// A fault that the caller has unmasked ends it with the report at FFFF:FFFF, before the
// element writes anything. The drawing holds 118 bytes before the call, so a single group
// of the element would fill the 128-byte buffer and pass a block of 128 bytes to the file.
struct FaultCase {
  const char* name;
  int exception;
  void (*element)();
  int number;
};

void PrintTo(const FaultCase& row, std::ostream* out) { *out << row.name; }

const FaultCase kFaults[] = {
    {"XAxisDivisionByZero", FE_DIVBYZERO, [] { DXFADDXAXIS(0, 0, 10, 0, kLayer); }, 200},
    {"YAxisZeroByZero", FE_INVALID, [] { DXFADDYAXIS(0, 5, 5, 0, kLayer); }, 207},
    // 2e308 is fine in Extended and overflows only where the step is stored as a Double.
    {"StepOverflowsADouble", FE_OVERFLOW, [] { DXFADDXAXIS(-1e308, 0, 1e308, 1, kLayer); },
     205},
    {"BarCornerOverflowsADouble", FE_OVERFLOW, [] { DXFADDBAR(1e308, 0, 1e308, 1, "B"); }, 205},
    // A signalling NaN argument, at the first step that takes it into the arithmetic.
    {"BarHeightSignallingNan", FE_INVALID, [] { DXFADDBAR(1, 0, 1, kSignallingNan, "B"); }, 207},
    {"XAxisEndSignallingNan", FE_INVALID, [] { DXFADDXAXIS(0, 0, kSignallingNan, 2, kLayer); },
     207},
    {"YAxisStartSignallingNan", FE_INVALID,
     [] { DXFADDYAXIS(0, kSignallingNan, 5, 2, kLayer); }, 207},
};

class UnmaskedFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(UnmaskedFault, EndsTheCallerBeforeAnythingIsWritten) {
  const FaultCase& fault = GetParam();
  if (feenableexcept(fault.exception) == -1) GTEST_SKIP() << "no trapping of this fault here";
  fedisableexcept(fault.exception);
  const std::string path = TempPath(std::string(fault.name) + ".dxf");
  const std::string layer(93, 'L');
  const std::string before = Crlf({"0", "POLYLINE", "8", layer, "66", "1"});
  ASSERT_EQ(before.size(), 118u);
  auto run = [&] {
    DXFOPEN(path.c_str());
    DXFADDPOLY(layer.c_str());
    feenableexcept(fault.exception);
    fault.element();
    _exit(0);
  };
  const std::string message =
      "^Runtime error " + std::to_string(fault.number) + " at FFFF:FFFF\\.\n$";
  EXPECT_EXIT(run(), ::testing::ExitedWithCode(fault.number), message);
  const std::string text = ReadFile(path);
  EXPECT_LE(text.size(), before.size()) << "the element wrote a group before the report";
  EXPECT_EQ(text, before.substr(0, text.size()));
  std::remove(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(Chart, UnmaskedFault, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<FaultCase>& row) {
                           return std::string(row.param.name);
                         });

#endif

}  // namespace
