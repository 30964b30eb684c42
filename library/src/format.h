// The renderings of values as text. Each writes into a caller's buffer and returns the length;
// none writes a line break, allocates, fails or touches the floating-point environment.
//
//   FormatFixed(0.25) -> "0.3";  0.15 -> "0.1" (held below the tie);  -0.04 -> "-0.0"
//   FormatWhole(2.5) -> "3";  -0.4 -> "-0"
//   FormatScientific(0.25) -> " 2.50000000000000E-0001";  -1e36 -> "-1.00000000000000E+0036"
//   FormatInteger(-32768) -> "-32768"
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "bits.h"
#include "extended.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vormalin {

// A real renders to at most 56 characters (a minus sign, 36 integer digits, a point and
// 18 decimals) before padding; the text is built in a buffer of this size.
inline constexpr int kRealTextSize = 64;
// An integer renders to at most 11 characters (a minus sign and ten digits of 32 bits).
inline constexpr int kIntegerTextSize = 12;

// 10^n * v, every step an Extended operation rounded to nearest, ties to even.
Extended ScaleByPowerOfTen(Extended v, int n);

// The value of a finite nonzero magnitude (sign bit clear, biased exponent 1 to 32766, leading
// bit set) rounded to 18 significant digits by the Extended steps: D * 10^(exponent - 17), D
// below 10^18. 1.0 -> {100000000000000000, 0};  0.05 -> {500000000000000028, -2}.
struct DecimalDigits {
  uint64_t value;
  int exponent;
};
DecimalDigits GenerateDigits(Extended magnitude);

// General form, fixed notation: `decimals` digits after the point (more than 18 count as 18,
// fewer than 0 as 0), then padded on the left with spaces to `width`. Widths beyond the
// buffer are clamped to kRealTextSize. `out` holds kRealTextSize characters.
int FormatReal(Extended value, int width, int decimals, char* out);
// General form with the decimals absent: scientific notation with width - 8 significant
// digits (at least 2, at most 18), padded as FormatReal pads.
int FormatRealScientific(Extended value, int width, char* out);

int FormatFixed(Extended value, char* out);       // width 0, one decimal
inline int FormatFixed(double value, char* out);  // the same for a Double, from its bits
int FormatWhole(Extended value, char* out);       // width 0, no decimals, no point
int FormatScientific(Extended value, char* out);  // width 23, 15 significant digits
int FormatInteger(int32_t value, char* out);      // `out` holds kIntegerTextSize characters

// ---------------------------------------------------------------------------------------------
// One decimal straight from the bits, the rendering of nearly every coordinate; inline, so
// that a writer renders its values without a call.

// The eight decimal digits of `value` < 10^8, leading zeros included, as the bytes of one
// 64-bit integer, the first digit in the lowest byte, each byte 0 to 9; all at once: split
// into two halves below 10^4 (32-bit lanes), each into two below 100 (16-bit lanes), each into
// two digits (bytes). x / 100 = (x * 5243) >> 19 for x < 10^4 and x / 10 = (x * 103) >> 10
// for x < 100, and no product leaves its lane (14 + 13 and 7 + 7 bits).
[[gnu::always_inline]] inline uint64_t EightDigits(uint32_t value) {
  constexpr uint32_t kTenThousand = 10000;
  const uint64_t halves = value / kTenThousand | uint64_t{value % kTenThousand} << 32;
  const uint64_t hundreds = ((halves * 5243) >> 19) & 0x0000007F0000007F;
  const uint64_t quarters = hundreds | (halves - 100 * hundreds) << 16;
  const uint64_t tens = ((quarters * 103) >> 10) & 0x000F000F000F000F;
  return tens | (quarters - 10 * tens) << 8;
}
inline constexpr uint64_t kDigitZeros = 0x3030303030303030;  // "0" in every byte

