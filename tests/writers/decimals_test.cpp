// DXFSETDECIMALS: the text of every fixed real with the number of decimals chosen, the range
// of that number, how long the setting holds, and the chart helpers' values and labels.
#include <cstdint>
#include <limits>
#include <string>

#include "axis_records.h"
#include "decimals.h"
#include "dxf_test.h"
#include "output_file.h"

namespace {

using vormalin_test::Crlf;
using vormalin_test::kAxisLayer;
using vormalin_test::Label;
using vormalin_test::SameText;
using vormalin_test::Written;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

// The tests change a setting of the process: each leaves the default behind.
class Decimals : public ::testing::Test {
 protected:
  void TearDown() override { DXFSETDECIMALS(1); }
};

struct Case {
  double value;
  int16_t decimals;
  const char* text;
};

// Each text worked out by hand: the Double's exact value rounded to 18 significant digits,
// then that decimal rounded half away from zero to the decimals asked for.
constexpr Case kCases[] = {
    {0.12345, 4, "0.1235"},  // 0.123450000000000004...
    {2.675, 2, "2.67"},      // 2.67499999999999982: below the tie
    {-0.00005, 4, "-0.0001"},
    {0.5, 0, "1"},  // ties, half away from zero; no point with 0 decimals
    {1.5, 0, "2"},
    {2.5, 0, "3"},
    {-2.5, 0, "-3"},
    {0.125, 2, "0.13"},
    {-0.375, 2, "-0.38"},
    {0.0625, 3, "0.063"},
    {0.49999999999999994, 0, "0"},  // just below a tie
    {0.145, 2, "0.14"},             // 0.144999999999999990
    {1.005, 2, "1.00"},             // 1.00499999999999989
    // 1.030589983033553647...: its 18 digits, 1.03058998303355365, make a tie at 16 decimals,
    // which rounds up, where the exact value would round down.
    {1.0305899830335536, 16, "1.0305899830335537"},
    {9.99995, 4, "10.0000"},  // 9.99995000000000001: the carry adds an integer digit
    {0.1, 18, "0.100000000000000006"},
    {1e20, 2, "100000000000000000000.00"},
    {1e35, 2, "99999999999999996900000000000000000.00"},
    {1e36, 4, " 1.00000000000000004E+0036"},  // from 10^36 on: scientific, as with one decimal
    {-1e36, 0, "-1.00000000000000004E+0036"},
    {-0.0, 3, "-0.000"},  // the sign of zero is kept
    {-0.0, 0, "-0"},
    {-0.00004, 4, "-0.0000"},
    {kInfinity, 4, "INF"},
    {-kInfinity, 0, "-INF"},
    {kNan, 18, "NAN"},
    {0.25, 1, "0.3"},  // the default, FormatFixed
    {0.15, 1, "0.1"},
    // Below 0 counts as 0, above 18 as 18.
    {2.5, -1, "3"},
    {2.5, -5, "3"},
    {2.5, std::numeric_limits<int16_t>::min(), "3"},
    {0.1, 19, "0.100000000000000006"},
    {0.1, 40, "0.100000000000000006"},
    {0.1, std::numeric_limits<int16_t>::max(), "0.100000000000000006"},
};

TEST_F(Decimals, EachRealIsRoundedToTheChosenDecimals) {
  for (const Case& c : kCases) {
    DXFSETDECIMALS(c.decimals);
    char text[vormalin::kRealTextSize];
    const int length = vormalin::FormatDecimals(
        vormalin::FromDouble(c.value), vormalin::GlobalDrawing().decimals.load(), text);
    EXPECT_EQ(std::string(text, static_cast<size_t>(length)), c.text)
        << c.value << " with " << c.decimals << " decimals";
  }
}

// The reals of a record at every number of decimals: a point's three groups laid out at once
// and a record's single reals (a CIRCLE's 10/20/30, then 40 and 39) each carry the text of the
// general rendering, FormatReal, whose own tests hold it to the x87 unit. The values take
// every path of the direct rendering: zeros, ties held exactly and just beside them, eight
// digits and more, values whose 18 digits round apart from the exact value, and the values
// left to the general rendering (beyond 2^49, infinities, NaNs).
TEST_F(Decimals, EveryRealOfARecordIsTheGeneralTextAtEveryNumberOfDecimals) {
  constexpr double kValues[] = {
      0.0, -0.0, 0.5, -2.5, 0.37, 1.13 * 7, 2.71, 12345.678901, -0.0625, 99999999.5,
      123456789.123456789, 1000.005, 0.0195, 3.15e-05, 0x1p-8, 4.5e-7, 1e-20, 0x1p49,
      0x1p52 + 1, 1e17, -1e30, kInfinity, -kInfinity, kNan, 0.1, 0.49999999999999994,
      5e-324, 0x1.fffffffffffffp+1023, 1.0305899830335536, 9.99995};
  constexpr size_t kCount = sizeof kValues / sizeof kValues[0];
  for (int decimals = -1; decimals <= 20; ++decimals) {
    DXFSETDECIMALS(static_cast<int16_t>(decimals));
    const auto text = [decimals](double value) {
      char out[vormalin::kRealTextSize];
      return std::string(out, static_cast<size_t>(vormalin::FormatReal(
                                  vormalin::FromDouble(value), 0, decimals, out)));
    };
    for (size_t i = 0; i < kCount; ++i) {
      const double x = kValues[i], y = kValues[(i + 7) % kCount], z = kValues[(i + 13) % kCount];
      const double radius = kValues[(i + 3) % kCount], thickness = kValues[(i + 19) % kCount];
      const std::string expected =
          Crlf({"0", "CIRCLE", "8", "L", "10", text(x), "20", text(y), "30", text(z), "40",
                text(radius), "39", text(thickness)});
      EXPECT_TRUE(SameText(expected, Written([=] {
                             DXFADDCIRCLE(x, y, z, radius, thickness, "L");
                           })))
          << decimals << " decimals, values " << i;
    }
  }
}

// The setting is made while no drawing is open (a call that wrote or checked anything would
// end the process with error 105 here), holds across DXFCLOSE and DXFOPEN, writes nothing
// when made inside a drawing, and DXFSETDECIMALS(1) brings back the default.
TEST_F(Decimals, HoldForTheProcessAndWriteNothing) {
  const auto point = [] { DXFADDPOINT(1.23456, 0, -2, "L"); };
  const std::string three = Crlf({"0", "POINT", "8", "L", "10", "1.235", "20", "0.000", "30",
                                  "-2.000"});
  const std::string two = Crlf({"0", "POINT", "8", "L", "10", "1.23", "20", "0.00", "30",
                                "-2.00"});
  DXFSETDECIMALS(3);
  EXPECT_TRUE(SameText(three, Written(point)));
  EXPECT_TRUE(SameText(three + two, Written([&point] {
                         point();
                         DXFSETDECIMALS(2);
                         point();
                       })));
  EXPECT_TRUE(SameText(two, Written(point)));
  DXFSETDECIMALS(1);
  EXPECT_TRUE(SameText(Crlf({"0", "POINT", "8", "L", "10", "1.2", "20", "0.0", "30", "-2.0"}),
                       Written(point)));
}

// A LINE of the axes, with two decimals.
std::string Line(const char* x1, const char* y1, const char* x2, const char* y2) {
  return vormalin_test::AxisLine("0.00", x1, y1, x2, y2);
}

// The ticks' ends and the label texts follow the setting; the labels' scientific positions and
// heights, their Z (an integer) and the whole-number X of a Y-axis label do not. That X is
// left of the axis by 0.25 per character of the label of YEnd, plus 0.25: "10.00" has five
// characters, so -1.5, written -2 (with one decimal "10.0" gives -1.25, written -1).
TEST_F(Decimals, ChartHelpersWriteTicksAndLabelsWithTheChosenDecimals) {
  DXFSETDECIMALS(2);
  // The ticks of an X axis at 0.125 and 1.125 rise to 0.25; the labels lie 0.35 below.
  const std::string x_axis =
      Line("0.13", "0.00", "1.13", "0.00") + Line("0.13", "0.25", "0.13", "0.00") +
      Label("0.13", "-3.50000000000000E-0001", "0.13") + Line("1.13", "0.25", "1.13", "0.00") +
      Label("1.13", "-3.50000000000000E-0001", "1.13");
  EXPECT_TRUE(SameText(x_axis, Written([] { DXFADDXAXIS(0.125, 0, 1.125, 1, kAxisLayer); })));
  const std::string y_axis =
      Line("0.00", "0.00", "0.00", "10.00") + Line("0.00", "0.00", "0.25", "0.00") +
      Label("-2", " 0.00000000000000E+0000", "0.00") + Line("0.00", "10.00", "0.25", "10.00") +
      Label("-2", " 1.00000000000000E+0001", "10.00");
  EXPECT_TRUE(SameText(y_axis, Written([] { DXFADDYAXIS(0, 0, 10, 1, kAxisLayer); })));
}

}  // namespace
