#include "number_reader.h"

#include <algorithm>
#include <cmath>

#include "extended.h"
#include "format.h"

namespace zorban {
namespace {

using vormalin::Extended;

// The value of `c` as a digit in `base` (10 or 16), or -1.
int DigitValue(char c, int base) {
  if (c >= '0' && c <= '9') return c - '0';
  if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

constexpr LineValue kNotANumber = {LineContent::kNotANumber, 0.0};

// The whole of `text` as a number, or kNotANumber.
//
// The digits are gathered as one integer, value = value * 10 + digit, each step an Extended
// operation, while the digits after the point are counted; then the integer is scaled once by
// 10^(exponent - decimals). Up to 19 digits the integer is exact (10^19 < 2^64), so a typical
// answer is rounded only by the scaling and by the final rounding to a Double; scaling each
// decimal digit on its own (a division by 10 per digit) would round at every step. The scaling
// is ScaleByPowerOfTen, the same as the renderings use, so an answer is read with the same
// powers of ten with which its digits are later written.
LineValue ParseNumber(std::string_view text) {
  size_t at = 0;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    negative = text[at] == '-';
    ++at;
  }

  const Extended ten = vormalin::FromInteger(10);
  Extended digits = vormalin::FromInteger(0);
  int decimals = 0;
  bool seen_digit = false;
  bool seen_point = false;
  for (; at < text.size(); ++at) {
    const int digit = DigitValue(text[at], 10);
    if (digit >= 0) {
      digits = vormalin::Add(vormalin::Multiply(digits, ten), vormalin::FromInteger(digit));
      seen_digit = true;
      if (seen_point) ++decimals;
    } else if (text[at] == '.' && !seen_point) {
      seen_point = true;
    } else {
      break;
    }
  }
  if (!seen_digit && !seen_point) return kNotANumber;  // a lone sign, or no number at all

  int exponent = 0;
  if (at < text.size() && (text[at] == 'E' || text[at] == 'e')) {
    ++at;
    bool exponent_negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
      exponent_negative = text[at] == '-';
      ++at;
    }
    int base = 10;
    if (at < text.size() && text[at] == '$') {
      base = 16;
      ++at;
    }
    const size_t first = at;
    for (int digit; at < text.size() && (digit = DigitValue(text[at], base)) >= 0; ++at) {
      // Held just above the limit once past it, so that long runs of digits cannot overflow.
      exponent = std::min(exponent * base + digit, kExponentLimit + 1);
    }
    if (at == first || exponent > kExponentLimit) return kNotANumber;
    if (exponent_negative) exponent = -exponent;
  }
  if (at != text.size()) return kNotANumber;  // letters or a comma after the number

  Extended value = vormalin::ScaleByPowerOfTen(digits, exponent - decimals);
  if (negative) value = vormalin::Negate(value);
  const double result = vormalin::ToDouble(value);
  if (std::isinf(result)) return kNotANumber;  // beyond the range of a Double
  return {LineContent::kNumber, result};
}

}  // namespace

LineValue ReadValue(std::string_view line) {
  const auto start = std::find_if_not(line.begin(), line.end(), IsSeparator);
  if (start == line.end()) return {LineContent::kNothing, 0.0};
  const auto end = std::find_if(start, line.end(), IsSeparator);
  const auto length = std::min(static_cast<size_t>(end - start), kNumberTextLimit);
  return ParseNumber(line.substr(static_cast<size_t>(start - line.begin()), length));
}

}  // namespace zorban
