// The renderings of values as text. Each writes into a caller's buffer and returns the length;
// none writes a line break, allocates, fails or touches the floating-point environment.
//
//   FormatFixed(0.25) -> "0.3";  0.15 -> "0.1" (held below the tie);  -0.04 -> "-0.0"
//   FormatWhole(2.5) -> "3";  -0.4 -> "-0"
//   FormatScientific(0.25) -> " 2.50000000000000E-0001";  -1e36 -> "-1.00000000000000E+0036"
//   FormatInteger(-32768) -> "-32768"
#pragma once

#include <cstdint>

#include "extended.h"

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
int FormatWhole(Extended value, char* out);       // width 0, no decimals, no point
int FormatScientific(Extended value, char* out);  // width 23, 15 significant digits
int FormatInteger(int32_t value, char* out);      // `out` holds kIntegerTextSize characters

}  // namespace vormalin
