// A seeded random comparison with the x87 unit of x86-64, whose 80-bit `long double` is the
// format the software Extended models: single operations on random bit patterns, and the three
// renderings against a plain reference written with `long double` that follows the same steps.
// The hardware is a test oracle only. VORMALIN_RANDOM_COUNT sets the number of values per test
// (the quick default; the slow build sets ten million). The first disagreement stops a test and
// shows both results.
#include <gtest/gtest.h>

#if defined(__x86_64__)

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <random>
#include <string>

#include "extended.h"
#include "format.h"

#ifndef VORMALIN_RANDOM_COUNT
#define VORMALIN_RANDOM_COUNT 300000
#endif

namespace vormalin {
namespace {

constexpr long kCount = VORMALIN_RANDOM_COUNT;
constexpr unsigned kStatusFlags = 0x3F;  // invalid, denormal, zero divide, overflow, underflow, precision

// ---------------------------------------------------------------------------------------------
// The hardware: each operation from a cleared status word, with the control word 037F (all
// exceptions masked, 64-bit precision, rounding to nearest).

long double ToNative(Extended x) {
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &x.significand, 8);
  std::memcpy(bytes + 8, &x.sign_exponent, 2);
  long double value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

Extended FromNative(long double value) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &value, sizeof value);
  Extended x;
  std::memcpy(&x.significand, bytes, 8);
  std::memcpy(&x.sign_exponent, bytes + 8, 2);
  return x;
}

class NativeControl {
 public:
  NativeControl() {
    __asm__ volatile("fnstcw %0" : "=m"(saved_));
    const unsigned short control = 0x037F;
    __asm__ volatile("fldcw %0" : : "m"(control));
  }
  ~NativeControl() { __asm__ volatile("fnclex\n\tfldcw %0" : : "m"(saved_)); }

 private:
  unsigned short saved_ = 0;
};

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
        return std::bit_cast<double>(Bits());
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

 private:
  static constexpr uint64_t kLead = uint64_t{1} << 63;
  std::mt19937_64 random_;
};

std::string Hex(Extended x) {
  char text[32];
  std::snprintf(text, sizeof text, "%04X:%016llX", x.sign_exponent,
                static_cast<unsigned long long>(x.significand));
  return text;
}

std::string Hex(double d) {
  char text[24];
  std::snprintf(text, sizeof text, "%016llX",
                static_cast<unsigned long long>(std::bit_cast<uint64_t>(d)));
  return text;
}

