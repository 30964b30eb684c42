// The renderings of values as text. A real is turned into an integer D of 18 decimal digits
// and a decimal exponent E with Extended arithmetic (D * 10^(E-17) is the value rounded to 18
// significant digits), D is rounded half away from zero to the digits the layout shows, and
// the layout writes the result in fixed or scientific notation. All of it is integer
// arithmetic on the software Extended, so the text never depends on the processor, the
// compiler or the caller's floating-point settings, and no floating-point flag is touched.
//
// The steps, in the order the computation runs; the code below names them by these numbers.
//   1. Classify: infinities and NaNs are words; a zero (biased exponent 0) has D = 0, E = 0.
//   2. Estimate E from the binary exponent.
//   3. Scale: v = |x| * 10^(17-E), by ScaleByPowerOfTen; one exact multiply where the power
//      is exact (the fast path, proven below).
//   4. Round v to the integer D, ties to even.
//   5. If D >= 10^18 (the estimate was one below): D = D / 10 rounded ties to even, E += 1.
//   6. Fixed notation from E >= 36 on becomes scientific notation with 18 digits.
//   7. Round D to K digits, half away from zero (K = E + 1 + decimals, or the significant
//      digits of scientific notation); in fixed notation a negative K leaves zero.
//   8. Lay out the digits: fixed or scientific notation.
//   9. Pad on the left to the width.
#include "format.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vormalin {

namespace {

// ---------------------------------------------------------------------------------------------
// Constants

// D has 18 digits: the integer v of step 4 stays below 10^19 < 2^64 and D below 10^18.
constexpr int kDigits = 18;
constexpr int kMaxDecimals = kDigits;  // more decimals show only zeros

// 10^0 to 10^19, all below 2^64.
constexpr std::array<uint64_t, 20> kPowersOfTen = [] {
  std::array<uint64_t, 20> powers{};
  uint64_t power = 1;
  for (uint64_t& p : powers) {
    p = power;
    power *= 10;  // wraps only after the last entry
  }
  return powers;
}();
constexpr uint64_t kDigitBound = kPowersOfTen[kDigits];  // 10^18, the bound of D

// E = floor(b * 19728 / 65536) estimates floor(b * log10 2); 19728 = floor(log10(2) * 2^16).
constexpr int32_t kLog10Of2Scaled = 19728;
constexpr int kLog10Shift = 16;

// From 10^36 on fixed notation would need more than 36 integer digits; such values are written
// in scientific notation with all 18 digits instead (step 6).
constexpr int kFixedExponentLimit = 36;

// Scientific notation: sign, first digit, point, n - 1 digits, "E", exponent sign and four
// exponent digits, so a width w leaves n = w - 8 significant digits.
constexpr int kScientificOverhead = 8;
constexpr int kMinSignificant = 2;
constexpr int kExponentDigits = 4;
constexpr int kScientificWidth = 23;  // FormatScientific: 15 significant digits

constexpr int kFixedDecimals = 1;  // FormatFixed

constexpr uint64_t kLeadingBit = uint64_t{1} << 63;
constexpr uint64_t kHalf = kLeadingBit;  // one half, as a fraction of 64 bits

// The longest text: fixed notation below 10^36 (step 6) has at most 36 integer digits, one
// more when step 7 carries into a new digit (which it does only for E <= 16), and at most 18
// decimals; scientific notation has at most 1 + 1 + 1 + 17 + 1 + 1 + 4 = 26 characters.
static_assert(1 + kFixedExponentLimit + 1 + kMaxDecimals <= kRealTextSize);

// ---------------------------------------------------------------------------------------------
// Integer to decimal, the one routine of every rendering

// The number of decimal digits of `value`; 0 for 0. The bit length times 1233 / 4096 (just
// above log10 2) gives the digits of the smallest number of that bit length or one less.
int DecimalLength(uint64_t value) {
  constexpr int kLog10Of2Times4096 = 1233;
  const int guess = ((64 - std::countl_zero(value | 1)) * kLog10Of2Times4096) >> 12;
  return guess + (value >= kPowersOfTen[static_cast<size_t>(guess)] ? 1 : 0);
}

// Writes `value` < 10^8 as exactly eight digits, from the lanes of EightDigits (format.h).
void WriteEightDigits(uint32_t value, char* out) {
  const uint64_t text = EightDigits(value) + kDigitZeros;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(out, &text, 8);
  } else {
    for (int i = 0; i < 8; ++i) out[i] = static_cast<char>(text >> (8 * i));
  }
}

