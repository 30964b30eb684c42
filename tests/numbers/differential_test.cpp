// A seeded random comparison with the x87 unit of x86, whose 80-bit `long double` is the
// format the software Extended models: single operations on random bit patterns, and the
// renderings against the plain reference of x87_reference.h that follows the same steps with
// the hardware's arithmetic. The hardware is a test oracle only. VORMALIN_RANDOM_COUNT sets
// the number of values per test (the quick default; the slow build sets ten million). The
// first disagreement stops a test and shows both results.
#include <gtest/gtest.h>

// The x87 unit exists on x86-64 and on 32-bit x86 (which runs these tests natively through
// the cross C library's loader); elsewhere this file holds no test.
#if defined(__x86_64__) || defined(__i386__)

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <random>
#include <string>

#include "bits.h"
#include "extended.h"
#include "format.h"
#include "number_test.h"
#include "x87_reference.h"

#ifndef VORMALIN_RANDOM_COUNT
#define VORMALIN_RANDOM_COUNT 300000
#endif

namespace vormalin {
namespace {

constexpr long kCount = VORMALIN_RANDOM_COUNT;
constexpr unsigned kStatusFlags = 0x3F;  // invalid, denormal, zero divide, overflow, underflow, precision

using vormalin_test::Hex;
using vormalin_test::NativeBits;
using vormalin_test::NativeControl;
using vormalin_test::NativeFromBits;
using vormalin_test::Same;

// ---------------------------------------------------------------------------------------------
// The hardware: each operation from a cleared status word, under NativeControl (all exceptions
// masked, 64-bit precision, rounding to nearest).

long double ToNative(Extended x) { return NativeFromBits(x.significand, x.sign_exponent); }

Extended FromNative(long double value) {
  Extended x;
  NativeBits(value, &x.significand, &x.sign_exponent);
  return x;
}

// a op b with `instruction` popping st(1) op st(0): "fsubrp" gives a - b, "fdivrp" a / b.
#define VORMALIN_NATIVE_BINARY(name, instruction)                                    \
  Extended name(Extended a, Extended b, unsigned* flags) {                           \
    const long double x = ToNative(a), y = ToNative(b);                              \
    long double r;                                                                   \
    unsigned short status;                                                           \
    __asm__ volatile("fnclex\n\tfldt %2\n\tfldt %3\n\t" instruction "\n\t"           \
                     "fstpt %0\n\tfnstsw %1"                                         \
                     : "=m"(r), "=m"(status)                                         \
                     : "m"(x), "m"(y));                                              \
    *flags = status & kStatusFlags;                                                  \
    return FromNative(r);                                                            \
  }
VORMALIN_NATIVE_BINARY(NativeAdd, "faddp")
VORMALIN_NATIVE_BINARY(NativeSubtract, "fsubrp")
VORMALIN_NATIVE_BINARY(NativeMultiply, "fmulp")
VORMALIN_NATIVE_BINARY(NativeDivide, "fdivrp")
#undef VORMALIN_NATIVE_BINARY

Extended NativeRound(Extended a, unsigned* flags) {
  const long double x = ToNative(a);
  long double r;
  unsigned short status;
  __asm__ volatile("fnclex\n\tfldt %2\n\tfrndint\n\tfstpt %0\n\tfnstsw %1"
                   : "=m"(r), "=m"(status)
                   : "m"(x));
  *flags = status & kStatusFlags;
  return FromNative(r);
}

double NativeToDouble(Extended a, unsigned* flags) {
  const long double x = ToNative(a);
  double r;
  unsigned short status;
  __asm__ volatile("fnclex\n\tfldt %2\n\tfstpl %0\n\tfnstsw %1"
                   : "=m"(r), "=m"(status)
                   : "m"(x));
  *flags = status & kStatusFlags;
  return r;
}

Extended NativeFromDouble(double d, unsigned* flags) {
  long double r;
  unsigned short status;
  __asm__ volatile("fnclex\n\tfldl %2\n\tfstpt %0\n\tfnstsw %1"
                   : "=m"(r), "=m"(status)
                   : "m"(d));
  *flags = status & kStatusFlags;
  return FromNative(r);
}

// ---------------------------------------------------------------------------------------------
// Random inputs

class Inputs {
 public:
  explicit Inputs(uint64_t seed) : random_(seed) {}