bool Same(Extended a, Extended b) {
  return a.significand == b.significand && a.sign_exponent == b.sign_exponent;
}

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
    const Extended rounded = RoundToInteger(a, &mine);
    const Extended native_rounded = NativeRound(a, &native);
    ASSERT_TRUE(Same(native_rounded, rounded) && mine == native)
        << "RoundToInteger(" << Hex(a) << "): hardware " << Hex(native_rounded) << " flags "
        << native << ", software " << Hex(rounded) << " flags " << mine;

    mine = native = 0;
    const double narrowed = ToDouble(a, &mine);
    const double native_narrowed = NativeToDouble(a, &native);
    ASSERT_TRUE(std::bit_cast<uint64_t>(narrowed) == std::bit_cast<uint64_t>(native_narrowed) &&
                mine == native)
        << "ToDouble(" << Hex(a) << "): hardware " << Hex(native_narrowed) << " flags " << native
        << ", software " << Hex(narrowed) << " flags " << mine;

    const double d = std::bit_cast<double>(inputs.Below(4) == 0 ? b.significand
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
// The reference renderings: the same steps, written plainly with `long double` and strings.

bool Negative(long double x) { return FromNative(x).negative(); }

long double ReferenceScale(long double v, int n) {
  static const long double kSmall[] = {1.0L, 1e1L, 1e2L, 1e3L, 1e4L, 1e5L, 1e6L, 1e7L};
  // Decimal literals: the compiler rounds each to the nearest long double.
  static const long double kLarge[] = {1e8L,   1e16L,  1e32L,   1e64L,   1e128L,
                                       1e256L, 1e512L, 1e1024L, 1e2048L, 1e4096L};
  if (n > 4096) {
    v *= kLarge[9];
    n -= 4096;
  } else if (n < -4096) {
    v /= kLarge[9];
    n += 4096;
  }
  if (n == 0) return v;
  const int a = n < 0 ? -n : n;
  long double p = kSmall[a % 8];
  for (int k = 0; k < 10; ++k) {
    if (((a / 8) >> k) & 1) p *= kLarge[k];
  }
  return n > 0 ? v * p : v / p;
}

std::string ReferenceRender(long double x, int width, int decimals) {
  const Extended bits = FromNative(x);
  const int biased = bits.biased_exponent();
  std::string text;
  if (biased == 32767) {
    text = (bits.significand >> 48) != 0x8000 ? "NAN" : Negative(x) ? "-INF" : "INF";
  } else if (biased != 0 && (bits.significand >> 63) == 0) {
    text = "NAN";
  } else {
    const bool negative = Negative(x);
    std::string digits;
    int e = 0;
    if (biased != 0) {
      e = ((biased - 16383) * 19728) >> 16;
      long double v = std::rint(ReferenceScale(std::fabs(x), 17 - e));
      if (v >= 1e18L) {
        v = std::rint(v / 10);
        ++e;
      }
      char buffer[32];
      std::snprintf(buffer, sizeof buffer, "%018llu", static_cast<unsigned long long>(v));
      digits = buffer;
    }
    bool fixed = decimals >= 0;
    int n = std::min(std::max(width - 8, 2), 18);
    if (fixed && e >= 36) {
      fixed = false;
      n = 18;
    }
    if (biased != 0) {
      const int k = fixed ? e + 1 + decimals : n;
      if (k < 0) {
        digits.clear();
      } else if (k < 18) {
        const bool up = digits[static_cast<size_t>(k)] >= '5';
        digits.resize(static_cast<size_t>(k));
        if (up) {
          while (!digits.empty() && digits.back() == '9') digits.pop_back();
          if (digits.empty()) {
            digits = "1";
            ++e;
          } else {
            ++digits.back();
          }
        }
      }
    }
    size_t next = 0;
    auto digit = [&] { return next < digits.size() ? digits[next++] : (++next, '0'); };
    if (fixed) {
      if (negative) text += '-';
      if (e < 0) {
        text += '0';
      } else {
        for (int i = 0; i <= e; ++i) text += digit();
      }
      if (decimals > 0) {
        text += '.';
        int written = 0;
        for (; e <= -2 && written < std::min(decimals, -e - 1); ++written) text += '0';
        for (; written < decimals; ++written) text += digit();
      }
    } else {
      text += negative ? '-' : ' ';
      text += digit();
      text += '.';
      for (int i = 1; i < n; ++i) text += digit();
      char exponent[8];
      std::snprintf(exponent, sizeof exponent, "E%c%04d", e < 0 ? '-' : '+', std::abs(e));
      text += exponent;
    }
  }
  if (static_cast<int>(text.size()) < std::min(width, 64)) {
    text.insert(0, static_cast<size_t>(std::min(width, 64)) - text.size(), ' ');
  }
  return text;
}

::testing::AssertionResult MatchesReference(const char* name, Extended value, int width,
                                            int decimals, const char* out, int length) {
  const std::string text(out, static_cast<size_t>(length));
  const std::string expected = ReferenceRender(ToNative(value), width, std::min(decimals, 18));
  if (text == expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << name << "(" << Hex(value) << " = " << static_cast<double>(ToNative(value))
         << ", width " << width << ", decimals " << decimals << "): reference \"" << expected
         << "\", rendering \"" << text << "\"";
}

TEST(Differential, RenderingsMatchTheReference) {
  const NativeControl control;
  Inputs inputs(19700101);
  char out[kRealTextSize];
  for (long i = 0; i < kCount; ++i) {
    const Extended value = inputs.RenderInput();
    ASSERT_TRUE(MatchesReference("FormatFixed", value, 0, 1, out, FormatFixed(value, out)));
    ASSERT_TRUE(MatchesReference("FormatWhole", value, 0, 0, out, FormatWhole(value, out)));
    ASSERT_TRUE(MatchesReference("FormatScientific", value, 23, kDecimalsAbsent, out,
                                 FormatScientific(value, out)));
    const int width = static_cast<int>(inputs.Below(30));
    const int decimals = static_cast<int>(inputs.Below(21)) - 1;  // -1 is absent
    ASSERT_TRUE(MatchesReference("FormatReal", value, width, decimals, out,
                                 FormatReal(value, width, decimals, out)));
  }
}

}  // namespace
}  // namespace vormalin

#endif  // __x86_64__