// The decimal digits of a 64-bit integer: all 20 of them, leading zeros included, then 24
// more zeros, so that a layout can take the last `count` digits, and what follows them, in
// blocks of fixed size: Last(count) is where they start.
constexpr int kRunDigits = 20;  // 2^64 < 10^20
static_assert(kMaxDecimals + 1 <= kRunDigits);  // the digits of a fixed text without zeros
struct DigitRun {
  static constexpr int kEnd = 24;  // the digits end here; the first 4 places are zeros
  char digits[2 * kEnd];
  const char* Last(int count) const { return digits + kEnd - count; }
};

DigitRun ToDecimal(uint64_t value) {
  constexpr uint64_t kEight = 100000000, kSixteen = kEight * kEight;  // 10^8, 10^16
  DigitRun run;
  std::memset(run.digits, '0', sizeof run.digits);
  uint64_t rest = value;  // the digits still to write, in blocks of 8 from the end
  char* block = run.digits + DigitRun::kEnd - 8;
  if (rest >= kSixteen) {
    WriteEightDigits(static_cast<uint32_t>(rest % kEight), block);
    rest /= kEight;
    block -= 8;
  }
  if (rest >= kEight) {
    WriteEightDigits(static_cast<uint32_t>(rest % kEight), block);
    rest /= kEight;
    block -= 8;
  }
  WriteEightDigits(static_cast<uint32_t>(rest), block);  // below 10^8 now
  return run;
}

// ---------------------------------------------------------------------------------------------
// Power-of-ten table (step 3)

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

// For a <= 27 the factor p of ScaleByPowerOfTen is 10^a exactly. 10^a = 5^a * 2^a and
// 5^27 < 2^64, so every power up to 10^27 is an Extended value; each product the factor loop
// forms on the way (10^(a mod 8) times 10^8, then times 10^16) is such a power, and the table
// holds 10^8 and 10^16 exactly, so no product rounds. The table holds 10^0 to 10^27.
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
  // p starts as 10^(a mod 8), then takes 10^(8 * 2^k) for each set bit k of a div 8.
  Extended p = kSmallPowers[static_cast<size_t>(a % 8)];
  int bits = a / 8;
  for (size_t k = 0; bits != 0; ++k, bits >>= 1) {
    if ((bits & 1) != 0) p = Multiply(p, kLargePowers[k]);
  }
  return p;
}

// ---------------------------------------------------------------------------------------------
// The 18-digit integer (steps 2 to 5)

// Step 2: the decimal exponent estimate of a value with unbiased binary exponent b.
int EstimateExponent(int b) { return (b * kLog10Of2Scaled) >> kLog10Shift; }

// Step 4 for a normal v = significand * 2^(exponent - 63) with 0 <= exponent <= 63.
uint64_t RoundToInteger(uint64_t significand, int exponent) {
  const int shift = 63 - exponent;  // fraction bits, 0 to 63
  return RoundHalfEven(significand >> shift, (significand << (63 - shift)) << 1, kHalf);
}

// Steps 3 and 4 in general: v rounded to an integer, ties to even, for a positive v below
// 2^64 (a zero or a denormal gives 0).
uint64_t ScaleAndRound(Extended magnitude, int n) {
  const Extended v = ScaleByPowerOfTen(magnitude, n);
  const int exponent = v.biased_exponent() - kExponentBias;  // v in [2^exponent, 2^(exponent+1))
  if (exponent < -1) return 0;
  if (exponent == -1) return RoundHalfEven(0, v.significand, kHalf);
  if (exponent >= 63) return v.significand;  // no fraction bits (v stays below 10^19)
  return RoundToInteger(v.significand, exponent);
}