  uint64_t Bits() { return random_(); }
  uint64_t Below(uint64_t n) { return random_() % n; }

  // Any 80-bit pattern, weighted towards the places where the rules change: exponents near 0,
  // near the top and near the other operand's, significands with a clear leading bit, with
  // trailing zeros or all ones or equal to the other operand's, zeros, infinities and NaNs.
  Extended Pattern(const Extended* other = nullptr) {
    uint64_t significand = Bits();
    switch (Below(8)) {
      case 0: significand = (significand | kLead) & ~((uint64_t{1} << Below(64)) - 1); break;
      case 1: significand = kLead | (Below(4) == 0 ? ~uint64_t{0} : 0); break;
      case 2: break;  // leading bit as it comes
      default: significand |= kLead;
    }
    int exponent;
    const uint64_t kind = Below(100);
    if (kind < 30) {
      exponent = static_cast<int>(Below(32768));
    } else if (kind < 45) {
      exponent = static_cast<int>(Below(70));
    } else if (kind < 55) {
      exponent = 32767 - static_cast<int>(Below(70));
    } else if (kind < 70) {
      exponent = 16383 + static_cast<int>(Below(200)) - 100;
    } else if (kind < 85 && other != nullptr) {
      exponent = other->biased_exponent() + static_cast<int>(Below(140)) - 70;
    } else if (kind < 90) {
      exponent = 32767;
    } else if (kind < 95) {
      exponent = 0;
      if (Below(2) == 0) significand = 0;
    } else {
      exponent = 16383 + static_cast<int>(Below(20000)) - 10000;
    }
    exponent = exponent < 0 ? 0 : exponent > 32767 ? 32767 : exponent;
    if (exponent == 0 && Below(2) == 0) significand &= ~kLead;
    if (exponent == 32767 && Below(3) == 0) significand = kLead | (Below(2) << 62);
    // The other operand's significand, or the same with the quiet bit changed: NaN pairs that
    // differ only in sign or kind.
    if (other != nullptr && Below(16) == 0) significand = other->significand ^ (Below(2) << 62);
    return {significand, static_cast<uint16_t>(static_cast<uint64_t>(exponent) | (Below(2) << 15))};
  }

  // A Double for the renderings, of one of the kinds below, with a random sign.
  double Value() {
    double magnitude;
    switch (Below(5)) {
      case 0:  // any bit pattern, NaNs, infinities and denormals included
        return vormalin::BitCast<double>(Bits());
      case 1: {  // a short decimal: up to 7 digits, up to 9 of them after the point
        const double digits = static_cast<double>(Below(10000000));
        magnitude = digits / std::pow(10.0, static_cast<double>(Below(10)));
        break;
      }
      case 2: {  // a tie or near-tie of one or two decimals: n + 0.05, n + 0.25, n + 0.35, ...
        static constexpr double kFractions[] = {0.05, 0.15, 0.25, 0.35, 0.45, 0.5, 0.55,
                                                0.65, 0.75, 0.85, 0.95, 0.125, 0.375};
        const double whole = static_cast<double>(Below(uint64_t{1} << Below(54)));
        magnitude = whole + kFractions[Below(std::size(kFractions))];
        break;
      }
      case 3: {  // a few ulps around a power of ten, from 10^-330 to 10^310
        magnitude = std::pow(10.0, static_cast<double>(Below(641)) - 330.0);
        for (uint64_t steps = Below(5); steps > 0; --steps) {
          magnitude = std::nextafter(magnitude, Below(2) == 0 ? 0.0 : HUGE_VAL);
        }
        break;
      }
      default:  // a whole number
        magnitude = static_cast<double>(Below(uint64_t{1} << Below(60)));
    }
    return Below(2) == 0 ? magnitude : -magnitude;
  }

  // An Extended value for the renderings: a Double's, or a normal 80-bit value, as the chart
  // helpers compute them.
  Extended RenderInput() {
    if (Below(4) != 0) return FromDouble(Value());
    const int exponent = Below(2) == 0 ? 16383 + static_cast<int>(Below(240)) - 120
                                       : 1 + static_cast<int>(Below(32766));
    return {Bits() | kLead, static_cast<uint16_t>(static_cast<uint64_t>(exponent) | (Below(2) << 15))};
  }

