// Exact proofs, against big-integer arithmetic, of the shortcuts the digit generation rests
// on: the power-of-ten table with ScaleByPowerOfTen over its whole range, the decimal exponent
// estimate over every binary exponent, the one-multiply scaling over every binade where it is
// taken, and the one decimal from a Double's bits below 2^53, with every binade of its range
// compared with the general rendering.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <random>
#include <set>
#include <vector>

#include "bits.h"
#include "big_integer.h"
#include "extended.h"
#include "format.h"
#include "number_test.h"

namespace vormalin {
namespace {

using vormalin_test::BigInteger;
using vormalin_test::Hex;
using vormalin_test::Same;

::testing::AssertionResult SameExtended(const char* expected_text, const char* actual_text,
                                        Extended expected, Extended actual) {
  if (Same(expected, actual)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << actual_text << " is " << Hex(actual) << ", " << expected_text << " is "
         << Hex(expected);
}

// The Extended value nearest to a positive integer: its leading 64 bits, rounded to nearest
// by the bits below them, ties to even.
Extended NearestExtended(const BigInteger& n) {
  const int length = n.BitLength();
  const int below = length - 64;  // bits below the 64 kept ones
  uint64_t significand = n.Bits(below, 64);
  int exponent = length - 1;
  if (below > 0 && n.Bit(below - 1) && (n.AnyBitBelow(below - 1) || (significand & 1) != 0)) {
    if (++significand == 0) {
      significand = uint64_t{1} << 63;
      ++exponent;
    }
  }
  return {significand, static_cast<uint16_t>(exponent + kExponentBias)};
}

constexpr int kTablePowers = 10;  // 10^(8 * 2^k), k = 0..9
constexpr int kLargestTablePower = 4096;

// The table values as they must be, built from big integers.
std::vector<Extended> NearestTable() {
  std::vector<Extended> table;
  for (int k = 0; k < kTablePowers; ++k) {
    table.push_back(NearestExtended(BigInteger::Power(10, 8 << k)));
  }
  return table;
}

// p = 10^a by the factor steps, from the exact 10^(a mod 8) and the nearest table values.
Extended FactorBySteps(const std::vector<Extended>& table, int a) {
  int64_t small = 1;
  for (int i = 0; i < a % 8; ++i) small *= 10;
  Extended p = FromInteger(small);
  for (int k = 0, bits = a / 8; bits != 0; ++k, bits >>= 1) {
    if ((bits & 1) != 0) p = Multiply(p, table[static_cast<size_t>(k)]);
  }
  return p;
}

TEST(PowerTable, EachEntryIsTheExtendedNearestToItsPower) {
  const Extended one = FromInteger(1);
  for (int k = 0; k < kTablePowers; ++k) {
    const int power = 8 << k;
    // 1 * 10^power multiplies 1 by the table entry alone, exactly.
    EXPECT_PRED_FORMAT2(SameExtended, NearestExtended(BigInteger::Power(10, power)),
                        ScaleByPowerOfTen(one, power))
        << "10^" << power;
  }
}

TEST(PowerTable, ScaleByPowerOfTenFollowsTheFactorStepsForEveryPower) {
  const std::vector<Extended> table = NearestTable();
  const Extended one = FromInteger(1);
  for (int a = 0; a <= kLargestTablePower; ++a) {
    const Extended p = FactorBySteps(table, a);
    ASSERT_PRED_FORMAT2(SameExtended, p, ScaleByPowerOfTen(one, a)) << "10^" << a;
    ASSERT_PRED_FORMAT2(SameExtended, Divide(one, p), ScaleByPowerOfTen(one, -a)) << "10^-" << a;
  }
  // Beyond 10^4096 one factor 10^4096 comes first: the smallest normal value needs up to
  // 10^4949, the largest down to 10^-4914.
  const Extended smallest{uint64_t{1} << 63, 1};
  const Extended largest{~uint64_t{0}, kMaxBiasedExponent - 1};
  const Extended top = table.back();
  for (int a = kLargestTablePower + 1; a <= 4960; ++a) {
    const Extended p = FactorBySteps(table, a - kLargestTablePower);
    ASSERT_PRED_FORMAT2(SameExtended, Multiply(Multiply(smallest, top), p),
                        ScaleByPowerOfTen(smallest, a)) << "10^" << a;
    ASSERT_PRED_FORMAT2(SameExtended, Divide(Divide(largest, top), p),
                        ScaleByPowerOfTen(largest, -a)) << "10^-" << a;
  }
  // Far beyond: 10^4096 as often as it takes.
  EXPECT_PRED_FORMAT2(SameExtended, Multiply(Multiply(Multiply(smallest, top), top), table[3]),
                      ScaleByPowerOfTen(smallest, 8192 + 64));
  EXPECT_PRED_FORMAT2(SameExtended, (Extended{uint64_t{1} << 63, 0x7FFF}),
                      ScaleByPowerOfTen(one, 100000));
  EXPECT_PRED_FORMAT2(SameExtended, (Extended{0, 0}), ScaleByPowerOfTen(one, -100000));
}

// ---------------------------------------------------------------------------------------------
// The exponent estimate E = floor(b * 19728 / 65536) against the true decimal exponents of the
// binade [2^b, 2^(b+1)): T, that of 2^b, and T + 1 for values from 10^(T+1) on when the binade
// holds that power.

int Estimate(int b) { return (b * 19728) >> 16; }

struct Binade {
  int b;
  int exponent;           // T = floor(log10 2^b)
  bool holds_next_power;  // 10^(T+1) < 2^(b+1)
  bool ends_well_below;   // 2^(b+1) <= 10^(T+1) * (1 - 10^-18)
};

// a * 10^18 <= b * (10^18 - 1), with 10^18 - 1 = (10^9 - 1)(10^9 + 1).
bool WellBelow(BigInteger a, BigInteger b) {
  constexpr uint32_t kBillion = 1000000000;
  a.MultiplyBy(kBillion);
  a.MultiplyBy(kBillion);
  b.MultiplyBy(kBillion - 1);
  b.MultiplyBy(kBillion + 1);
  return Compare(a, b) <= 0;
}

// Every binade from 2^lowest to 2^highest (lowest < 0 <= highest), exactly.
std::vector<Binade> Binades(int lowest, int highest) {
  std::vector<Binade> binades;
  {
    // b >= 0: T is the largest t with 10^t <= 2^b.
    BigInteger two(1), next_ten(10);  // 2^b, 10^(T+1)
    int t = 0;
    for (int b = 0; b <= highest; ++b) {
      while (Compare(next_ten, two) <= 0) {
        next_ten.MultiplyBy(10);
        ++t;
      }
      BigInteger twice = two;
      twice.MultiplyBy(2);
      binades.push_back({b, t, Compare(next_ten, twice) < 0, WellBelow(twice, next_ten)});
      two = twice;
    }
  }
  {
    // b = -m < 0: T = -s with s the smallest for which 10^s >= 2^m; the binade holds
    // 10^(T+1) = 10^-(s-1) when 2^(m-1) < 10^(s-1).
    BigInteger two(1), ten(1), previous_ten(1);  // 2^m, 10^s, 10^(s-1)
    BigInteger previous_two(1);                  // 2^(m-1)
    int s = 0;
    for (int m = 1; -m >= lowest; ++m) {
      previous_two = two;
      two.MultiplyBy(2);
      while (Compare(ten, two) < 0) {
        previous_ten = ten;
        ten.MultiplyBy(10);
        ++s;
      }
      binades.push_back({-m, -s, Compare(previous_two, previous_ten) < 0,
                         WellBelow(previous_ten, previous_two)});
    }
  }
  return binades;
}

TEST(ExponentEstimate, IsExactOrOneBelowForEveryDoubleSaveTwoBinades) {
  // Doubles have the binary exponents -1074 (the smallest denormal, normalised) to 1023.
  std::set<int> one_above;
  for (const Binade& binade : Binades(-1074, 1023)) {
    const int estimate = Estimate(binade.b);
    if (estimate == binade.exponent + 1) {
      // Too high only below 10^(T+1), which must then lie inside the binade.
      EXPECT_TRUE(binade.holds_next_power) << "b = " << binade.b;
      one_above.insert(binade.b);
    } else if (estimate == binade.exponent - 1) {
      // One below T is allowed only when no value of the binade reaches T + 1.
      EXPECT_FALSE(binade.holds_next_power) << "b = " << binade.b;
    } else {
      EXPECT_EQ(binade.exponent, estimate) << "b = " << binade.b;
    }
  }
  // From 2^-681 (about 9.96719e-206) to below 1e-205, and from 2^-877 (about 9.92416e-265)
  // to below 1e-264.
  EXPECT_EQ((std::set<int>{-877, -681}), one_above);
}

TEST(ExponentEstimate, IsWithinOneForEveryNormalExtended) {
  // The digit generation relies on this: v = |x| * 10^(17-E) lies between 10^16 and 10^19,
  // and at worst the string starts with one "0". Where the estimate is one below, the binade
  // ends below 10^(T+1) * (1 - 10^-18), so v stays below 10^19 - 9 even with the rounding of
  // the scaling, and v / 10 cannot round up to 10^18: the string never needs a 19th digit.
  for (const Binade& binade : Binades(-16382, 16383)) {
    const int estimate = Estimate(binade.b);
    const int lowest_exponent = binade.exponent;
    const int highest_exponent = binade.exponent + (binade.holds_next_power ? 1 : 0);
    ASSERT_GE(estimate, highest_exponent - 1) << "b = " << binade.b;
    ASSERT_LE(estimate, lowest_exponent + 1) << "b = " << binade.b;
    // (A binade that holds 10^(T+1) ends below 2 * 10^(T+1), far below 10^(T+2).)
    if (estimate == lowest_exponent - 1) {
      ASSERT_TRUE(binade.ends_well_below) << "b = " << binade.b;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The one-multiply scaling: where 17 - E is 0 to 27 the digit generation multiplies the
// significand by the exact power 10^(17-E) once, rounds the product to 64 bits and then to an
// integer, instead of calling ScaleByPowerOfTen. Its reasoning (format.cpp) needs, for every
// binade [2^b, 2^(b+1)) of that range, the scaled magnitudes inside [10^16, 10^19], so inside
// [2^53, 2^64): the bounds are checked here exactly, and the digits against the steps as
// written, from the public Extended operations, at the ends of every binade, at random, and at
// the ties of both roundings.

constexpr int kLargestExactPower = 27;

// A positive integer-valued Extended below 2^64 as an integer; 0 for a zero.
uint64_t ToUnsigned(Extended x) {
  if (x.biased_exponent() == 0) return 0;
  return x.significand >> (63 - (x.biased_exponent() - kExponentBias));
}

// The digit generation as written: v = ScaleByPowerOfTen(x, 17 - E) rounded to an integer;
// from 10^18 on, v / 10 in Extended, rounded to an integer again, and E + 1.
DecimalDigits StepsAsWritten(Extended magnitude) {
  constexpr uint64_t kBound = 1000000000000000000;
  int exponent = Estimate(magnitude.biased_exponent() - kExponentBias);
  unsigned flags = 0;
  Extended v = vormalin_test::RoundToInteger(ScaleByPowerOfTen(magnitude, 17 - exponent), &flags);
  if (ToUnsigned(v) >= kBound) {
    v = vormalin_test::RoundToInteger(Divide(v, FromInteger(10)), &flags);
    ++exponent;
  }
  return {ToUnsigned(v), exponent};
}

// 2^b * 10^n compared with 10^t * 2^c, exactly, for any signs of b and c.
int CompareScaled(int b, int n, int t, int c) {
  const int lowest = std::min(b, c);
  BigInteger left = BigInteger::Power(10, n), right = BigInteger::Power(10, t);
  for (int i = lowest; i < b; ++i) left.MultiplyBy(2);
  for (int i = lowest; i < c; ++i) right.MultiplyBy(2);
  return Compare(left, right);
}

// The inverse of an odd number modulo 2^64, by Newton's iteration (each step doubles the
// number of correct low bits, from 3).
uint64_t InverseModulo2To64(uint64_t odd) {
  uint64_t inverse = odd;
  for (int i = 0; i < 5; ++i) inverse *= 2 - odd * inverse;
  return inverse;
}

TEST(FastPath, OneMultiplyGivesTheDigitsOfTheStepsInEveryBinadeOfItsRange) {
  std::vector<int> range;
  for (int b = -16382; b <= 16383; ++b) {
    const int n = 17 - Estimate(b);
    if (n >= 0 && n <= kLargestExactPower) range.push_back(b);
  }
  // One run of binades, 2^-33 to 2^59 (about 1.2e-10 to 1.2e18).
  ASSERT_EQ(-33, range.front());
  ASSERT_EQ(59, range.back());
  ASSERT_EQ(static_cast<size_t>(59 + 33 + 1), range.size());

  std::mt19937_64 random(20261224);
  for (const int b : range) {
    const int n = 17 - Estimate(b);
    // 10^16 <= 2^b * 10^n and 2^(b+1) * 10^n <= 10^19; 2^53 < 10^16 and 10^19 < 2^64.
    ASSERT_LE(0, CompareScaled(b, n, 16, 0)) << "b = " << b;
    ASSERT_GE(0, CompareScaled(b + 1, n, 19, 0)) << "b = " << b;
    ASSERT_GT(0, CompareScaled(53, 0, 16, 0));
    ASSERT_LT(0, CompareScaled(64, 0, 19, 0));

    std::vector<uint64_t> significands = {uint64_t{1} << 63, (uint64_t{1} << 63) + 1,
                                          ~uint64_t{0}, ~uint64_t{0} << 11};
    for (int i = 0; i < 2000; ++i) {
      significands.push_back(random() | (uint64_t{1} << 63));
      significands.push_back((random() | (uint64_t{1} << 63)) & ~uint64_t{0x7FF});  // a Double's
    }
    // Ties of the rounding of the product to 64 bits: the 128-bit product m * 5^n * 2^s
    // (5^n shifted to the top, s >= 1 for n >= 1) has its lower half exactly 2^63 after the
    // normalising shift, when m * 5^n = 2^(63-s) or 2^(62-s) modulo 2^(64-s).
    uint64_t five_to_n = 1;
    for (int i = 0; i < n; ++i) five_to_n *= 5;
    const int s = std::countl_zero(five_to_n);
    if (n >= 1) {
      const uint64_t inverse = InverseModulo2To64(five_to_n);
      const uint64_t low_mask = (uint64_t{1} << (64 - s)) - 1;
      for (const int half : {63 - s, 62 - s}) {
        if (half < 0) continue;
        const uint64_t low = ((uint64_t{1} << half) * inverse) & low_mask;
        for (int i = 0; i < 200; ++i) {
          significands.push_back((random() & ~low_mask) | (uint64_t{1} << 63) | low);
        }
      }
    }
    // Near ties of the rounding to an integer: (t + 1/2) / 10^n for integers t in the binade's
    // range, rounded to Extended, and a few units of the last place around it.
    for (int i = 0; i < 200; ++i) {
      const Extended lowest{uint64_t{1} << 63, static_cast<uint16_t>(b + kExponentBias)};
      const uint64_t base = ToUnsigned(vormalin_test::RoundToInteger(
          ScaleByPowerOfTen(lowest, n), nullptr));
      const uint64_t t = base + random() % (base < (uint64_t{1} << 62) ? base : 1);
      if (t >= (uint64_t{1} << 62)) continue;
      Extended half_odd = FromInteger(static_cast<int64_t>(2 * t + 1));
      half_odd.sign_exponent = static_cast<uint16_t>(half_odd.sign_exponent - 1);  // (2t+1)/2
      const Extended x = ScaleByPowerOfTen(half_odd, -n);
      if (x.biased_exponent() != b + kExponentBias) continue;
      for (uint64_t step = 0; step < 5; ++step) significands.push_back(x.significand + step - 2);
    }
    for (const uint64_t m : significands) {
      if ((m >> 63) == 0) continue;
      const Extended x{m, static_cast<uint16_t>(b + kExponentBias)};
      const DecimalDigits expected = StepsAsWritten(x);
      const DecimalDigits digits = GenerateDigits(x);
      ASSERT_TRUE(expected.value == digits.value && expected.exponent == digits.exponent)
          << Hex(x) << ": steps " << expected.value << " E " << expected.exponent
          << ", library " << digits.value << " E " << digits.exponent;
    }
  }
  // The general path takes over on both sides, also with the same digits.
  for (const int b : {-34, 60}) {
    const Extended x{0xC000000000000001, static_cast<uint16_t>(b + kExponentBias)};
    const DecimalDigits expected = StepsAsWritten(x);
    EXPECT_EQ(expected.value, GenerateDigits(x).value) << "b = " << b;
  }
}

// ---------------------------------------------------------------------------------------------
// One decimal from a Double's bits (format.h): 10|x| rounded half away from zero for every
// |x| below 2^53. Its reasoning needs, for every binade from 2^-9 (below it the general
// rendering writes zeros at once) to 2^52, the scaled value y = |x| * 10^(17-E) at least
// 10^17 - 1 wherever the rounding decides, that is E no more than the exponent of the binade's
// start: 10^E <= 2^b, exactly. It needs E <= 15 below 2^53, and the one multiply (the FastPath
// range, -33 to 59). Then every Double of every binade, denormals included, is compared with
// the general rendering at the binade's ends, at random, at the exact ties (odd multiples of
// 1/4) and around the Doubles nearest the ties that no Double holds (odd multiples of 0.05).

std::string Text(const char* out, int length) { return std::string(out, static_cast<size_t>(length)); }

// The general rendering of one decimal (FormatReal with one decimal takes no shortcut), and
// both faces of the direct one, which must agree with it.
::testing::AssertionResult DirectTenthsAreTheGeneralText(double x) {
  char out[kRealTextSize];
  const std::string general = Text(out, FormatReal(FromDouble(x), 0, 1, out));
  const std::string direct = Text(out, FormatFixed(x, out));
  const std::string widened = Text(out, FormatFixed(FromDouble(x), out));
  if (direct == general && widened == general) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << Hex(x) << " (" << x << "): general \"" << general << "\", from the bits \"" << direct
         << "\", from the Extended \"" << widened << "\"";
}

TEST(DirectTenths, EveryBinadeFromTwoToTheMinus9To52HasNoOverestimate) {
  for (int b = -9; b <= 52; ++b) {
    const Extended start{uint64_t{1} << 63, static_cast<uint16_t>(b + kExponentBias)};
    const int exponent = GenerateDigits(start).exponent;
    // 10^E <= 2^b, that is 2^b * 10^-E >= 1 for E < 0.
    const int order = exponent < 0 ? -CompareScaled(b, -exponent, 0, 0)
                                   : CompareScaled(0, exponent, 0, b);
    ASSERT_GE(0, order) << "b = " << b << ": 10^" << exponent;
    const int n = 17 - Estimate(b);
    ASSERT_TRUE(n >= 0 && n <= kLargestExactPower) << "b = " << b;
  }
  // The largest Double below 2^53: E = 15, so one decimal keeps 17 digits of 18.
  EXPECT_EQ(15, GenerateDigits(FromDouble(std::nextafter(0x1p53, 0.0))).exponent);
}

TEST(DirectTenths, EveryBinadeMatchesTheGeneralRendering) {
  std::mt19937_64 random(20261225);
  const auto double_of = [](uint64_t bits) { return vormalin::BitCast<double>(bits); };
  constexpr uint64_t kFraction = (uint64_t{1} << 52) - 1;
  // Biased exponents 0 (the denormals) to 1080: 2^-1074 to 2^58, beyond 2^53 the general
  // rendering taking over.
  for (uint64_t biased = 0; biased <= 1080; ++biased) {
    std::vector<double> values;
    for (const uint64_t f : {uint64_t{0}, uint64_t{1}, uint64_t{2}, kFraction - 1, kFraction}) {
      values.push_back(double_of(biased << 52 | f));
    }
    for (int i = 0; i < 300; ++i) values.push_back(double_of(biased << 52 | (random() & kFraction)));
    const int b = static_cast<int>(biased) - 1023;
    const double low = std::ldexp(1.0, b), high = std::ldexp(1.0, b + 1);
    // Exact ties: (2j + 1) / 4 in the binade, up to 2^51 (two bits after the point).
    if (b >= -2 && b <= 50) {
      const uint64_t first = static_cast<uint64_t>(low * 2);  // j with (2j + 1) / 4 >= 2^b
      for (int i = 0; i < 100; ++i) {
        const uint64_t j = first + random() % (first + 1);
        const double tie = (2.0 * static_cast<double>(j) + 1.0) / 4.0;
        if (tie >= low && tie < high) values.push_back(tie);
      }
    }
    // The Doubles nearest (2k + 1) / 20, which no Double holds, and three steps to each side.
    if (b >= -5 && b <= 47) {
      const uint64_t first = static_cast<uint64_t>(low * 10);
      for (int i = 0; i < 100; ++i) {
        const uint64_t k = first + random() % (first + 1);
        double x = (2.0 * static_cast<double>(k) + 1.0) / 20.0;  // 2k + 1 < 2^53: one rounding
        if (x < low || x >= high) continue;
        for (int step = 0; step < 3; ++step) x = std::nextafter(x, 0.0);
        for (int step = 0; step < 7; ++step, x = std::nextafter(x, high)) values.push_back(x);
      }
    }
    for (const double x : values) {
      ASSERT_TRUE(DirectTenthsAreTheGeneralText(x));
      ASSERT_TRUE(DirectTenthsAreTheGeneralText(-x));
    }
  }
  for (const double x : {std::numeric_limits<double>::infinity(),
                         std::numeric_limits<double>::quiet_NaN(), 0x1p53, 0x1p53 + 2.0}) {
    EXPECT_TRUE(DirectTenthsAreTheGeneralText(x));
    EXPECT_TRUE(DirectTenthsAreTheGeneralText(-x));
  }
}

// Worked by hand: 10|x| rounded half away from zero, the last digit after the point.
TEST(DirectTenths, TextsWorkedByHand) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.0, "0.0"},
      {-0.0, "-0.0"},
      {0.25, "0.3"},                       // a tie held exactly
      {0.75, "0.8"},
      {-2.25, "-2.3"},
      {0.05, "0.1"},                       // 0.05000000000000000277: above the tie
      {0.15, "0.1"},                       // 0.1499999999999999944: below it
      {0.049999999999999996, "0.0"},       // the Double below 0.05
      {9.95, "9.9"},                       // 9.949999999999999289
      {9.96, "10.0"},                      // one digit more
      {99999999.96, "100000000.0"},        // past eight digits: the general layout
      {4503599627370495.5, "4503599627370495.5"},  // 2^52 - 1/2: exact
      {4503599627370496.75, "4503599627370497.0"},  // 2^52 + 0.75 is no Double: 2^52 + 1
      {9007199254740991.0, "9007199254740991.0"},  // 2^53 - 1, the last below 2^53
      {9007199254740992.0, "9007199254740992.0"},  // 2^53: the general rendering
      {std::numeric_limits<double>::denorm_min(), "0.0"},
      {-std::numeric_limits<double>::min(), "-0.0"},
      {0x1p-9, "0.0"},
      {0x1p-4, "0.1"},                     // 0.0625
  };
  for (const auto& c : cases) {
    char out[kRealTextSize];
    EXPECT_EQ(c.text, Text(out, FormatFixed(c.value, out))) << c.value;
  }
}

// ---------------------------------------------------------------------------------------------
// Any number of decimals from a Double's bits (format.h): AppendDirectDecimals must write the
// text of FormatReal at every number of decimals, whether it takes its direct path (the exact
// product with the window below each half) or hands the value on. Every binade from the
// denormals to beyond the direct range, at its ends and at random; the exact ties, odd
// multiples of 2^-(d+1); and the Doubles around the ties that no Double holds, the nearest to
// (2k + 1) / (2 * 10^d), where the 18-digit value and the exact one can round apart.

::testing::AssertionResult DirectDecimalsAreTheGeneralText(double x, int decimals) {
  char out[kRealTextSize];
  const std::string general = Text(out, FormatReal(FromDouble(x), 0, decimals, out));
  const std::string direct =
      Text(out, static_cast<int>(AppendDirectDecimals(x, decimals, out) - out));
  if (direct == general) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << Hex(x) << " (" << x << ") at " << decimals
                                       << " decimals: general \"" << general
                                       << "\", from the bits \"" << direct << "\"";
}

// The exact text of x with d decimals, |x| * 10^d rounded half away from zero, in 128-bit
// integers, for |x| * 10^d below 2^63 and |x| >= 2^-64: what the direct path writes outside
// its window.
#if defined(__SIZEOF_INT128__)
std::string ExactDecimals(double x, int d) {
  __extension__ using Unsigned128 = unsigned __int128;
  int e = 0;
  const double fraction = std::frexp(std::fabs(x), &e);  // |x| = m * 2^(e - 53)
  Unsigned128 n = static_cast<uint64_t>(std::ldexp(fraction, 53));
  for (int i = 0; i < d; ++i) n *= 10;
  const int shift = 53 - e;  // |x| * 10^d = n * 2^-shift, 0 < shift < 128 here
  const auto rounded = static_cast<uint64_t>((n + (Unsigned128{1} << (shift - 1))) >> shift);
  std::string digits = std::to_string(rounded);
  if (static_cast<int>(digits.size()) < d + 1) {
    digits.insert(0, static_cast<size_t>(d + 1) - digits.size(), '0');
  }
  if (d > 0) digits.insert(digits.size() - static_cast<size_t>(d), ".");
  return (std::signbit(x) ? "-" : "") + digits;
}
#endif

TEST(DirectDecimals, EveryBinadeMatchesTheGeneralRenderingAtEveryNumberOfDecimals) {
  std::mt19937_64 random(20270102);
  const auto double_of = [](uint64_t bits) { return vormalin::BitCast<double>(bits); };
  constexpr uint64_t kFraction = (uint64_t{1} << 52) - 1;
  for (int d = 0; d <= 18; ++d) {
    const double scale = std::pow(10.0, d);
    // Biased exponents 0 to 1090: 2^-1074 to 2^68, past the direct range at every d.
    for (uint64_t biased = 0; biased <= 1090; ++biased) {
      std::vector<double> values;
      for (const uint64_t f : {uint64_t{0}, uint64_t{1}, kFraction - 1, kFraction}) {
        values.push_back(double_of(biased << 52 | f));
      }
      for (int i = 0; i < 40; ++i) values.push_back(double_of(biased << 52 | (random() & kFraction)));
      const int b = static_cast<int>(biased) - 1023;
      const double low = std::ldexp(1.0, b), high = std::ldexp(1.0, b + 1);
      // Exact ties: odd multiples of 2^-(d+1) in the binade, while they are Doubles.
      if (b >= -(d + 1) && b <= 51 - (d + 1)) {
        const double unit = std::ldexp(1.0, -(d + 1));
        const auto first = static_cast<uint64_t>(low / unit / 2);
        for (int i = 0; i < 30; ++i) {
          const uint64_t j = first + random() % (first + 1);
          const double tie = (2.0 * static_cast<double>(j) + 1.0) * unit;
          if (tie >= low && tie < high) values.push_back(tie);
        }
      }
      // The Doubles nearest (2k + 1) / (2 * 10^d), and three steps to each side.
      const double tenth_low = low * scale;  // k from about 2^b * 10^d
      if (tenth_low >= 0.5 && tenth_low < 0x1p52) {
        const auto first = static_cast<uint64_t>(tenth_low);
        for (int i = 0; i < 30; ++i) {
          const uint64_t k = first + random() % (first + 1);
          double x = (static_cast<double>(k) + 0.5) / scale;
          if (x < low || x >= high) continue;
          for (int step = 0; step < 3; ++step) x = std::nextafter(x, 0.0);
          for (int step = 0; step < 7; ++step, x = std::nextafter(x, high)) values.push_back(x);
        }
      }
      for (const double x : values) {
        ASSERT_TRUE(DirectDecimalsAreTheGeneralText(x, d));
        ASSERT_TRUE(DirectDecimalsAreTheGeneralText(-x, d));
      }
    }
    for (const double x : {std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN(), 0x1p49 / scale,
                           std::nextafter(0x1p49 / scale, 0.0), 1e15, 1e17, 1e30}) {
      EXPECT_TRUE(DirectDecimalsAreTheGeneralText(x, d));
      EXPECT_TRUE(DirectDecimalsAreTheGeneralText(-x, d));
    }
  }
  // Decimals beyond 0 to 18 count as 0 and 18, as FormatReal counts them.
  for (const int d : {-32768, -1, 19, 32767}) {
    EXPECT_TRUE(DirectDecimalsAreTheGeneralText(0.123456789012345678, d));
    EXPECT_TRUE(DirectDecimalsAreTheGeneralText(-2.5, d));
  }
}

// The window is needed: Doubles just below a tie whose 18-digit value D rounds up to it, so
// that the general text is not the exact one. They are found among the Doubles nearest the
// ties no Double holds, and the direct path must write the general text for each.
TEST(DirectDecimals, ValuesThatTheEighteenDigitsRoundApartTakeTheGeneralText) {
#if !defined(__SIZEOF_INT128__)
  GTEST_SKIP() << "no 128-bit integers for the exact texts";
#else
  std::mt19937_64 random(20270103);
  int apart = 0;
  for (int d = 2; d <= 6; ++d) {
    const double scale = std::pow(10.0, d);
    for (int i = 0; i < 200000 && apart < 20 * (d - 1); ++i) {
      // y' = x * 10^d from 2^30 to 2^48, where the window is widest.
      const double k = std::ldexp(1.0, 30 + static_cast<int>(random() % 18)) *
                       (1.0 + static_cast<double>(random() >> 12) * 0x1p-52);
      const double x = (std::floor(k) + 0.5) / scale;
      for (const double v : {x, std::nextafter(x, 0.0), std::nextafter(x, HUGE_VAL)}) {
        char out[kRealTextSize];
        const std::string general = Text(out, FormatReal(FromDouble(v), 0, d, out));
        if (general == ExactDecimals(v, d)) continue;
        ++apart;
        ASSERT_TRUE(DirectDecimalsAreTheGeneralText(v, d));
      }
    }
  }
  EXPECT_GT(apart, 0) << "no value whose 18-digit rounding differs from the exact one";
#endif
}

// Worked by hand.
TEST(DirectDecimals, TextsWorkedByHand) {
  const struct {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {0.0, 0, "0"},
      {-0.0, 3, "-0.000"},
      {2.5, 0, "3"},                  // a tie held exactly: away from zero
      {-0.5, 0, "-1"},
      {0.4, 0, "0"},
      {0.0625, 3, "0.063"},           // 62.5 thousandths, exact
      {1.0005, 3, "1.000"},           // 1.000499999999999989...
      {0.1234565, 6, "0.123456"},     // 0.12345649999999999680...: below the tie
      // Below the tie, but within what 18 digits hold: D is the tie, which rounds up.
      {1000.005, 2, "1000.01"},       // 1000.00499999999999545...
      {0.0195, 3, "0.020"},           // 0.01949999999999999997...
      {3.15e-05, 6, "0.000032"},      // 0.0000314999999999999999510...
      {123456.789, 6, "123456.789000"},
      {99999999.5, 0, "100000000"},   // past eight digits
      {1e-7, 6, "0.000000"},
      {5e-7, 6, "0.000000"},          // 4.99999999999999977e-7
      {std::numeric_limits<double>::denorm_min(), 18, "0.000000000000000000"},
      {0.001, 18, "0.001000000000000000"},
      {1e15, 3, "1000000000000000.000"},  // the general rendering
  };
  for (const auto& c : cases) {
    char out[kRealTextSize];
    EXPECT_EQ(c.text, Text(out, static_cast<int>(AppendDirectDecimals(c.value, c.decimals, out) - out)))
        << c.value << " at " << c.decimals;
  }
}

}  // namespace
}  // namespace vormalin