// Steps 3 and 4, the fast path, for a normal significand m, binary exponent b and a power n
// from 0 to 27: the binades 2^-33 to 2^59, magnitudes from 2^-33 (about 1.16e-10) to below
// 2^60 (about 1.15e18). It gives the same bits as ScaleAndRound.
//
// Why one multiply gives the Extended result bit for bit over exactly that range:
//   - For n <= 27, ScaleByPowerOfTen multiplies once, by p = kExactPowers[n], 10^n exactly
//     (the table above); no factor is formed and no product of the factor loop rounds.
//   - Multiply of two normal operands forms the exact 128-bit product of the significands,
//     shifts it left by one when its top bit is clear, and rounds the upper 64 bits to
//     nearest, ties to even, by the lower 64; a carry out of all ones gives 2^63 at the next
//     exponent. That is what the code below does, in the same order. Multiply would make an
//     infinity, a denormal or a zero only outside the normal range, and the result here lies
//     in [2^53, 2^64) (next point), far inside it, so no other case of Multiply applies.
//   - For every binade [2^b, 2^(b+1)) of the range, 10^16 <= 2^b * 10^n and
//     2^(b+1) * 10^n <= 10^19 (exactly, with big integers: FastPath test in exact_test.cpp),
//     and 2^53 < 10^16, 10^19 < 2^64. So the rounded product has the exponent 53 to 63, and
//     step 4 rounds away 63 - exponent (0 to 10) bits below the point, with the same
//     RoundToInteger as the general path.
//   The same test compares the digits with the steps as written (ScaleByPowerOfTen and the
//   Extended operations) at the ends of every binade of the range, at random significands and
//   at the ties of both roundings (the product's lower half exactly one half; v one half above
//   an integer); the differential test and the renderings fuzzer compare the texts with the
//   x87 unit inside, outside and at the edges of the range.
uint64_t ScaleAndRoundExactly(uint64_t m, int b, int n) {
  const Extended p = kExactPowers[static_cast<size_t>(n)];
  Wide product = MultiplyWide(m, p.significand);
  int exponent = b + (p.biased_exponent() - kExponentBias) + 1;  // of the product's top bit
  // Normalised: shifted left by one when the top bit is clear (without a branch: which it
  // is varies from value to value).
  const int clear = static_cast<int>(1 - (product.hi >> 63));
  product = {(product.hi << clear) | ((product.lo >> 63) & static_cast<uint64_t>(clear)),
             product.lo << clear};
  exponent -= clear;
  uint64_t v = RoundHalfEven(product.hi, product.lo, kHalf);
  if (v < product.hi) {  // all ones rounded up
    v = kLeadingBit;
    ++exponent;
  }
  return RoundToInteger(v, exponent);
}

// Steps 2 to 5: D and E of a finite nonzero magnitude. 0.05 -> D = 500000000000000028, E = -2
// (held as 0.0500000000000000027756, rounded to 18 digits).
inline DecimalDigits Generate(Extended magnitude) {
  const int b = magnitude.biased_exponent() - kExponentBias;
  int exponent = EstimateExponent(b);                     // step 2
  const int n = kDigits - 1 - exponent;
  uint64_t integer = n >= 0 && n <= kLargestExactPower    // steps 3 and 4
                         ? ScaleAndRoundExactly(magnitude.significand, b, n)
                         : ScaleAndRound(magnitude, n);
  // Step 5: an estimate one below gives 19 digits; v / 10 is rounded to Extended and then to
  // an integer. With v = 10q + r (0 <= r <= 9) and q < 2^60 the Extended quotient keeps at
  // least four bits after the point, which hold r / 10 closely enough to keep it below, at or
  // above one half as it is, so the two roundings give q rounded by r / 10, ties to even.
  if (integer >= kDigitBound) {
    integer = RoundHalfEven(integer / 10, integer % 10, 5);
    ++exponent;
    // The quotient stays below 10^18: v >= 10^18 means an estimate one below, and a binade
    // with such an estimate ends far enough below the next power of ten to keep v below
    // 10^19 - 9 (proven with the estimate, exactly, for every binade).
  }
  return {integer, exponent};
}

}  // namespace

DecimalDigits GenerateDigits(Extended magnitude) { return Generate(magnitude); }