// EightDigits of two values below 10^8 at once, the first's and the second's. With SSE2 the
// same steps in the lanes of one vector: the two values in its 64-bit halves, their halves of
// four digits in 32-bit lanes, quarters of two in 16-bit lanes, digits in bytes.
struct TwoEightDigits {
  uint64_t first;
  uint64_t second;
};
[[gnu::always_inline]] inline TwoEightDigits EightDigitsTwice(uint32_t first, uint32_t second) {
#if defined(__SSE2__) && defined(__x86_64__)
  // The multipliers of the 16-bit lanes as the compiler cannot see them, so that each stays
  // one multiply instead of a row of shifts and adds.
  __m128i hundred = _mm_set1_epi16(100);
  __m128i ten = _mm_set1_epi16(10);
  asm("" : "+x"(hundred), "+x"(ten));
  const __m128i values = _mm_set_epi64x(second, first);
  const __m128i high = _mm_srli_epi64(
      _mm_mul_epu32(values, _mm_set1_epi32(static_cast<int>(0xD1B71759u))), 45);  // / 10^4
  const __m128i low = _mm_sub_epi32(values, _mm_mul_epu32(high, _mm_set1_epi32(10000)));
  const __m128i halves = _mm_or_si128(high, _mm_slli_epi64(low, 32));
  // x / 100 = (x * 5243) >> 19 below 10^4, and x / 10 = (x * 103) >> 10 below 100.
  const __m128i hundreds = _mm_srli_epi16(_mm_mulhi_epu16(halves, _mm_set1_epi16(5243)), 3);
  const __m128i quarters = _mm_or_si128(
      hundreds, _mm_slli_epi32(_mm_sub_epi16(halves, _mm_mullo_epi16(hundreds, hundred)), 16));
  const __m128i tens = _mm_srli_epi16(_mm_mullo_epi16(quarters, _mm_set1_epi16(103)), 10);
  const __m128i digits = _mm_or_si128(
      tens, _mm_slli_epi16(_mm_sub_epi16(quarters, _mm_mullo_epi16(tens, ten)), 8));
  return {static_cast<uint64_t>(_mm_cvtsi128_si64(digits)),
          static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(digits, digits)))};
#else
  return {EightDigits(first), EightDigits(second)};
#endif
}

// Tenths of 10^8 and more (values from 10^7 on): the general layout, out of line.
int WriteLongTenths(bool negative, uint64_t tenths, char* out);

// Writes the sign, then `tenths` / 10, a point and the last digit of `tenths`: 1234 ->
// "123.4", 5 -> "0.5". At most 1 + 20 + 1 characters. Below 10^8 the digits are the lanes of
// EightDigits, without the leading zeros but for the two last digits, written at once; the
// point goes before the last, which follows it.
[[gnu::always_inline]] inline char* WriteShortTenths(bool negative, uint64_t tenths, char* out);
[[gnu::always_inline]] inline char* WriteTenths(bool negative, uint64_t tenths, char* out) {
  constexpr uint64_t kEightDigitBound = 100000000;
  if (tenths >= kEightDigitBound || std::endian::native != std::endian::little) [[unlikely]] {
    return out + WriteLongTenths(negative, tenths, out);
  }
  return WriteShortTenths(negative, tenths, out);
}
// WriteTenths for tenths below 10^8 on a little-endian machine.
[[gnu::always_inline]] inline char* WriteTenthsDigits(bool negative, uint64_t digits, char* out);
[[gnu::always_inline]] inline char* WriteShortTenths(bool negative, uint64_t tenths, char* out) {
  return WriteTenthsDigits(negative, EightDigits(static_cast<uint32_t>(tenths)), out);
}
// The same from the tenths' EightDigits.
[[gnu::always_inline]] inline char* WriteTenthsDigits(bool negative, uint64_t digits, char* out) {
  char* p = out;
  *p = '-';
  p += negative ? 1 : 0;
  // Leading zero digits: the zero bytes below the first nonzero one, at most the first six.
  constexpr uint64_t kSeventhDigit = uint64_t{1} << 48;
  const auto bits = static_cast<unsigned>(std::countr_zero(digits | kSeventhDigit)) & ~7u;
  const uint64_t text = (digits + kDigitZeros) >> bits;  // 8 bits a zero
  std::memcpy(p, &text, 8);
  char* const point = p + 7 - (bits >> 3);  // where the last digit was
  point[0] = '.';
  point[1] = static_cast<char>('0' + (digits >> 56));
  return point + 2;
}

