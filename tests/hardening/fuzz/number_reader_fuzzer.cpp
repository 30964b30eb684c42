// ZORBAN2's number reader on arbitrary bytes. Every input ends as a Double, as error 106 (not
// a number) or as no answer at all, and never reads outside its bytes (the sanitizers watch).
// An independent reading of the same grammar decides which inputs are numbers, and the
// C library's correctly rounded strtold gives the value they must come close to.
#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <string_view>

#include "number_reader.h"

namespace {

using zorban::LineContent;

[[noreturn]] void Fail(std::string_view input, const char* what, double value) {
  std::fprintf(stderr, "input \"");
  for (const char character : input) {
    const auto c = static_cast<unsigned char>(character);
    std::fprintf(stderr, c >= ' ' && c < 0x7F && c != '"' ? "%c" : "\\x%02X", c);
  }
  std::fprintf(stderr, "\": %s (value %a)\n", what, value);
  std::abort();
}

// The answer: the first run of bytes that are neither blanks nor control characters (below
// 33, and DEL), of which the first 64 count.
std::string_view Answer(std::string_view line) {
  auto separator = [](char c) {
    return static_cast<unsigned char>(c) <= 32 || static_cast<unsigned char>(c) == 127;
  };
  size_t start = 0;
  while (start < line.size() && separator(line[start])) ++start;
  size_t end = start;
  while (end < line.size() && !separator(line[end])) ++end;
  return line.substr(start, std::min<size_t>(end - start, 64));
}

// The grammar: sign, digits with an optional point (at least one of the two), then E or e, an
// optional sign and decimal digits or "$" and hexadecimal digits.
const std::regex kNumber(
    "([+-]?)([0-9]*\\.?[0-9]*)(?:[Ee]([+-]?)(?:([0-9]+)|\\$([0-9A-Fa-f]+)))?");

struct Expected {
  bool number = false;
  long double value = 0;  // correctly rounded to long double by strtold
};

Expected Read(std::string_view answer) {
  std::cmatch parts;
  if (!std::regex_match(answer.begin(), answer.end(), parts, kNumber)) return {};
  const std::string mantissa = parts[2].str();
  if (mantissa.empty()) return {};
  long exponent = 0;
  const bool hexadecimal = parts[5].matched;
  for (char c : (hexadecimal ? parts[5] : parts[4]).str()) {
    const long digit = std::isdigit(static_cast<unsigned char>(c))
                           ? c - '0'
                           : (std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
    exponent = std::min(exponent * (hexadecimal ? 16 : 10) + digit, 100000L);
  }
  if (exponent > 4998) return {};
  const bool negative = parts[1].str() == "-";
  if (mantissa.find_first_of("0123456789") == std::string::npos) {
    return {true, negative ? -0.0L : 0.0L};  // a lone point reads as 0
  }
  const std::string text = parts[1].str() + mantissa + "e" + (parts[3].str() == "-" ? "-" : "") +
                           std::to_string(exponent);
  return {true, std::strtold(text.c_str(), nullptr)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const zorban::LineValue got = zorban::ReadValue(line);
  const std::string_view answer = Answer(line);

  if (answer.empty()) {
    if (got.content != LineContent::kNothing) Fail(line, "no answer read as one", got.value);
    return 0;
  }
  if (got.content == LineContent::kNothing) Fail(line, "an answer read as none", got.value);
  if (got.content == LineContent::kNotANumber && got.value != 0) {
    Fail(line, "error 106 with a value", got.value);
  }
  if (got.content == LineContent::kNumber && !std::isfinite(got.value)) {
    Fail(line, "a number that is not finite", got.value);
  }

  const Expected expected = Read(answer);
  if (!expected.number) {
    if (got.content != LineContent::kNotANumber) Fail(line, "not a number, but read", got.value);
    return 0;
  }
  // A number of the grammar: read unless its magnitude is beyond the Doubles. Close to the
  // largest Double the two readings may round to different sides, so a small band is left
  // open there.
  const long double magnitude = std::fabs(expected.value);
  constexpr long double kBand = 1.0L / (1LL << 40);
  if (magnitude > DBL_MAX * (1 + kBand)) {
    if (got.content != LineContent::kNotANumber) Fail(line, "beyond the Doubles, but read", got.value);
    return 0;
  }
  if (magnitude >= DBL_MAX * (1 - kBand)) return 0;
  if (got.content != LineContent::kNumber) Fail(line, "a number, but error 106", 0);

  // The value: the digits gathered and scaled in Extended, then rounded to a Double, lie
  // within a few units of 2^-64 of the exact value before that last rounding; so within one
  // unit in the last place of the correctly rounded Double, relative 2^-52, or two steps of
  // the denormals. The sign always agrees, also of a zero.
  const auto reference = static_cast<double>(expected.value);
  if (std::signbit(reference) != std::signbit(got.value)) Fail(line, "the sign differs", got.value);
  const double difference = std::fabs(reference - got.value);
  if (difference > std::ldexp(std::fabs(reference), -52) + 2 * DBL_TRUE_MIN) {
    Fail(line, "too far from the correctly rounded value", got.value);
  }
  return 0;
}