namespace {

// ---------------------------------------------------------------------------------------------
// Rounding to the digits shown (step 7)
//
// The rule on the 18-digit string d1 ... d18 (D with leading zeros): keep K digits; when the
// first digit cut off is 5 or more, add one to the last kept digit, a digit passing 9 is
// removed and carries to the left, and when no digit is left for the carry the string becomes
// "1" with E + 1. On D: with s = 18 - K, the kept digits are floor(D / 10^s) and the first cut
// digit is 5 or more exactly when D mod 10^s >= 5 * 10^(s-1), so the rounded digits are
// R = floor((D + 5 * 10^(s-1)) / 10^s); the carries of the string are those of the sum, and
// the string "1" with E + 1 stands for R = 10^K. Either way the rounded string stands for
// R * 10^(E+1-K).

// R for 0 <= K < 18. D + 5 * 10^(s-1) < 1.5 * 10^18 does not overflow.
uint64_t RoundHalfUp(uint64_t d, int keep) {
  const auto s = static_cast<size_t>(kDigits - keep);  // 1 to 18
  return (d + kPowersOfTen[s] / 2) / kPowersOfTen[s];
}

// ---------------------------------------------------------------------------------------------
// Layouts (step 8)
//
// Fixed notation on the rounded string with exponent E: "0" for E < 0, else the E + 1 digits
// at 10^E down to 10^0; then d places for 10^-1 to 10^-d, zeros above the first digit. Every
// digit stands in its place, so the text is the decimal form of N = value * 10^d with at
// least d + 1 digits and the point before the last d. N is R when K < 18 (K = E + 1 + d), and
// D * 10^(K-18) otherwise. The only place where "with at least d + 1 digits" could differ
// from the positional text is an integer part that starts with the digit 0: D has a leading
// zero only where the estimate was one above, which happens only below 1 (19728 / 65536 is
// below log10 2, so for b >= 0 the estimate is at most the true exponent), where E < 0.

// Writes the sign, then `n` as at least decimals + 1 digits with a point before the last
// `decimals` (n < 10^19, so at most 20 digits). Blocks of kRunDigits are copied at their full
// size; the farthest write is 1 + 20 + 1 + 20 characters into `out`.
int WriteFixed(bool negative, uint64_t n, int decimals, char* out) {
  char* p = out;
  *p = '-';
  p += negative ? 1 : 0;
  const DigitRun run = ToDecimal(n);
  const int count = std::max(DecimalLength(n), decimals + 1);
  const char* digits = run.Last(count);
  const int integer = count - decimals;
  std::memcpy(p, digits, kRunDigits);
  p += integer;
  if (decimals > 0) {
    *p++ = '.';
    std::memcpy(p, digits + integer, kRunDigits);  // up to the zeros after the run
    p += decimals;
  }
  return static_cast<int>(p - out);
}

// The same for D followed by `zeros` zeros (K > 18, so E >= 0 and D has its 18 digits without
// a leading zero), then zeros up to the point and after it. Step 6 leaves E <= 35: the integer
// part has at most 36 digits (static_assert above), the text at most 1 + 36 + 1 + 18.
int WriteFixedWithZeros(bool negative, uint64_t d, int zeros, int decimals, char* out) {
  char* p = out;
  *p = '-';
  p += negative ? 1 : 0;
  const int length = DecimalLength(d);
  const int integer = length + zeros - decimals;  // E + 1
  assert(integer >= 1 && integer <= kFixedExponentLimit);
  std::memcpy(p, ToDecimal(d).Last(length), kRunDigits);
  std::memset(p + length, '0', static_cast<size_t>(zeros));
  if (decimals > 0) {
    char* point = p + integer;
    std::memmove(point + 1, point, static_cast<size_t>(decimals));
    *point = '.';
    ++p;
  }
  return static_cast<int>(p + length + zeros - out);
}

// Fixed notation of D, E with `decimals` after the point (steps 7 and 8).
int RenderFixedDigits(bool negative, DecimalDigits digits, int decimals, char* out) {
  const int keep = digits.exponent + 1 + decimals;
  if (keep < 0) return WriteFixed(negative, 0, decimals, out);
  if (keep > kDigits) {
    return WriteFixedWithZeros(negative, digits.value, keep - kDigits, decimals, out);
  }
  if (keep == kDigits) return WriteFixed(negative, digits.value, decimals, out);
  return WriteFixed(negative, RoundHalfUp(digits.value, keep), decimals, out);
}

// Scientific notation of D, E with `significant` digits, 2 to 18 (steps 7 and 8): R written
// as exactly `significant` digits, a leading zero included, with the point after the first.
// "250000000000000000" E -1, 15 -> " 2.50000000000000E-0001".
int RenderScientificDigits(bool negative, DecimalDigits digits, int significant, char* out) {
  uint64_t kept = digits.value;
  int exponent = digits.exponent;
  if (significant < kDigits) {
    kept = RoundHalfUp(kept, significant);
    if (kept == kPowersOfTen[static_cast<size_t>(significant)]) {  // carried: "1", E + 1
      kept /= 10;
      ++exponent;
    }
  }
  char* p = out;
  *p++ = negative ? '-' : ' ';
  const DigitRun run = ToDecimal(kept);
  const char* first = run.Last(significant);
  *p++ = first[0];
  *p++ = '.';
  std::memcpy(p, first + 1, kRunDigits - 1);
  p += significant - 1;
  *p++ = 'E';
  *p++ = exponent < 0 ? '-' : '+';
  const int magnitude = exponent < 0 ? -exponent : exponent;  // at most 4933
  char eight[8];
  WriteEightDigits(static_cast<uint32_t>(magnitude), eight);
  std::memcpy(p, eight + 8 - kExponentDigits, kExponentDigits);
  return static_cast<int>(p + kExponentDigits - out);
}

int WriteText(const char* text, int length, char* out) {
  std::memcpy(out, text, static_cast<size_t>(length));
  return length;
}

// A finite nonzero number to the arithmetic: a biased exponent of 1 to 32766 with the
// leading bit set.
bool IsNormal(Extended value) {
  constexpr unsigned kNormalExponents = kMaxBiasedExponent - 1;  // 1 to 32766, less one
  return static_cast<unsigned>(value.biased_exponent() - 1) < kNormalExponents &&
         (value.significand >> 63) != 0;
}

// Step 1 for a value that is not normal: the word of an infinity, a NaN or an unnormal, or 0
// for a zero (also an Extended denormal, which no Double gives), whose D is 0.
int WriteWord(Extended value, char* out) {
  const int biased = value.biased_exponent();
  // A biased exponent of 32767 is an infinity when the upper 16 bits of the significand are
  // 8000 hexadecimal, otherwise a NaN, whatever its sign.
  if (biased == kMaxBiasedExponent) {
    constexpr uint64_t kInfinityTop = 0x8000;
    if ((value.significand >> 48) != kInfinityTop) return WriteText("NAN", 3, out);
    return value.negative() ? WriteText("-INF", 4, out) : WriteText("INF", 3, out);
  }
  // An unnormal (leading bit clear) is no number to the arithmetic: its text is NAN.
  if (biased != 0) return WriteText("NAN", 3, out);
  return 0;
}

// The text of a real in fixed notation with 0 to 18 decimals, before padding.
int RenderFixed(Extended value, int decimals, char* out) {
  const bool negative = value.negative();
  if (!IsNormal(value)) {  // step 1
    const int length = WriteWord(value, out);
    return length != 0 ? length : WriteFixed(negative, 0, decimals, out);
  }
  // Step 7 ahead of time: E ends as the estimate or one above it (step 5 adds at most one).
  // When even then K = E + 1 + decimals stays negative the text is zeros, unread:
  // -0.00001 -> "-0.0".
  if (EstimateExponent(value.biased_exponent() - kExponentBias) + 2 + decimals < 0) {
    return WriteFixed(negative, 0, decimals, out);
  }
  const DecimalDigits digits = Generate(Abs(value));  // steps 2 to 5
  if (digits.exponent >= kFixedExponentLimit) {      // step 6
    return RenderScientificDigits(negative, digits, kDigits, out);
  }
  return RenderFixedDigits(negative, digits, decimals, out);  // steps 7 and 8
}

// The text of a real in scientific notation with 2 to 18 significant digits.
int RenderScientific(Extended value, int significant, char* out) {
  DecimalDigits digits{0, 0};
  if (IsNormal(value)) {
    digits = Generate(Abs(value));  // steps 2 to 5
  } else if (const int length = WriteWord(value, out); length != 0) {  // step 1
    return length;
  }
  return RenderScientificDigits(value.negative(), digits, significant, out);
}

// Step 9: pads the text in `out` on the left with spaces to `width` characters (at most
// kRealTextSize).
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
  // One factor 10^4096 first when the power is beyond the table. The renderings need at most
  // 10^4949; a reader of numbers may ask for more, and then gets more such factors.
  for (; n > kLargestTablePower; n -= kLargestTablePower) v = Multiply(v, kLargePowers.back());
  for (; n < -kLargestTablePower; n += kLargestTablePower) v = Divide(v, kLargePowers.back());
  if (n == 0) return v;
  // p = 10^|n|; the result is v * p for n > 0 and v / p for n < 0.
  const Extended p = PowerOfTen(n < 0 ? -n : n);
  return n > 0 ? Multiply(v, p) : Divide(v, p);
}