// The one-decimal text of a value M * 2^-t with M < 2^53 (a Double's significand) and
// M * 2^-t below 2^53 (t >= 0): 10 * M * 2^-t rounded half away from zero is
// floor((20 * M * 2^-t + 1) / 2), and only the integer part of 20 * M * 2^-t is needed for it.
// 20 * M < 2^58, so from t = 58 on the tenths are 0; t is clamped to 63 for the shift.
//
// Why this is the text of the general rendering (D and E its 18-digit value,
// D * 10^(E-17) ~ |x|; format.cpp), for every such value. One decimal keeps K = E + 2 digits
// and rounds D half up below them: R = floor(D / 10^s + 1/2), s = 16 - E. The direct text is
// floor(y / 10^s + 1/2) with y = |x| * 10^(17-E), the exact value that D approximates. The two
// agree when no tie T = (k + 1/2) * 10^s falls between them: D >= T exactly when y >= T.
//   - K < 0 writes zeros: then |x| < 10^(E+1) <= 1/10, and the direct text is 0 as well. So is
//     it below 2^-9, where the general rendering writes zeros before any digit is made.
//   - |x| < 2^53 < 10^16 gives E <= 15 (the estimate is never above the true exponent from 1
//     on), so s >= 1 and every T is an integer.
//   - D is within 0.6 of y: the one multiply rounds v = y (or 10 y when step 5 follows) to 64
//     bits, at most 1/32 off below 2^60 and 1/2 below 2^64; D rounds v to an integer, and step
//     5 divides by 10 and rounds again: |D - y| <= 1/2 + 1/32, or 1/10 (1/2 + 1/2) + 1/2.
//     Every b from -9 to 52 reaches the one multiply (FastPath test).
//   - y = T exactly: y is then an integer below 10^19, the multiply and both roundings are
//     exact (D = y, or D = y / 10 = T / 10 when step 5 follows, the tie of E + 1), and both
//     texts round it up.
//   - y > T: D > T - 1, so D >= T, both integers.
//   - y < T: 10|x| = M * 10 * 2^-t and k + 1/2 differ by a multiple of 2^(1-t) when t >= 2
//     (20 M and (2k + 1) 2^t are both multiples of 4, times 2^(-t-1)), and of 1/2 when t <= 1.
//     With 2^52 <= M, 2^(1-t) = 2^(53-t) * 2^-52 > 10|x| * 2^-52 / 10, so
//     T - y > y * 2^-52 / 10. The estimate is never one above the true exponent from 2^-9 up
//     to 2^53 (checked exactly, every binade), so y >= 10^17 - 1 and T - y > 2.2 > 0.6:
//     D < T. For t <= 1, T - y >= 10^s / 2 >= 5.
// So D and y lie on the same side of every tie, and R is the direct text.
[[gnu::always_inline]] inline uint64_t TenthsOf(uint64_t significand, int t) {
  const int shift = std::min(t, 63);
  return (((significand * 20) >> shift) + 1) >> 1;
}

// The Double's biased exponent from which on |x| >= 2^53 takes the general rendering.
inline constexpr int kDoubleBias = 1023;
inline constexpr int kDoubleFractionBits = 52;
inline constexpr int kTenthsLimit = kDoubleBias + kDoubleFractionBits + 1;  // 2^53

// The biased exponents of 2^-11 and 2^23: from the one on the shift t is at most 63, below
// the other the tenths are below 10^8 (20 * 2^53 * 2^-30 / 2 < 10^8), the lanes' bound.
inline constexpr int kShortTenthsLeast = kDoubleBias - 11;
inline constexpr int kShortTenthsLimit = kDoubleBias + 23;

