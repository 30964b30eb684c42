// The renderings of reals and integers, case by case: every value worked out by hand from the
// rendering rules (a Double's exact value, rounded to 18 significant digits, then rounded half
// away from zero at the shown position).
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "extended.h"
#include "format.h"

namespace vormalin {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

std::string Fixed(Extended v) {
  char out[kRealTextSize];
  return std::string(out, static_cast<size_t>(FormatFixed(v, out)));
}
std::string Whole(Extended v) {
  char out[kRealTextSize];
  return std::string(out, static_cast<size_t>(FormatWhole(v, out)));
}
std::string Scientific(Extended v) {
  char out[kRealTextSize];
  return std::string(out, static_cast<size_t>(FormatScientific(v, out)));
}
std::string Real(Extended v, int width, int decimals) {
  char out[kRealTextSize];
  return std::string(out, static_cast<size_t>(FormatReal(v, width, decimals, out)));
}
std::string RealScientific(Extended v, int width) {
  char out[kRealTextSize];
  return std::string(out, static_cast<size_t>(FormatRealScientific(v, width, out)));
}
std::string Integer(int32_t n) {
  char out[kIntegerTextSize];
  return std::string(out, static_cast<size_t>(FormatInteger(n, out)));
}

std::string Padded(const std::string& text, size_t width) {
  return std::string(width - text.size(), ' ') + text;
}

struct RealCase {
  double value;
  const char* fixed;
  const char* whole;
  std::string scientific;
};

// The table of values and their texts in the three renderings.
const RealCase kRealCases[] = {
    {0.0, "0.0", "0", " 0.00000000000000E+0000"},
    {-0.0, "-0.0", "-0", "-0.00000000000000E+0000"},
    {0.05, "0.1", "0", " 5.00000000000000E-0002"},  // 0.05000000000000000277
    {0.25, "0.3", "0", " 2.50000000000000E-0001"},  // a tie held exactly: away from zero
    {2.25, "2.3", "2", " 2.25000000000000E+0000"},
    {0.15, "0.1", "0", " 1.50000000000000E-0001"},  // 0.1499999999999999944: below the tie
    {0.45, "0.5", "0", " 4.50000000000000E-0001"},  // 0.4500000000000000111
    {0.95, "0.9", "1", " 9.50000000000000E-0001"},  // 0.9499999999999999556
    {1.0, "1.0", "1", " 1.00000000000000E+0000"},
    {2.5, "2.5", "3", " 2.50000000000000E+0000"},
    {-0.04, "-0.0", "-0", "-4.00000000000000E-0002"},
    {-2.5, "-2.5", "-3", "-2.50000000000000E+0000"},
    {10.0, "10.0", "10", " 1.00000000000000E+0001"},  // the estimate is one below: 19 digits
    {9.96, "10.0", "10", " 9.96000000000000E+0000"},  // the carry adds a digit
    {123456.789, "123456.8", "123457", " 1.23456789000000E+0005"},
    {1000000000000000.25, "1000000000000000.3", "1000000000000000", " 1.00000000000000E+0015"},
    {1e20, "100000000000000000000.0", "100000000000000000000", " 1.00000000000000E+0020"},
    // 99999999999999996863366107917975552: 18 digits, then zeros.
    {1e35, "99999999999999996900000000000000000.0", "99999999999999996900000000000000000",
     " 1.00000000000000E+0035"},
    // 1000000000000000042420637374017961984: from 10^36 on, 18 digits in scientific notation.
    {1e36, " 1.00000000000000004E+0036", " 1.00000000000000004E+0036", " 1.00000000000000E+0036"},
    {-1e36, "-1.00000000000000004E+0036", "-1.00000000000000004E+0036", "-1.00000000000000E+0036"},
    {kInfinity, "INF", "INF", Padded("INF", 23)},
    {-kInfinity, "-INF", "-INF", Padded("-INF", 23)},
    {std::numeric_limits<double>::quiet_NaN(), "NAN", "NAN", Padded("NAN", 23)},
    {-std::numeric_limits<double>::quiet_NaN(), "NAN", "NAN", Padded("NAN", 23)},
    // 2^-681 <= 9.9677e-206 < 1e-205: the estimate is one above and the string starts with 0.
    {9.9677e-206, "0.0", "0", " 0.99677000000000E-0205"},
    // The smallest denormal, 4.94065645841246544e-324.
    {std::numeric_limits<double>::denorm_min(), "0.0", "0", " 4.94065645841247E-0324"},
    // The largest Double, 1.79769313486231570815e308: 18 digits 179769313486231571, so the 15
    // of FormatScientific round up at the "5" of the 16th.
    {std::numeric_limits<double>::max(), " 1.79769313486231571E+0308",
     " 1.79769313486231571E+0308", " 1.79769313486232E+0308"},
};

std::string Fixed(double v) {
  char out[kRealTextSize];
  return std::string(out, static_cast<size_t>(FormatFixed(v, out)));
}

void ExpectRendering(Extended value, const RealCase& c, const char* what) {
  EXPECT_EQ(c.fixed, Fixed(value)) << what << " " << c.value;
  EXPECT_EQ(c.fixed, Fixed(c.value)) << what << " " << c.value << " from the Double's bits";
  EXPECT_EQ(c.whole, Whole(value)) << what << " " << c.value;
  EXPECT_EQ(c.scientific, Scientific(value)) << what << " " << c.value;
}

TEST(Renderings, TableOfValuesInAllThreeRenderings) {
  for (const RealCase& c : kRealCases) ExpectRendering(FromDouble(c.value), c, "value");
}

TEST(Renderings, IntegersInDecimalWithoutPadding) {
  const struct {
    int32_t value;
    const char* text;
  } cases[] = {{0, "0"},           {7, "7"},
               {-1, "-1"},         {32767, "32767"},
               {-32768, "-32768"}, {1000000000, "1000000000"},
               {999999999, "999999999"}, {std::numeric_limits<int32_t>::min(), "-2147483648"}};
  for (const auto& c : cases) EXPECT_EQ(c.text, Integer(c.value)) << c.value;
}

// The digits come from eight-digit blocks, each split into halves below 10^4 that are worked
// apart: every half value in either half, with the other half at its extremes.
TEST(Renderings, IntegersWithEveryFourDigitHalf) {
  for (int32_t half = 0; half < 10000; ++half) {
    for (const int32_t other : {0, 9999}) {
      for (const int32_t value : {half * 10000 + other, other * 10000 + half, half}) {
        ASSERT_EQ(std::to_string(value), Integer(value));
        ASSERT_EQ("-" + std::to_string(value) + ".0", Fixed(Negate(FromInteger(value))));
      }
    }
  }
}

// Whole numbers below 10^18 and 10^18 itself are their own 18-digit rounding: their whole
// rendering is the C++ library's decimal text, at every bit length and on both sides of every
// power of ten (where the number of digits changes).
TEST(Renderings, WholeNumbersUpTo10To18InEveryLength) {
  std::vector<uint64_t> values;
  for (int j = 1; j < 60; ++j) values.insert(values.end(), {uint64_t{1} << j, (uint64_t{1} << j) - 1});
  constexpr uint64_t kLargest = 1000000000000000000;
  for (uint64_t power = 1; power < kLargest; power *= 10) {
    values.insert(values.end(), {power, power - 1, power + 1});
  }
  values.insert(values.end(), {kLargest - 1, kLargest});
  for (const uint64_t n : values) {
    const Extended value = FromInteger(static_cast<int64_t>(n));
    EXPECT_EQ(std::to_string(n), Whole(value));
    EXPECT_EQ(std::to_string(n) + ".0", Fixed(value));
    EXPECT_EQ("-" + std::to_string(n) + ".000", Real(Negate(value), 0, 3));
  }
}

TEST(Renderings, ExtendedValuesRenderWithoutGoingThroughDouble) {
  struct Case {
    Extended value;
    std::string (*rendering)(Extended);
    const char* text;
  };
  // The Extended nearest 0.35, 0.349999999999999999994578..., negated: 18 digits give
  // 0.350000000000000000, so the tie at 0.35 rounds away from zero.
  constexpr Extended kMinus035{0xB333333333333333, 0xBFFD};
  const Case cases[] = {
      {kMinus035, Scientific, "-3.50000000000000E-0001"},
      {kMinus035, Fixed, "-0.4"},
      {{1, 0x8000}, Fixed, "-0.0"},  // an Extended denormal: zero, with its sign
      // 1.18973149535723176502e4932, the largest Extended: beyond any Double.
      {{~uint64_t{0}, kMaxBiasedExponent - 1}, Scientific, " 1.18973149535723E+4932"},
      // Only the upper 16 bits of the significand tell an infinity from a NaN.
      {{0x8000000000000001, 0x7FFF}, Fixed, "INF"},
      {{0x8001000000000000, 0x7FFF}, Fixed, "NAN"},
      {{0x4000000000000000, 0x3FFF}, Fixed, "NAN"},  // an unnormal
      // 999999999999999999.5 exactly: the integer rounding goes to the even 10^18, 19 digits,
      // so the string is 100000000000000000 E 18.
      {{0xDE0B6B3A763FFFF8, 0x403A}, Fixed, "1000000000000000000.0"},
      // 123456789012345678.5 exactly: scaled by 10 it is 1234567890123456785, 19 digits, and
      // the division by 10 ties to the even 123456789012345678.
      {{0xDB4DA5D31879A740, 0x4037}, Fixed, "123456789012345678.0"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, c.rendering(c.value)) << std::hex << c.value.significand;
}

TEST(Renderings, GeneralFormWithOtherWidthsAndDecimals) {
  constexpr int kScientificNotation = -1;  // in this table: FormatRealScientific
  struct Case {
    double value;
    int width;
    int decimals;
    std::string text;
  };
  const Case cases[] = {
      // Whole numbers round half away from zero.
      {0.5, 0, 0, "1"},
      {1.5, 0, 0, "2"},
      {0.4, 0, 0, "0"},
      {-0.4, 0, 0, "-0"},
      {-1.25, 0, 0, "-1"},
      // 0.123450000000000004174: 18 digits 123450000000000004, the 5th digit rounds up.
      {0.12345, 0, 4, "0.1235"},
      {2.675, 0, 2, "2.67"},       // 2.67499999999999982236: below the tie
      {-0.00005, 0, 4, "-0.0001"},  // 5.00000000000000024e-5: the carry into no digit
      {1e20, 0, 2, "100000000000000000000.00"},
      {0.1, 0, -5, "0"},  // fewer than 0 decimals count as 0
      {2.25, 8, 1, "     2.3"},
      {0.25, 1, 1, "0.3"},  // width 1 adds nothing: no text is shorter than three characters
      {-0.4, 4, 0, "  -0"},
      {kInfinity, 5, 1, "  INF"},
      {-kInfinity, 2, 1, "-INF"},  // never cut
      // 0.1000000000000000055511: more than 18 decimals count as 18.
      {0.1, 0, 18, "0.100000000000000006"},
      {0.1, 0, 25, "0.100000000000000006"},
      {0.001, 0, 4, "0.0010"},
      {0.0004, 0, 3, "0.000"},
      {-0.00051, 0, 3, "-0.001"},  // the carry into an empty string makes "1"
      {999.96, 0, 1, "1000.0"},
      {1e17, 0, 2, "100000000000000000.00"},
      // Scientific: width - 8 significant digits, at least 2 and at most 18.
      {1234.5, 12, kScientificNotation, " 1.235E+0003"},
      {-2.5, 10, kScientificNotation, "-2.5E+0000"},
      {7.0, 3, kScientificNotation, " 7.0E+0000"},
      {0.1, 26, kScientificNotation, " 1.00000000000000006E-0001"},
      {0.1, 30, kScientificNotation, "     1.00000000000000006E-0001"},
      {99.5, 10, kScientificNotation, " 1.0E+0002"},
      {1.0, 70, 1, std::string(61, ' ') + "1.0"},  // padded to 64 at most
  };
  for (const Case& c : cases) {
    const Extended value = FromDouble(c.value);
    EXPECT_EQ(c.text, c.decimals == kScientificNotation ? RealScientific(value, c.width)
                                                        : Real(value, c.width, c.decimals))
        << c.value << " width " << c.width << " decimals " << c.decimals;
  }
}

TEST(Renderings, IndependentOfTheCallersFloatingPointSettings) {
  // Upward rounding, and on x87 a 53-bit precision as well, must change no text; the flags
  // raised before a rendering stay raised, and a rendering raises none.
#if !defined(FE_UPWARD) || !defined(FE_INEXACT) || !defined(FE_UNDERFLOW)
  GTEST_SKIP() << "this target has no other rounding and no exception flags";
#else
  const int saved = std::fegetround();
  ASSERT_EQ(0, std::fesetround(FE_UPWARD));
#if defined(__x86_64__) || defined(__i386__)
  unsigned short control = 0;
  __asm__ volatile("fnstcw %0" : "=m"(control));
  const unsigned short double_precision = static_cast<unsigned short>((control & ~0x0300) | 0x0200);
  __asm__ volatile("fldcw %0" : : "m"(double_precision));
#endif
  std::feclearexcept(FE_ALL_EXCEPT);
  for (const RealCase& c : kRealCases) ExpectRendering(FromDouble(c.value), c, "upward");
  EXPECT_EQ("-3.50000000000000E-0001", Scientific({0xB333333333333333, 0xBFFD}));
  EXPECT_EQ(0, std::fetestexcept(FE_ALL_EXCEPT));
  std::feraiseexcept(FE_INEXACT | FE_UNDERFLOW);
  EXPECT_EQ(" 0.99677000000000E-0205", Scientific(FromDouble(9.9677e-206)));
  EXPECT_EQ(FE_INEXACT | FE_UNDERFLOW, std::fetestexcept(FE_ALL_EXCEPT));
#if defined(__x86_64__) || defined(__i386__)
  __asm__ volatile("fldcw %0" : : "m"(control));
#endif
  std::feclearexcept(FE_ALL_EXCEPT);
  std::fesetround(saved);
#endif
}

// The layout of the direct decimals (WriteDecimals, format.h): n as at least d + 1 digits with
// the point before the last d, for every count of digits up to 20 and every number of decimals,
// against the text built digit by digit from std::to_string.
TEST(Renderings, DirectDecimalsLayOutEveryCountOfDigits) {
  std::vector<uint64_t> values = {0, 1, 9, 10};
  uint64_t power = 1;
  for (int digits = 1; digits <= 20; ++digits, power *= 10) {
    values.push_back(power);                      // 1, 10, ..., 10^19
    if (digits < 20) values.push_back(power * 10 - 1);  // 9, 99, ..., 10^19 - 1
    values.push_back(power + 1234567890123456789 % power);
  }
  for (int d = 0; d <= 18; ++d) {
    for (const uint64_t n : values) {
      for (const bool negative : {false, true}) {
        std::string digits = std::to_string(n);
        if (digits.size() < static_cast<size_t>(d) + 1) {
          digits.insert(0, static_cast<size_t>(d) + 1 - digits.size(), '0');
        }
        if (d > 0) digits.insert(digits.size() - static_cast<size_t>(d), ".");
        char out[kRealTextSize];
        const char* end = WriteDecimals(negative, n, kDecimalScales[static_cast<size_t>(d)], d, out);
        EXPECT_EQ((negative ? "-" : "") + digits, std::string(static_cast<const char*>(out), end)) << n << " at " << d;
      }
    }
  }
}

}  // namespace
}  // namespace vormalin