int FormatReal(Extended value, int width, int decimals, char* out) {
  if (decimals < 0) decimals = 0;
  if (decimals > kMaxDecimals) decimals = kMaxDecimals;
  return PadLeft(out, RenderFixed(value, decimals, out), width);
}

int FormatRealScientific(Extended value, int width, char* out) {
  int significant = width - kScientificOverhead;
  if (significant < kMinSignificant) significant = kMinSignificant;
  if (significant > kDigits) significant = kDigits;
  return PadLeft(out, RenderScientific(value, significant, out), width);
}

#if defined(__SSE2__)
// The eight decimal digits of `value` < 10^8 in the 16-bit lanes of a vector, the first digit
// in the lowest lane: value / 10^4 and value % 10^4 in the lanes 0 and 1, each times 4 in four
// lanes, divided by 1000, 100, 10 and 1 by multiplying high halves ((4x * 8389) >> 25 =
// x / 1000, (4x * 5243) >> 21 = x / 100, (4x * 13108) >> 19 = x / 10 and (4x * 2^15) >> 16
// = x for x < 10^4, each as (4x * c) >> 16 and that times 2^k, >> 16), then each lane less
// ten times the lane below it.
[[gnu::always_inline]] inline __m128i EightDigitLanes(uint32_t value) {
  const __m128i all = _mm_cvtsi32_si128(static_cast<int>(value));
  const __m128i high = _mm_srli_epi64(_mm_mul_epu32(all, _mm_set1_epi32(static_cast<int>(0xD1B71759u))), 45);
  const __m128i low = _mm_sub_epi32(all, _mm_mul_epu32(high, _mm_set1_epi32(10000)));
  const __m128i times_four = _mm_slli_epi64(_mm_unpacklo_epi16(high, low), 2);
  const __m128i spread = _mm_unpacklo_epi32(_mm_unpacklo_epi16(times_four, times_four),
                                            _mm_unpacklo_epi16(times_four, times_four));
  const __m128i quotients = _mm_mulhi_epu16(
      _mm_mulhi_epu16(spread, _mm_setr_epi16(8389, 5243, 13108, -32768, 8389, 5243, 13108, -32768)),
      _mm_setr_epi16(1 << 7, 1 << 11, 1 << 13, -32768, 1 << 7, 1 << 11, 1 << 13, -32768));
  return _mm_sub_epi16(quotients, _mm_slli_epi64(_mm_mullo_epi16(quotients, _mm_set1_epi16(10)), 16));
}
#endif

