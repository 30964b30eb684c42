// The x87 unit of x86 as the oracle of the number tests and the renderings fuzzer: its
// 80-bit `long double` is the format that the software Extended models.
//
// The reference renderings follow the library's steps with the native arithmetic instead of
// the software Extended. The hardware rounds every product, quotient and integer rounding to
// nearest, ties to even, with a 64-bit significand, so both must give the same digits and the
// same text. Only the arithmetic is the hardware's; the digit string and the layout are
// written out here plainly, without the library's shortcuts (its exact small powers and one-
// multiply scaling, its integer forms of the division by ten and of the rounding to the
// digits shown, and its early exit for values that show only zeros).
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if !(defined(__x86_64__) || defined(__i386__)) || LDBL_MANT_DIG != 64
#error "the reference needs the x87 80-bit long double of x86"
#endif

namespace vormalin_test {

// The x87 control word of the conversion: all exceptions masked, 64-bit significand, round
// to nearest.
constexpr uint16_t kNativeControlWord = 0x133F;

inline void SetNativeControlWord() {
  const uint16_t control = kNativeControlWord;
  __asm__ volatile("fldcw %0" : : "m"(control));
}

// The control word of the conversion for a scope; the caller's word and cleared flags after.
class NativeControl {
 public:
  NativeControl() {
    __asm__ volatile("fnstcw %0" : "=m"(saved_));
    SetNativeControlWord();
  }
  ~NativeControl() { __asm__ volatile("fnclex\n\tfldcw %0" : : "m"(saved_)); }
  NativeControl(const NativeControl&) = delete;
  NativeControl& operator=(const NativeControl&) = delete;

 private:
  uint16_t saved_ = 0;
};

// The 80-bit pattern `significand`, `sign_exponent` as a long double.
inline long double NativeFromBits(uint64_t significand, uint16_t sign_exponent) {
  long double value = 0;
  std::memcpy(&value, &significand, 8);
  std::memcpy(reinterpret_cast<unsigned char*>(&value) + 8, &sign_exponent, 2);
  return value;
}

// The bit pattern of a long double: significand, then sign and exponent.
inline void NativeBits(long double value, uint64_t* significand, uint16_t* sign_exponent) {
  std::memcpy(significand, &value, 8);
  std::memcpy(sign_exponent, reinterpret_cast<const unsigned char*>(&value) + 8, 2);
}

// v * 10^n: one factor 10^4096 first beyond the table, then the factor 10^(|n| mod 8) times
// 10^(8 * 2^k) for each set bit k of |n| div 8; the table literals are the long double values
// nearest to the powers.
inline long double NativeScale(long double v, int n) {
  static const long double kSmall[8] = {1e0L, 1e1L, 1e2L, 1e3L, 1e4L, 1e5L, 1e6L, 1e7L};
  static const long double kLarge[10] = {1e8L,   1e16L,  1e32L,   1e64L,   1e128L,
                                         1e256L, 1e512L, 1e1024L, 1e2048L, 1e4096L};
  if (n > 4096) {
    v = v * kLarge[9];
    n -= 4096;
  } else if (n < -4096) {
    v = v / kLarge[9];
    n += 4096;
  }
  if (n == 0) return v;
  const int a = n < 0 ? -n : n;
  long double p = kSmall[a % 8];
  for (int k = 0, bits = a / 8; bits != 0; ++k, bits >>= 1) {
    if ((bits & 1) != 0) p = p * kLarge[k];
  }
  return n > 0 ? v * p : v / p;
}

// FormatReal(value, width, decimals) with decimals < 0 meaning scientific notation; `out`
// holds 64 characters. Returns the length.
inline int NativeFormatReal(uint64_t significand, uint16_t sign_exponent, int width,
                            int decimals, char* out) {
  const bool negative = (sign_exponent & 0x8000) != 0;
  const int biased = sign_exponent & 0x7FFF;
  char text[64];
  int length = 0;
  auto put = [&](char c) { text[length++] = c; };

  bool fixed = decimals >= 0;
  if (decimals > 18) decimals = 18;
  int significant = width - 8;
  if (significant < 2) significant = 2;
  if (significant > 18) significant = 18;

  char digits[19] = {};
  int count = 0;
  int exponent = 0;
  bool nan = false;
  if (biased == 0x7FFF) {
    if ((significand >> 48) != 0x8000) {
      nan = true;
    } else {
      if (negative) put('-');
      put('I'), put('N'), put('F');
    }
  } else if (biased != 0) {
    exponent = ((biased - 16383) * 19728) >> 16;
    const long double magnitude = NativeFromBits(significand, static_cast<uint16_t>(biased));
    long double v = rintl(NativeScale(magnitude, 17 - exponent));
    if (v >= 1e18L) {
      v = rintl(v / 10);
      ++exponent;
    }
    if (std::isnan(v)) {
      nan = true;  // an unnormal: the hardware takes it for no number
    } else {
      const auto integer = static_cast<uint64_t>(v);
      if (integer >= 1000000000000000000u) {
        std::fprintf(stderr, "digit string of 19 digits\n");
        std::abort();
      }
      std::snprintf(digits, sizeof digits, "%018llu", static_cast<unsigned long long>(integer));
      count = 18;
      if (fixed && exponent >= 36) {
        fixed = false;
        significant = 18;
      }
      const int keep = fixed ? exponent + 1 + decimals : significant;
      if (keep < 0) {
        count = 0;
      } else if (keep < 18) {
        const bool up = digits[keep] >= '5';
        count = keep;
        if (up) {
          while (count > 0 && digits[count - 1] == '9') --count;
          if (count == 0) {
            digits[0] = '1';
            count = 1;
            ++exponent;
          } else {
            ++digits[count - 1];
          }
        }
      }
    }
  }
  if (nan) put('N'), put('A'), put('N');

  if (length == 0) {  // a number: lay out the digit string
    int next = 0;
    auto digit = [&] { return next < count ? digits[next++] : (++next, '0'); };
    if (fixed) {
      if (negative) put('-');
      if (exponent < 0) {
        put('0');
      } else {
        for (int i = 0; i <= exponent; ++i) put(digit());
      }
      if (decimals > 0) {
        put('.');
        for (int i = 0; i < decimals; ++i) put(-exponent - 1 > i ? '0' : digit());
      }
    } else {
      put(negative ? '-' : ' ');
      put(digit());
      put('.');
      for (int i = 1; i < significant; ++i) put(digit());
      put('E');
      put(exponent < 0 ? '-' : '+');
      const int e = exponent < 0 ? -exponent : exponent;
      put(static_cast<char>('0' + e / 1000 % 10));
      put(static_cast<char>('0' + e / 100 % 10));
      put(static_cast<char>('0' + e / 10 % 10));
      put(static_cast<char>('0' + e % 10));
    }
  }

  const int padded = width > 64 ? 64 : width;
  const int spaces = padded > length ? padded - length : 0;
  std::memset(out, ' ', static_cast<size_t>(spaces));
  std::memcpy(out + spaces, text, static_cast<size_t>(length));
  return spaces + length;
}

}  // namespace vormalin_test