  // A Double aimed at the one decimal from the bits: a binade from 2^-12 to 2^55 (below 2^53
  // and a little beyond both ends), its significand at random, at the binade's ends, an exact
  // tie (an odd multiple of 1/4), or a few units around the Double nearest an odd multiple of
  // 0.05 (the ties no Double holds).
  Extended TenthsInput() {
    const int b = -12 + static_cast<int>(Below(68));
    constexpr uint64_t kFraction = (uint64_t{1} << 52) - 1;
    double x = vormalin::BitCast<double>(static_cast<uint64_t>(b + 1023) << 52 | (Bits() & kFraction));
    const double low = std::ldexp(1.0, b);
    const uint64_t top = b < 51 ? static_cast<uint64_t>(low * 4) : 0;  // quarters below 2^b
    switch (Below(4)) {
      case 0: break;
      case 1: x = Below(2) == 0 ? low : std::nextafter(2 * low, 0.0); break;
      case 2:
        if (top > 0) x = (2.0 * static_cast<double>(top / 2 + Below(top / 2 + 1)) + 1.0) / 4.0;
        break;
      default:
        if (b >= -5 && b <= 47) {
          const uint64_t first = static_cast<uint64_t>(low * 10);
          x = (2.0 * static_cast<double>(first + Below(first + 1)) + 1.0) / 20.0;
          for (uint64_t steps = Below(4); steps > 0; --steps) x = std::nextafter(x, 0.0);
          for (uint64_t steps = Below(4); steps > 0; --steps) x = std::nextafter(x, HUGE_VAL);
        }
    }
    return FromDouble(Below(2) == 0 ? x : -x);
  }

  // A Double aimed at the direct decimals from the bits: a number of decimals d, then a
  // binade from 2^-66 to 2^55 at random, at its ends, an exact tie of d decimals (an odd
  // multiple of 2^-(d+1)), or a few units around the Double nearest (2k + 1) / (2 * 10^d)
  // (the ties no Double holds, where the 18 digits and the exact value can round apart).
  Extended DecimalsInput() {
    const int d = static_cast<int>(Below(19));
    const int b = -66 + static_cast<int>(Below(122));
    constexpr uint64_t kFraction = (uint64_t{1} << 52) - 1;
    double x = vormalin::BitCast<double>(static_cast<uint64_t>(b + 1023) << 52 | (Bits() & kFraction));
    const double low = std::ldexp(1.0, b), scale = std::pow(10.0, d);
    switch (Below(4)) {
      case 0: break;
      case 1: x = Below(2) == 0 ? low : std::nextafter(2 * low, 0.0); break;
      case 2:
        if (b >= -(d + 1) && b <= 50 - d) {
          const double unit = std::ldexp(1.0, -(d + 1));
          const auto first = static_cast<uint64_t>(low / unit / 2);
          x = (2.0 * static_cast<double>(first + Below(first + 1)) + 1.0) * unit;
        }
        break;
      default:
        if (low * scale >= 0.5 && low * scale < 0x1p52) {
          const auto first = static_cast<uint64_t>(low * scale);
          x = (static_cast<double>(first + Below(first + 1)) + 0.5) / scale;
          for (uint64_t steps = Below(4); steps > 0; --steps) x = std::nextafter(x, 0.0);
          for (uint64_t steps = Below(4); steps > 0; --steps) x = std::nextafter(x, HUGE_VAL);
        }
    }
    return FromDouble(Below(2) == 0 ? x : -x);
  }

  // An Extended value aimed at the two scaling paths of the digit generation: a binade of
  // the one-multiply range (-33 to 59) or near its edges, or any other; a significand at
  // random, of a Double, at the ends of the binade, or near a tie of the 18-digit rounding
  // or of the rounding to 0 to 18 decimals.
  Extended PathInput() {
    int b;
    switch (Below(4)) {
      case 0: b = -33 + static_cast<int>(Below(93)); break;             // the fast range
      case 1: b = (Below(2) == 0 ? -36 : 56) + static_cast<int>(Below(8)); break;  // its edges
      case 2: b = -80 + static_cast<int>(Below(200)); break;            // around it
      default: b = static_cast<int>(Below(32766)) + 1 - 16383;          // anywhere
    }
    Extended x{Bits() | kLead, static_cast<uint16_t>(b + 16383)};
    switch (Below(6)) {
      case 0: x.significand &= ~uint64_t{0x7FF}; break;  // a Double's
      case 1: x.significand = Below(2) == 0 ? kLead : ~uint64_t{0}; break;
      case 2:
      case 3: x = NearTie(x, Below(2) == 0 ? 18 : static_cast<int>(Below(20))); break;
      default: break;
    }
    if (Below(2) == 0) x.sign_exponent |= 0x8000;
    return x;
  }