// FormatFixed of a Double, returning the end of the text: any value (AppendFixedAnyRange, out
// of line), and inline the values from 2^-11 to 2^23, which need neither the shift's clamp nor
// the bound of the lanes.
char* AppendFixedAnyRange(double value, char* out);
// Whether `value` lies from 2^-11 up to below 2^23 (either sign), and then its tenths.
[[gnu::always_inline]] inline bool ShortTenths(double value, uint32_t& tenths) {
  const uint64_t bits = BitCast<uint64_t>(value);
  const int biased = static_cast<int>(bits >> kDoubleFractionBits) & 0x7FF;
  constexpr uint64_t kFraction = (uint64_t{1} << kDoubleFractionBits) - 1;
  const uint64_t significand = (bits & kFraction) | (uint64_t{1} << kDoubleFractionBits);
  // 20 M >> t as 5 M >> (t - 2), t from 30 to 63 in the range.
  const int shift = (kDoubleBias + kDoubleFractionBits - 2 - biased) & 63;
  tenths = static_cast<uint32_t>((((significand * 5) >> shift) + 1) >> 1);
  return static_cast<unsigned>(biased - kShortTenthsLeast) <
             static_cast<unsigned>(kShortTenthsLimit - kShortTenthsLeast) &&
         std::endian::native == std::endian::little;
}
[[gnu::always_inline]] inline bool IsNegative(double value) {
  return (BitCast<uint64_t>(value) >> 63) != 0;
}
[[gnu::always_inline]] inline char* AppendFixed(double value, char* out) {
  uint32_t tenths;
  if (ShortTenths(value, tenths)) [[likely]] {
    return WriteShortTenths(IsNegative(value), tenths, out);
  }
  return AppendFixedAnyRange(value, out);
}
// Two values one after the other, `between` (at most 8 bytes, the line break and the code
// line of the second) copied between them: their digits made at once where both are short.
[[gnu::always_inline]] inline char* AppendTwoFixed(double first, const char* between,
                                                   int between_length, double second,
                                                   char* out) {
  uint32_t first_tenths;
  uint32_t second_tenths;
  const bool first_short = ShortTenths(first, first_tenths);
  if (ShortTenths(second, second_tenths) && first_short) [[likely]] {
    const TwoEightDigits digits = EightDigitsTwice(first_tenths, second_tenths);
    out = WriteTenthsDigits(IsNegative(first), digits.first, out);
    std::memcpy(out, between, 8);
    return WriteTenthsDigits(IsNegative(second), digits.second, out + between_length);
  }
  out = AppendFixedAnyRange(first, out);
  std::memcpy(out, between, 8);
  return AppendFixedAnyRange(second, out + between_length);
}

[[gnu::always_inline]] inline char* AppendFixedInline(double value, char* out) {
  const uint64_t bits = BitCast<uint64_t>(value);
  const int biased = static_cast<int>(bits >> kDoubleFractionBits) & 0x7FF;
  if (biased < kTenthsLimit) [[likely]] {
    // A zero or a denormal (biased 0) takes the leading bit as well, as if it were 2^-1022
    // or more: below 2^-9 either has the tenths 0, and the shift is clamped.
    constexpr uint64_t kFraction = (uint64_t{1} << kDoubleFractionBits) - 1;
    const uint64_t significand = (bits & kFraction) | (uint64_t{1} << kDoubleFractionBits);
    const int t = kDoubleBias + kDoubleFractionBits - biased;
    return WriteTenths((bits >> 63) != 0, TenthsOf(significand, t), out);
  }
  return out + FormatReal(FromDouble(value), 0, 1, out);  // 2^53 and up, infinities, NaNs
}

[[gnu::always_inline]] inline int FormatFixed(double value, char* out) {
  return static_cast<int>(AppendFixedInline(value, out) - out);
}

// ---------------------------------------------------------------------------------------------
// Any number of decimals straight from the bits, d from 0 to 18: the text of
// FormatReal(value, 0, d) for every Double, by one exact product where the proof below holds
// and by FormatReal where it does not.

// Per number of decimals d: 10^d shifted up to its leading bit 63 (exact: 10^18 < 2^60), the
// shift that sets the point of its product with a Double's significand (below), and the bit
// of the digit lanes (EightDigits) that keeps d + 1 digits of eight.
struct DecimalScale {
  uint64_t power;
  int base;
  int kept_digit_bit;
};
inline constexpr int kMaxDirectDecimals = 18;
inline constexpr int kShortDecimals = 7;  // decimals with a digit before the point in eight
inline constexpr std::array<DecimalScale, kMaxDirectDecimals + 1> kDecimalScales = [] {
  std::array<DecimalScale, kMaxDirectDecimals + 1> scales{};
  uint64_t power = 1;
  int d = 0;
  for (DecimalScale& scale : scales) {
    const int shift = std::countl_zero(power);
    scale = {power << shift, 1022 + shift, 8 * (kShortDecimals - std::min(d, kShortDecimals))};
    power *= 10;
    ++d;
  }
  return scales;
}();
// The direct path's shifts: from 15 on the value is below 2^49 (the proof's bound), from 66
// on below 1/4.
inline constexpr int kLeastDirectShift = 15;
inline constexpr int kZeroShift = 66;

