// The renderings of values as text. A real is turned into a string of 18 decimal digits and
// a decimal exponent with Extended arithmetic, that string is rounded to the digits the layout
// shows, and the layout writes it in fixed or scientific notation. All of it is integer
// arithmetic on the software Extended, so the text never depends on the processor, the
// compiler or the caller's floating-point settings, and no floating-point flag is touched.
#include "format.h"

#include <array>
#include <bit>
#include <cstring>

namespace vormalin {

namespace {

// ---------------------------------------------------------------------------------------------
// Constants

// A generated digit string has 18 digits: the integer v of the digit generation stays below
// 10^18 < 2^63, so Extended holds it exactly.
constexpr int kDigits = 18;
constexpr uint64_t kDigitBound = 1000000000000000000;  // 10^18, the bound of the digit string
constexpr int kMaxDecimals = kDigits;                   // more decimals show only zeros

// E = floor(b * 19728 / 65536) estimates floor(b * log10 2); 19728 = floor(log10(2) * 2^16).
constexpr int32_t kLog10Of2Scaled = 19728;
constexpr int kLog10Shift = 16;

// From 10^36 on fixed notation would need more than 36 integer digits; such values are written
// in scientific notation with all 18 digits instead.
constexpr int kFixedExponentLimit = 36;

// Scientific notation: sign, first digit, point, n - 1 digits, "E", exponent sign and four
// exponent digits, so a width w leaves n = w - 8 significant digits.
constexpr int kScientificOverhead = 8;
constexpr int kMinSignificant = 2;
constexpr int kExponentDigits = 4;
constexpr int kScientificWidth = 23;  // FormatScientific: 15 significant digits

constexpr int kFixedDecimals = 1;  // FormatFixed

// ---------------------------------------------------------------------------------------------
// Power-of-ten table

// The integers 10^0 to 10^7, exact.
constexpr std::array<Extended, 8> kSmallPowers = {{
    {0x8000000000000000, 0x3FFF},  // 1
    {0xA000000000000000, 0x4002},  // 10
    {0xC800000000000000, 0x4005},  // 100
    {0xFA00000000000000, 0x4008},  // 1000
    {0x9C40000000000000, 0x400C},  // 10^4
    {0xC350000000000000, 0x400F},  // 10^5
    {0xF424000000000000, 0x4012},  // 10^6
    {0x9896800000000000, 0x4016},  // 10^7
}};

// 10^(8 * 2^k) for k = 0 to 9, each the Extended value nearest to the power: the leading 64
// bits of the power's binary expansion, rounded to nearest by the bits below them. 10^8 and
// 10^16 are exact; from 10^32 on the power needs more than 64 bits.
constexpr std::array<Extended, 10> kLargePowers = {{
    {0xBEBC200000000000, 0x4019},  // 10^8
    {0x8E1BC9BF04000000, 0x4034},  // 10^16
    {0x9DC5ADA82B70B59E, 0x4069},  // 10^32, rounded up
    {0xC2781F49FFCFA6D5, 0x40D3},  // 10^64, rounded down
    {0x93BA47C980E98CE0, 0x41A8},  // 10^128, rounded up
    {0xAA7EEBFB9DF9DE8E, 0x4351},  // 10^256, rounded up
    {0xE319A0AEA60E91C7, 0x46A3},  // 10^512, rounded up
    {0xC976758681750C17, 0x4D48},  // 10^1024, rounded up
    {0x9E8B3B5DC53D5DE5, 0x5A92},  // 10^2048, rounded up
    {0xC46052028A20979B, 0x7525},  // 10^4096, rounded down
}};
constexpr int kLargestTablePower = 4096;

// Shortcut: for a <= 27 the factor p of ScaleByPowerOfTen is 10^a exactly. 10^a = 5^a * 2^a
// and 5^27 < 2^64, so every power up to 10^27 is an Extended value; each product the factor
// loop forms on the way (10^(a mod 8) times 10^8, then times 10^16) is such a power, and the
// table holds 10^8 and 10^16 exactly, so no product rounds. The table holds 10^0 to 10^27.
constexpr int kLargestExactPower = 27;
constexpr std::array<Extended, kLargestExactPower + 1> kExactPowers = [] {
  std::array<Extended, kLargestExactPower + 1> powers{};
  uint64_t five_to_a = 1;
  for (int a = 0; a <= kLargestExactPower; ++a) {
    const int shift = std::countl_zero(five_to_a);
    powers[static_cast<size_t>(a)] = {five_to_a << shift,
                                      static_cast<uint16_t>(kExponentBias + 63 - shift + a)};
    five_to_a *= 5;
  }
  return powers;
}();

// The factor p = 10^a of ScaleByPowerOfTen, 0 <= a <= 4096.
Extended PowerOfTen(int a) {
  if (a <= kLargestExactPower) return kExactPowers[static_cast<size_t>(a)];
  // Step 3: p starts as 10^(a mod 8), then takes 10^(8 * 2^k) for each set bit k of a div 8.
  Extended p = kSmallPowers[static_cast<size_t>(a % 8)];
  int bits = a / 8;
  for (size_t k = 0; bits != 0; ++k, bits >>= 1) {
    if ((bits & 1) != 0) p = Multiply(p, kLargePowers[k]);
  }
  return p;
}

// ---------------------------------------------------------------------------------------------
// Digit string

// The digit string: d1 d2 ... d18 as characters, standing for d1.d2d3...d18 * 10^exponent.
// Rounding shortens it, and a zero has no digits; past its end it reads as "0". Here the
// buffer holds "0" in every place after the string up to the farthest that a layout reads
// (36 integer digits and 18 decimals), so that the layouts copy blocks of fixed size.
constexpr int kDigitBufferSize = 64;
struct DigitString {
  char digits[kDigitBufferSize];
  int exponent;
};

// The decimal exponent estimate of a value with unbiased binary exponent b.
int EstimateExponent(int b) { return (b * kLog10Of2Scaled) >> kLog10Shift; }

// v rounded to an integer, ties to even, for a positive normal v below 2^64: what
// RoundToInteger gives, read off the significand directly.
uint64_t RoundToUnsigned(Extended v) {
  const int exponent = v.biased_exponent() - kExponentBias;  // v lies in [2^exponent, 2^(exponent+1))
  if (exponent >= 63) return v.significand;
  if (exponent < -1) return 0;
  const int fraction_bits = 63 - exponent;  // 1 to 64
  const uint64_t integer = fraction_bits == 64 ? 0 : v.significand >> fraction_bits;
  const uint64_t fraction = v.significand << (64 - fraction_bits);
  constexpr uint64_t kHalf = uint64_t{1} << 63;
  return integer + ((fraction > kHalf || (fraction == kHalf && (integer & 1) != 0)) ? 1 : 0);
}

// "00" to "99": two digits per lookup.
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[static_cast<size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    pairs[static_cast<size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// Writes `value` < 10^4 as exactly four digits.
void WriteFourDigits(uint32_t value, char* out) {
  std::memcpy(out, &kDigitPairs[2 * (value / 100)], 2);
  std::memcpy(out + 2, &kDigitPairs[2 * (value % 100)], 2);
}

// Writes `value` < 10^9 as exactly nine digits.
void WriteNineDigits(uint32_t value, char* out) {
  constexpr uint32_t kTenThousand = 10000, kHundredMillion = 100000000;
  out[0] = static_cast<char>('0' + value / kHundredMillion);
  value %= kHundredMillion;
  WriteFourDigits(value / kTenThousand, out + 1);
  WriteFourDigits(value % kTenThousand, out + 5);
}

// The digit string of a finite nonzero magnitude (sign bit clear, biased exponent 1-32766).
// 1.0 -> "100000000000000000" E 0;  0.05 -> "500000000000000028" E -2 (held as
// 0.0500000000000000027756, rounded to 18 digits).
void GenerateDigits(Extended magnitude, DigitString* out) {
  // Step 1: estimate the decimal exponent from the binary one.
  int exponent = EstimateExponent(magnitude.biased_exponent() - kExponentBias);
  // Step 2: scale to about 18 digits before the point.
  const Extended v = ScaleByPowerOfTen(magnitude, kDigits - 1 - exponent);
  // Step 3: round to an integer.
  uint64_t integer = RoundToUnsigned(v);
  // Step 4: an estimate one below gives 19 digits; v / 10 is rounded to Extended and then,
  // in step 5, to an integer. With v = 10q + r (0 <= r <= 9) and q < 2^60 the Extended
  // quotient keeps at least four bits after the point, which hold r / 10 closely enough to
  // keep it below, at or above one half as it is, so the two roundings give q, or q + 1 when
  // r > 5 or r = 5 and q is odd.
  if (integer >= kDigitBound) {
    const uint64_t q = integer / 10, r = integer % 10;
    integer = q + ((r > 5 || (r == 5 && (q & 1) != 0)) ? 1 : 0);
    ++exponent;
    // The quotient stays below 10^18: v >= 10^18 means an estimate one below, and a binade
    // with such an estimate ends far enough below the next power of ten to keep v below
    // 10^19 - 9 (proven with the estimate, exactly, for every binade).
  }
  // Step 5: exactly 18 digits, leading zeros included.
  constexpr uint32_t kNineDigits = 1000000000;
  WriteNineDigits(static_cast<uint32_t>(integer / kNineDigits), out->digits);
  WriteNineDigits(static_cast<uint32_t>(integer % kNineDigits), out->digits + 9);
  out->exponent = exponent;
}

// Keeps the first `keep` digits, rounding half away from zero on the first digit cut off.
// "949999999999999956" E -1, keep 1 -> "9" (0.95 held below the tie gives 0.9);
// "999999999999999999" E 0, keep 2 -> "1" E 1.
void RoundToDigits(DigitString* s, int keep) {
  if (keep >= kDigits) return;  // nothing is rounded
  const bool round_up = s->digits[keep] >= '5';
  std::memset(s->digits + keep, '0', kDigits);  // cut: from here on the string reads "0"
  if (!round_up) return;
  // The carry: a digit that passes 9 is removed (it reads "0" now) and the carry moves one
  // place to the left.
  int last = keep - 1;
  while (last >= 0 && s->digits[last] == '9') s->digits[last--] = '0';
  if (last < 0) {  // no digit left to take the carry: K = 0, or all nines
    s->digits[0] = '1';
    ++s->exponent;
    return;
  }
  ++s->digits[last];
}

// ---------------------------------------------------------------------------------------------
// Layouts

// The most integer digits of fixed notation: E <= 35.
constexpr int kMaxIntegerDigits = kFixedExponentLimit;

// Fixed notation with `decimals` digits after the point. "23" E 0, 1 -> "2.3".
// Every block is copied at its largest size and the end moved past the part that counts; the
// farthest write is 1 + 36 + 1 + 18 = 56 characters into `out`.
int WriteFixed(bool negative, const DigitString& s, int decimals, char* out) {
  char* p = out;
  // Step 1: the sign, also of a negative zero.
  *p = '-';
  p += negative ? 1 : 0;
  // Step 2: the integer digits, or a single "0".
  int next = 0;  // the next digit of the string to take
  if (s.exponent < 0) {
    *p++ = '0';
  } else {
    std::memcpy(p, s.digits, kMaxIntegerDigits);
    next = s.exponent + 1;
    p += next;
  }
  // Step 3: the point, the zeros of a small value, then the remaining decimals.
  if (decimals > 0) {
    *p++ = '.';
    const int zeros = s.exponent <= -2 ? (-s.exponent - 1 < decimals ? -s.exponent - 1 : decimals)
                                       : 0;
    std::memset(p, '0', kMaxDecimals);
    std::memcpy(p + zeros, s.digits + next, kMaxDecimals);  // E < 0 when zeros > 0
    p += decimals;
  }
  return static_cast<int>(p - out);
}

// Scientific notation with `significant` digits. "25" E -1, 15 -> " 2.50000000000000E-0001".
int WriteScientific(bool negative, const DigitString& s, int significant, char* out) {
  char* p = out;
  // Step 1: a space or a minus sign.
  *p++ = negative ? '-' : ' ';
  // Step 2: the first digit, the point and the other digits.
  *p++ = s.digits[0];
  *p++ = '.';
  std::memcpy(p, s.digits + 1, kDigits - 1);
  p += significant - 1;
  // Step 3: the exponent with its sign and four digits.
  *p++ = 'E';
  *p++ = s.exponent < 0 ? '-' : '+';
  const int magnitude = s.exponent < 0 ? -s.exponent : s.exponent;  // at most 4933
  WriteFourDigits(static_cast<uint32_t>(magnitude), p);
  return static_cast<int>(p + kExponentDigits - out);
}

int WriteText(const char* text, int length, char* out) {
  std::memcpy(out, text, static_cast<size_t>(length));
  return length;
}

// The text of a real before padding. `decimals` >= 0 asks for fixed notation, kDecimalsAbsent
// for scientific notation with `significant` digits.
int Render(Extended value, int decimals, int significant, char* out) {
  const bool negative = value.negative();
  const int biased = value.biased_exponent();
  DigitString s;
  s.exponent = 0;
  // Classification, step 2: a biased exponent of 32767 is an infinity when the upper 16 bits
  // of the significand are 8000 hexadecimal, otherwise a NaN, whatever its sign.
  if (biased == kMaxBiasedExponent) {
    constexpr uint64_t kInfinityTop = 0x8000;
    if ((value.significand >> 48) != kInfinityTop) return WriteText("NAN", 3, out);
    return negative ? WriteText("-INF", 4, out) : WriteText("INF", 3, out);
  }
  // An unnormal (leading bit clear) is no number to the arithmetic: its text is NAN.
  if (biased != 0 && (value.significand >> 63) == 0) return WriteText("NAN", 3, out);

  // Classification, step 1: a biased exponent of 0 (zero, and the Extended denormals, which no
  // Double gives) has an empty digit string and E = 0, and nothing is rounded.
  bool fixed = decimals >= 0;
  std::memset(s.digits, '0', kDigitBufferSize);  // an empty string
  if (biased != 0) {
    // Classification, step 3: the digits of the magnitude.
    // Shortcut: the final exponent is the estimate or one above it (step 4 of the generation
    // adds at most one). When even then K = E + 1 + decimals stays negative, the digits are
    // emptied unread: the text is zeros, -0.00001 -> "-0.0".
    const int estimate = EstimateExponent(biased - kExponentBias);
    if (fixed && estimate + 2 + decimals < 0) {
      s.exponent = estimate;
    } else {
      GenerateDigits(Abs(value), &s);
      // Rounding step 1: fixed notation from 10^36 on becomes scientific with 18 digits.
      if (fixed && s.exponent >= kFixedExponentLimit) {
        fixed = false;
        significant = kDigits;
      }
      // Rounding steps 2-5: keep K digits; in fixed notation a negative K leaves zeros.
      const int keep = fixed ? s.exponent + 1 + decimals : significant;
      if (keep < 0) {
        std::memset(s.digits, '0', kDigits);
      } else {
        RoundToDigits(&s, keep);
      }
    }
  }
  return fixed ? WriteFixed(negative, s, decimals, out)
               : WriteScientific(negative, s, significant, out);
}

// Pads the text in `out` on the left with spaces to `width` characters (at most kRealTextSize).
int PadLeft(char* out, int length, int width) {
  if (width > kRealTextSize) width = kRealTextSize;
  if (width <= length) return length;
  const int spaces = width - length;
  std::memmove(out + spaces, out, static_cast<size_t>(length));
  std::memset(out, ' ', static_cast<size_t>(spaces));
  return width;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Public renderings

Extended ScaleByPowerOfTen(Extended v, int n) {
  // Step 1: one factor 10^4096 first when the power is beyond the table. The renderings need
  // at most 10^4949; a reader of numbers may ask for more, and then gets more such factors.
  for (; n > kLargestTablePower; n -= kLargestTablePower) v = Multiply(v, kLargePowers.back());
  for (; n < -kLargestTablePower; n += kLargestTablePower) v = Divide(v, kLargePowers.back());
  // Step 2.
  if (n == 0) return v;
  // Steps 3 and 4.
  const Extended p = PowerOfTen(n < 0 ? -n : n);
  return n > 0 ? Multiply(v, p) : Divide(v, p);
}

int FormatReal(Extended value, int width, int decimals, char* out) {
  int significant = 0;
  if (decimals > kMaxDecimals) decimals = kMaxDecimals;
  if (decimals < 0) {
    decimals = kDecimalsAbsent;
    significant = width - kScientificOverhead;
    if (significant < kMinSignificant) significant = kMinSignificant;
    if (significant > kDigits) significant = kDigits;
  }
  return PadLeft(out, Render(value, decimals, significant, out), width);
}

// Shortcut: a value below 2^33 that is a whole multiple of 2^-8 has an exact decimal expansion
// of at most 10 + 8 digits, and every step of the digit generation is exact for it (the scaled
// value is an integer below 2^64), so its text is the value rounded half away from zero to
// one decimal: with n = 256 |v|, the tenths are floor((10 n + 128) / 256). A zero (biased
// exponent 0) is "0.0" with its sign.
int FormatFixed(Extended value, char* out) {
  constexpr int kPlaces = 8;
  constexpr int kLimitExponent = 33;
  const int biased = value.biased_exponent();
  char* p = out;
  if (biased == 0) {
    if (value.negative()) *p++ = '-';
    *p++ = '0';
    *p++ = '.';
    *p++ = '0';
    return static_cast<int>(p - out);
  }
  const int b = biased - kExponentBias;
  if (b >= -kPlaces && b < kLimitExponent && (value.significand >> 63) != 0) {
    const int shift = 63 - b - kPlaces;
    if ((value.significand & ((uint64_t{1} << shift) - 1)) == 0) {
      const uint64_t n = value.significand >> shift;
      const uint64_t tenths = (n * 10 + (uint64_t{1} << (kPlaces - 1))) >> kPlaces;
      if (value.negative()) *p++ = '-';
      char digits[12];
      int count = 0;
      uint64_t whole = tenths / 10;
      do {
        digits[count++] = static_cast<char>('0' + whole % 10);
        whole /= 10;
      } while (whole != 0);
      while (count > 0) *p++ = digits[--count];
      *p++ = '.';
      *p++ = static_cast<char>('0' + tenths % 10);
      return static_cast<int>(p - out);
    }
  }
  return Render(value, kFixedDecimals, 0, out);
}

int FormatWhole(Extended value, char* out) { return Render(value, 0, 0, out); }

int FormatScientific(Extended value, char* out) {
  return FormatReal(value, kScientificWidth, kDecimalsAbsent, out);
}

int FormatInteger(int32_t value, char* out) {
  char* p = out;
  uint32_t magnitude = static_cast<uint32_t>(value);
  if (value < 0) {
    *p++ = '-';
    magnitude = 0 - magnitude;
  }
  // The digits by repeated subtraction of 10^9 down to 10^0, from the highest power reached.
  constexpr uint32_t kPowers[] = {1000000000, 100000000, 10000000, 1000000, 100000,
                                  10000,      1000,      100,      10,      1};
  bool started = false;
  for (const uint32_t power : kPowers) {
    char digit = '0';
    while (magnitude >= power) {
      magnitude -= power;
      ++digit;
    }
    started = started || digit != '0' || power == 1;
    if (started) *p++ = digit;
  }
  return static_cast<int>(p - out);
}

}  // namespace vormalin