 private:
  static constexpr uint64_t kLead = uint64_t{1} << 63;

  // A value a few units of the last place from a tie of the rounding to `digits`
  // significant digits near |x|: x's leading digits and a 5 after them, in the hardware's
  // arithmetic, then stepped by up to three units.
  Extended NearTie(Extended x, int digits) {
    const long double magnitude =
        NativeFromBits(x.significand, static_cast<uint16_t>(x.biased_exponent()));
    if (!(magnitude > 0) || magnitude > 1e4000L || magnitude < 1e-4000L) return x;
    const int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
    const long double scale = vormalin_test::NativeScale(1.0L, digits - 1 - exponent);
    const long double tie = (std::floor(magnitude * scale) + 0.5L) / scale;
    Extended t;
    NativeBits(tie, &t.significand, &t.sign_exponent);
    if (t.biased_exponent() == 0 || t.biased_exponent() == 0x7FFF) return x;
    const uint64_t step = Below(7);
    t.significand = t.significand + step - 3;
    if ((t.significand & kLead) == 0) return x;  // stepped out of the binade
    return t;
  }

  std::mt19937_64 random_;
};

TEST(Differential, SingleOperationsMatchTheHardware) {
  const NativeControl control;
  Inputs inputs(20240601);
  using Operation = Extended (*)(Extended, Extended, unsigned*);
  struct Pair {
    const char* name;
    Operation software, hardware;
  };
  const Pair pairs[] = {{"Add", Add, NativeAdd},
                        {"Subtract", Subtract, NativeSubtract},
                        {"Multiply", Multiply, NativeMultiply},
                        {"Divide", Divide, NativeDivide}};
  for (long i = 0; i < kCount; ++i) {
    const Extended a = inputs.Pattern();
    const Extended b = inputs.Pattern(&a);
    for (const Pair& pair : pairs) {
      unsigned mine = 0, native = 0;
      const Extended result = pair.software(a, b, &mine);
      const Extended expected = pair.hardware(a, b, &native);
      ASSERT_TRUE(Same(expected, result) && mine == native)
          << pair.name << "(" << Hex(a) << ", " << Hex(b) << "): hardware " << Hex(expected)
          << " flags " << native << ", software " << Hex(result) << " flags " << mine;
    }
    unsigned mine = 0, native = 0;
    const Extended rounded = vormalin_test::RoundToInteger(a, &mine);
    const Extended native_rounded = NativeRound(a, &native);
    ASSERT_TRUE(Same(native_rounded, rounded) && mine == native)
        << "RoundToInteger(" << Hex(a) << "): hardware " << Hex(native_rounded) << " flags "
        << native << ", software " << Hex(rounded) << " flags " << mine;

    mine = native = 0;
    const double narrowed = ToDouble(a, &mine);
    const double native_narrowed = NativeToDouble(a, &native);
    ASSERT_TRUE(vormalin::BitCast<uint64_t>(narrowed) == vormalin::BitCast<uint64_t>(native_narrowed) &&
                mine == native)
        << "ToDouble(" << Hex(a) << "): hardware " << Hex(native_narrowed) << " flags " << native
        << ", software " << Hex(narrowed) << " flags " << mine;

    const double d = vormalin::BitCast<double>(inputs.Below(4) == 0 ? b.significand
                                                                : inputs.Bits());
    mine = native = 0;
    const Extended widened = FromDouble(d, &mine);
    const Extended native_widened = NativeFromDouble(d, &native);
    ASSERT_TRUE(Same(native_widened, widened) && mine == native)
        << "FromDouble(" << Hex(d) << "): hardware " << Hex(native_widened) << " flags "
        << native << ", software " << Hex(widened) << " flags " << mine;
  }
}

// ---------------------------------------------------------------------------------------------
// The renderings

::testing::AssertionResult MatchesReference(const char* name, Extended value, int width,
                                            int decimals, const char* out, int length) {
  const std::string text(out, static_cast<size_t>(length));
  char reference[64];
  const std::string expected(
      reference, static_cast<size_t>(vormalin_test::NativeFormatReal(
                     value.significand, value.sign_exponent, width, decimals, reference)));
  if (text == expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << name << "(" << Hex(value) << " = " << static_cast<double>(ToNative(value))
         << ", width " << width << ", decimals " << decimals << "): reference \"" << expected
         << "\", rendering \"" << text << "\"";
}

// Every rendering of one value: FormatFixed (for a Double's value from the Double's bits as
// well, and so every number of decimals), FormatWhole, FormatScientific, FormatReal with every number of decimals from 0 to 18
// and one random width and number of decimals (more than 18 included), and
// FormatRealScientific with a random width.
::testing::AssertionResult AllMatchTheReference(Extended value, Inputs& inputs) {
  char out[kRealTextSize];
  ::testing::AssertionResult result = MatchesReference("FormatFixed", value, 0, 1, out,
                                                       FormatFixed(value, out));
  // A Double's value also from the Double's own bits.
  if (const double d = ToDouble(value); result && Same(FromDouble(d), value)) {
    result = MatchesReference("FormatFixed(double)", value, 0, 1, out, FormatFixed(d, out));
  }
  // And with every number of decimals from the Double's own bits.
  if (const double d = ToDouble(value); result && Same(FromDouble(d), value)) {
    for (int decimals = 0; result && decimals <= 18; ++decimals) {
      result = MatchesReference("AppendDirectDecimals", value, 0, decimals, out,
                                static_cast<int>(AppendDirectDecimals(d, decimals, out) - out));
    }
  }
  if (result) result = MatchesReference("FormatWhole", value, 0, 0, out, FormatWhole(value, out));
  if (result) {
    result = MatchesReference("FormatScientific", value, 23, -1, out,
                              FormatScientific(value, out));
  }
  for (int decimals = 0; result && decimals <= 18; ++decimals) {
    result = MatchesReference("FormatReal", value, 0, decimals, out,
                              FormatReal(value, 0, decimals, out));
  }
  const int width = static_cast<int>(inputs.Below(30));
  const int decimals = static_cast<int>(inputs.Below(22));
  if (result) {
    result = MatchesReference("FormatReal", value, width, std::min(decimals, 18), out,
                              FormatReal(value, width, decimals, out));
  }
  if (result) {
    result = MatchesReference("FormatRealScientific", value, width, -1, out,
                              FormatRealScientific(value, width, out));
  }
  return result;
}

// The renderings that AllMatchTheReference compares for each value.
constexpr int kRenderingsPerValue = 3 + 19 + 2;  // and 1 + 19 more for a Double's value

// kCount values that `input` draws from a generator seeded with `seed`, each in every rendering.
void ExpectEveryRenderingMatches(uint64_t seed, Extended (Inputs::*input)()) {
  const NativeControl control;
  Inputs inputs(seed);
  for (long i = 0; i < kCount; ++i) {
    ASSERT_TRUE(AllMatchTheReference((inputs.*input)(), inputs));
  }
  std::printf("%ld values, each in %d renderings, as the reference renders them\n", kCount,
              kRenderingsPerValue);
}

TEST(Differential, RenderingsMatchTheReference) {
  ExpectEveryRenderingMatches(19700101, &Inputs::RenderInput);
}

// The digit generation takes one exact multiply for magnitudes of the binades 2^-33 to 2^59
// and ScaleByPowerOfTen elsewhere: values from both, at the edges between them, and at the
// ties that each rounding decides.
TEST(Differential, BothScalingPathsAndTheirTiesMatchTheReference) {
  ExpectEveryRenderingMatches(20260101, &Inputs::PathInput);
}

// One decimal from a Double's bits below 2^53, against the reference over its whole range,
// at its ends and at the ties, exact or not.
TEST(Differential, TenthsFromTheBitsMatchTheReference) {
  ExpectEveryRenderingMatches(20261225, &Inputs::TenthsInput);
}

// Every number of decimals from a Double's bits, against the reference at the ties of each,
// exact or not, and over the binades around the direct range.
TEST(Differential, DecimalsFromTheBitsMatchTheReference) {
  ExpectEveryRenderingMatches(20270102, &Inputs::DecimalsInput);
}

}  // namespace
}  // namespace vormalin

#endif  // __x86_64__ || __i386__