// The upper 64 bits of the 128-bit product a * b.
[[gnu::always_inline]] inline uint64_t MultiplyHigh(uint64_t a, uint64_t b) {
#if defined(__SIZEOF_INT128__)
  __extension__ using Unsigned128 = unsigned __int128;
  return static_cast<uint64_t>((Unsigned128{a} * b) >> 64);
#else
  return MultiplyWide(a, b).hi;
#endif
}

// `n` as at least decimals + 1 digits with a point before the last `decimals` (none for 0),
// after the sign: 1234, 3 -> "1.234"; 5, 2 -> "0.05". n < 10^8 with at most 7 decimals here:
// the lanes of EightDigits written at once, then the decimals once more one place up behind
// the point; the rest out of line. At most 1 + 16 characters written here, 1 + 32 there
// (1 + 41 where it takes WriteFixed), within the kRealTextSize of every rendering.
char* WriteLongDecimals(bool negative, uint64_t n, int decimals, char* out);

// The same for 10^8 <= n < 10^16 with at most 7 decimals: n's two halves of eight digits in
// lanes, the upper (1 or more) without its leading zeros, the lower whole with the point
// before its last `decimals`. At most 1 + 25 characters written.
[[gnu::always_inline]] inline char* WriteSixteenDecimals(bool negative, uint64_t n,
                                                         int decimals, char* out) {
  constexpr uint64_t kHundredMillion = 100000000;
  char* p = out;
  *p = '-';
  p += negative ? 1 : 0;
  const uint64_t high = n / kHundredMillion;
  const auto low = static_cast<uint32_t>(n - high * kHundredMillion);
  const TwoEightDigits digits = EightDigitsTwice(static_cast<uint32_t>(high), low);
  const int zeros = std::countr_zero(digits.first) >> 3;  // high >= 1: at most 7
  const uint64_t high_text = (digits.first + kDigitZeros) >> (8 * zeros);
  std::memcpy(p, &high_text, 8);
  p += 8 - zeros;
  const uint64_t low_text = digits.second + kDigitZeros;
  std::memcpy(p, &low_text, 8);
  if (decimals == 0) return p + 8;
  const int integer = 8 - decimals;  // 1 to 7 digits of the lower half before the point
  p[integer] = '.';
  const uint64_t fraction = low_text >> (8 * integer);
  std::memcpy(p + integer + 1, &fraction, 8);
  return p + integer + 1 + decimals;
}

[[gnu::always_inline]] inline char* WriteDecimalsDigits(bool negative, uint64_t digits,
                                                        DecimalScale scale, int decimals,
                                                        char* out);
[[gnu::always_inline]] inline char* WriteDecimals(bool negative, uint64_t n,
                                                  DecimalScale scale, int decimals, char* out) {
  constexpr uint64_t kEightDigitBound = 100000000;
  constexpr uint64_t kSixteenDigitBound = 10000000000000000;
  if (n >= kEightDigitBound || decimals > kShortDecimals ||
      std::endian::native != std::endian::little) [[unlikely]] {
    if (n < kSixteenDigitBound && decimals <= kShortDecimals &&
        std::endian::native == std::endian::little) {
      return WriteSixteenDecimals(negative, n, decimals, out);
    }
    return WriteLongDecimals(negative, n, decimals, out);
  }
  return WriteDecimalsDigits(negative, EightDigits(static_cast<uint32_t>(n)), scale, decimals,
                             out);
}
// The same from EightDigits of n < 10^8, at most 7 decimals.
[[gnu::always_inline]] inline char* WriteDecimalsDigits(bool negative, uint64_t digits,
                                                        DecimalScale scale, int decimals,
                                                        char* out) {
  char* p = out;
  *p = '-';
  p += negative ? 1 : 0;
  // Leading zero digits: the zero bytes below the first nonzero one, leaving decimals + 1.
  const auto bits =
      static_cast<unsigned>(std::countr_zero(digits | uint64_t{1} << scale.kept_digit_bit)) & ~7u;
  const uint64_t text = (digits + kDigitZeros) >> bits;  // 8 bits a zero
  std::memcpy(p, &text, 8);
  // 1 to 8 digits before the point
  const unsigned integer = 8 - static_cast<unsigned>(decimals) - (bits >> 3);
  if (decimals == 0) return p + integer;
  p[integer] = '.';
  const uint64_t fraction = text >> (8 * integer);  // integer <= 7 here
  std::memcpy(p + integer + 1, &fraction, 8);
  return p + integer + 1 + decimals;
}