// The sixteen decimal digits of `n` < 10^16, leading zeros included, as characters into
// `text`; returns the count of the leading zeros (16 for 0).
[[gnu::always_inline]] inline int SixteenDigits(uint64_t n, char* text) {
  constexpr uint64_t kEight = 100000000;
#if defined(__SSE2__)
  const __m128i digits = _mm_packus_epi16(EightDigitLanes(static_cast<uint32_t>(n / kEight)),
                                          EightDigitLanes(static_cast<uint32_t>(n % kEight)));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(text),
                   _mm_add_epi8(digits, _mm_set1_epi8('0')));
  const auto zero = static_cast<unsigned>(
      _mm_movemask_epi8(_mm_cmpeq_epi8(digits, _mm_setzero_si128())));
  return std::countr_one(zero);
#else
  const uint64_t high = EightDigits(static_cast<uint32_t>(n / kEight));
  const uint64_t low = EightDigits(static_cast<uint32_t>(n % kEight));
  WriteEightDigits(static_cast<uint32_t>(n / kEight), text);
  WriteEightDigits(static_cast<uint32_t>(n % kEight), text + 8);
  if (high != 0) return std::countr_zero(high) >> 3;
  return 8 + (std::countr_zero(low) >> 3);  // 64 >> 3 for 0
