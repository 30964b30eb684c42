// Reading a value typed at the console: one input line in, a Double (or the lack of one) out.
//
//   "5" -> 5;  "  -2.5\t" -> -2.5;  "1e3" -> 1000;  "7.25E-1" -> 0.725;  "." -> 0
//   "1e$10" -> 1e16 (a hexadecimal exponent);  "5 7" -> 5 (the rest of the line is ignored)
//   "" or " \t\r\n" -> nothing;  "abc", "5abc", "2,5", "+", "1e", "1e4999", "1e400" -> not a number
//
// The number is the run of characters up to the next blank or control character, of which
// only the first 64 count. It is an optional sign, digits with an optional decimal point (at
// least one digit or the point), then optionally E or e, an optional sign and the exponent in
// decimal digits or as "$" and hexadecimal digits, from -4998 to 4998. The digits are gathered
// and scaled in Extended, with the power-of-ten scaling that the renderings use, and the result
// is rounded to a Double. A magnitude that no Double holds is not a number either: the value
// would be an infinity, which a drawing cannot carry. A value too small for a Double becomes
// the nearest Double, a denormal or zero.
#pragma once

#include <cstddef>
#include <string_view>

namespace zorban {

inline constexpr std::size_t kNumberTextLimit = 64;
inline constexpr int kExponentLimit = 4998;

enum class LineContent {
  kNothing,     // only blanks and control characters: the answer is on a later line
  kNumber,      // a number, in `value`
  kNotANumber,  // anything else
};

struct LineValue {
  LineContent content;
  double value;  // 0 unless content is kNumber
};

// Blanks, tabs, line breaks, every other control character and DEL separate the answers.
constexpr bool IsSeparator(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte <= ' ' || byte == 0x7F;
}

// The value on one input line, with or without its line end. A pure function of the bytes.
LineValue ReadValue(std::string_view line);

}  // namespace zorban