// The text of FormatReal(value, 0, decimals) for 0 <= decimals <= 18, returning its end.
//
// A Double x = M * 2^-t (M < 2^53, its significand with the leading bit; a zero or a
// denormal takes the leading bit as well, as if it were 2^-1022 or more: its text is zeros
// either way). The product of M * 2^11 and 10^d * 2^k (the scale above) is y' * 2^(64 + r)
// exactly, for y' = x * 10^d and r = base - biased exponent, and at least 2^126; its upper
// half is h = floor(y' * 2^r), y' with r bits after the point. r >= 15 keeps y' below 2^49
// and leaves infinities, NaNs and all larger values to FormatReal; from r = 66 on
// y' < 2^(64-r) <= 1/4 and the text is zeros; r = 64 and 65 go to FormatReal. The direct
// text is N = floor(y' + 1/2) = floor((floor(h / 2^(r-1)) + 1) / 2): the lower half never
// decides it.
//
// Why N is the general text (D and E the 18-digit value of x, D * 10^(E-17) ~ x; format.cpp).
// d decimals keep K = E + 1 + d digits of D; with s = 17 - E - d = 18 - K the general text
// is R = floor(D / 10^s + 1/2), and y = x * 10^(17-E) = y' * 10^s is what D approximates.
//   - E ends at most one above the true exponent (the estimate is at most one above, and
//     step 5 adds one only to an estimate one below), so 10^(E-1) <= x. y' < 2^49 < 10^15
//     gives x < 10^(15-d), E <= 15 - d, so s >= 2 and every tie T = (k + 1/2) * 10^s of R
//     is an integer.
//   - K < 0 writes zeros: then x < 10^(E+1) <= 10^-(d+1), y' < 1/10 and N = 0 as well.
//   - |D - y| < 1 otherwise. The power n = 17 - (estimate) is 2 to 37 (the estimate is at
//     most E <= 15 - d, and at least -(d + 2) when K can be 0 or more), and v is 10^n x after at most three roundings
//     to 64 bits, each within 2^-64 of the value: one exact multiply for n <= 27, 10^n itself
//     rounded once from 10^28 on and twice from 10^32 on. So v is within 0.17 of 10^n x below
//     10^18 + 1 and within 1.7 below 10^19; D rounds v to an integer, or v's integer / 10 when
//     step 5 follows (then y = 10^n x / 10): |D - y| <= 1/2 + 0.17, or 1/2 + 2.2 / 10.
//   - D and y lie on the same side of every tie T but in one window. y >= T gives D > T - 1,
//     so D >= T (integers). y < T with D >= T needs T - y < 1, that is
//     k + 1/2 - y' < 10^-s = y' / y; and D >= 10^16 (10^17 unless the estimate was one above)
//     gives y > 10^16 - 1 > 2^53, so 10^-s < y' * 2^-53 < (h + 1) * 2^-(r+53). In the r
//     bits of h after the point, f = h mod 2^r, that is 2^(r-1) - 1 - f < (h + 1) * 2^-53,
//     so f + floor(h / 2^52) + 1 >= 2^(r-1): adding w = floor(h / 2^52) + 1 to h carries
//     into the half bit, which was clear. The direct path leaves every such h to FormatReal.
//     w <= 2^12 <= 2^(r-3) (h < 2^64), so the sum changes h / 2^(r-1) by one at most, and
//     it sets the half bit only so; a sum that wraps (h within w of 2^64) sets nothing, and
//     such an h, whose bits from 12 up are ones, has the half bit set already. A tie itself
//     (f = 2^(r-1)) has the half bit set: both texts round it up. Outside the window R
//     counts the same ties as N: R = N. A share of about y' * 2^-52 of the values falls in
//     it (2^-22 for 10^6 at 3 decimals). From r = 66 on (no h read) y' < 1/4 lies below the
//     first tie by more than 1/4 > 10^-s: D < T there too, and R = 0 = N.
// The tests compare the texts with FormatReal at every number of decimals, over every binade,
// at the ties and next to them, and with the x87 unit.
char* AppendGeneralDecimals(double value, int decimals, char* out);  // FormatReal's text