#endif
}

// Up to 16 digits with up to 15 decimals from SixteenDigits, the text's start and its
// decimals copied from them at fixed sizes; from 10^16 or 16 decimals on WriteFixed.
[[gnu::noinline]] char* WriteLongDecimals(bool negative, uint64_t n, int decimals, char* out) {
  constexpr uint64_t kSixteenDigitBound = 10000000000000000;
  constexpr int kLongDecimals = 15;
  if (n >= kSixteenDigitBound || decimals > kLongDecimals) {
    return out + WriteFixed(negative, n, decimals, out);
  }
  char* p = out;
  *p = '-';
  p += negative ? 1 : 0;
  char digits[32];
  std::memset(digits + 16, '0', 16);
  // Leading zero digits of the sixteen, leaving decimals + 1.
  const int zeros = std::min(SixteenDigits(n, digits), kLongDecimals - decimals);
  const int integer = 16 - decimals - zeros;
  std::memcpy(p, digits + zeros, 16);
  if (decimals == 0) return p + integer;
  p[integer] = '.';
  std::memcpy(p + integer + 1, digits + 16 - decimals, 16);
  return p + integer + 1 + decimals;
}

char* AppendDecimalsOutOfLine(double value, int decimals, char* out) {
  return AppendDirectDecimals(value, decimals, out);
}

[[gnu::noinline]] char* AppendGeneralDecimals(double value, int decimals, char* out) {
  return out + RenderFixed(FromDouble(value), std::clamp(decimals, 0, kMaxDecimals), out);
}

int WriteLongTenths(bool negative, uint64_t tenths, char* out) {
  return WriteFixed(negative, tenths, kFixedDecimals, out);
}

// A value of a Double's 53 bits below 2^53 takes the direct tenths of format.h, and so does
// a zero; among them the whole multiples of 2^-8 below 2^33 (at most 41 significant bits).
int FormatFixed(Extended value, char* out) {
  constexpr int kDoubleBits = kDoubleFractionBits + 1;
  constexpr uint64_t kBelowDouble = (uint64_t{1} << (64 - kDoubleBits)) - 1;
  const int b = value.biased_exponent() - kExponentBias;
  const bool zero = value.biased_exponent() == 0 && value.significand == 0;
  if (b < kDoubleBits && (IsNormal(value) || zero) && (value.significand & kBelowDouble) == 0) {
    const uint64_t significand = value.significand >> (64 - kDoubleBits);
    const uint64_t tenths = TenthsOf(significand, kDoubleFractionBits - b);
    return static_cast<int>(WriteTenths(value.negative(), tenths, out) - out);
  }
  return RenderFixed(value, kFixedDecimals, out);
}

int FormatWhole(Extended value, char* out) { return RenderFixed(value, 0, out); }

int FormatScientific(Extended value, char* out) {
  return FormatRealScientific(value, kScientificWidth, out);
}

int FormatInteger(int32_t value, char* out) {
  char* p = out;
  uint32_t magnitude = static_cast<uint32_t>(value);
  if (value < 0) {
    *p++ = '-';
    magnitude = 0 - magnitude;
  }
  const int count = magnitude == 0 ? 1 : DecimalLength(magnitude);  // 0 gives the digit "0"
  std::memcpy(p, ToDecimal(magnitude).Last(count), static_cast<size_t>(count));
  return static_cast<int>(p + count - out);
}

}  // namespace vormalin