// The text of a zero, or of any value below 1/4 at `decimals`: "0", "-0.000".
inline constexpr char kZeroDecimals[32] = "-0.000000000000000000";
[[gnu::always_inline]] inline char* WriteZeroDecimals(bool negative, int decimals, char* out) {
  std::memcpy(out, kZeroDecimals + (negative ? 0 : 1), 24);
  return out + (negative ? 1 : 0) + 1 + (decimals > 0 ? decimals + 1 : 0);
}

// The direct path for 0 <= decimals <= 18 with its scale, kDecimalScales[decimals], read
// once for all the values of a record.
// AppendDirectDecimals (below) out of line: one body for every writer, so that the default's
// inline path in each keeps its few registers (a call to it costs a writer less than the other
// path inline).
char* AppendDecimalsOutOfLine(double value, int decimals, char* out);

// Whether the direct path holds for `value` with `scale` (a shift from 15 to 63, outside the
// window), and then its N.
[[gnu::always_inline]] inline bool DirectDecimalsOf(double value, DecimalScale scale,
                                                    uint64_t& n) {
  const uint64_t bits = BitCast<uint64_t>(value);
  const int biased = static_cast<int>(bits >> kDoubleFractionBits) & 0x7FF;
  const int r = scale.base - biased;
  if (static_cast<unsigned>(r - kLeastDirectShift) < 64 - kLeastDirectShift) [[likely]] {
    const uint64_t m = (bits << 11) | (uint64_t{1} << 63);  // M * 2^11
    const uint64_t h = MultiplyHigh(m, scale.power);
    const uint64_t halves = h >> (r - 1);  // twice the integer part, plus the half bit
    const uint64_t carried = (h + (h >> 52) + 1) >> (r - 1);  // halves, or one more
    n = (halves + 1) >> 1;
    return (carried & ~halves & 1) == 0;  // outside the window
  }
  return false;
}

[[gnu::always_inline]] inline char* AppendScaledDecimals(double value, DecimalScale scale,
                                                         int decimals, char* out) {
  uint64_t n;
  if (DirectDecimalsOf(value, scale, n)) [[likely]] {
    return WriteDecimals(IsNegative(value), n, scale, decimals, out);
  }
  const int biased = static_cast<int>(BitCast<uint64_t>(value) >> kDoubleFractionBits) & 0x7FF;
  if (scale.base - biased >= kZeroShift) return WriteZeroDecimals(IsNegative(value), decimals, out);
  return AppendGeneralDecimals(value, decimals, out);
}

// Two values one after the other, `between` (at most 8 bytes) copied between them, as
// AppendTwoFixed does at the default: their digits made at once where both are short.
[[gnu::always_inline]] inline char* AppendTwoScaledDecimals(double first, const char* between,
                                                            int between_length, double second,
                                                            DecimalScale scale, int decimals,
                                                            char* out) {
  constexpr uint64_t kEightDigitBound = 100000000;
  uint64_t first_n = 0;
  uint64_t second_n = 0;
  const bool first_direct = DirectDecimalsOf(first, scale, first_n);
  const bool second_direct = DirectDecimalsOf(second, scale, second_n);
  if (first_direct && second_direct && (first_n | second_n) < kEightDigitBound &&
      decimals <= kShortDecimals && std::endian::native == std::endian::little) [[likely]] {
    const TwoEightDigits digits = EightDigitsTwice(static_cast<uint32_t>(first_n),
                                                   static_cast<uint32_t>(second_n));
    out = WriteDecimalsDigits(IsNegative(first), digits.first, scale, decimals, out);
    std::memcpy(out, between, 8);
    return WriteDecimalsDigits(IsNegative(second), digits.second, scale, decimals,
                               out + between_length);
  }
  out = first_direct ? WriteDecimals(IsNegative(first), first_n, scale, decimals, out)
                     : AppendDecimalsOutOfLine(first, decimals, out);
  std::memcpy(out, between, 8);
  out += between_length;
  return second_direct ? WriteDecimals(IsNegative(second), second_n, scale, decimals, out)
                       : AppendDecimalsOutOfLine(second, decimals, out);
}

[[gnu::always_inline]] inline char* AppendDirectDecimals(double value, int decimals,
                                                         char* out) {
  const auto d = static_cast<unsigned>(decimals);  // beyond 0 to 18: FormatReal clamps
  if (d > kMaxDirectDecimals) [[unlikely]] return AppendGeneralDecimals(value, decimals, out);
  return AppendScaledDecimals(value, kDecimalScales[d], decimals, out);
}

}  // namespace vormalin
