// The number reader of ZORBAN2: one input line in, a Double or its lack out.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "number_reader.h"

namespace {

using zorban::LineContent;
using zorban::ReadValue;

uint64_t Bits(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

struct NumberCase {
  std::string line;
  double value;
};

// Each line reads as exactly this Double, sign of zero included.
TEST(ReadValue, ReadsNumbers) {
  const NumberCase cases[] = {
      {"5", 5.0},
      {"-2.5", -2.5},
      {"1e3", 1000.0},
      {"7.25E-1", 0.725},
      {"+3", 3.0},
      {"5.", 5.0},
      {".", 0.0},
      {"-.", -0.0},
      {"-.5", -0.5},
      {".e5", 0.0},
      {"-0", -0.0},
      {"0e4998", 0.0},
      {"1e0000000000000000003", 1000.0},  // leading zeros of the exponent do not count
      {"1e$10", 1e16},                      // hexadecimal exponent
      {"1E-$a", 1e-10},
      {"25e+$A", 25e10},
      {"0.1", 0.1},
      {"123456.789", 123456.789},
      {"9007199254740993", 9007199254740992.0},  // 2^53 + 1: the tie goes to even
      {"1.7976931348623157e308", DBL_MAX},
      {"4.9e-324", 4.9e-324},   // the smallest denormal
      {"1e-400", 0.0},          // too small for a Double: the nearest one, zero
      {"-1e-400", -0.0},
      {"1e-4998", 0.0},
      // Blanks and control characters around the number, the rest of the line ignored.
      {"5 7", 5.0},
      {" \t 8\r\n", 8.0},
      {std::string("\0\x01\x7f" "9\x1b" "x", 6), 9.0},
      {"6 abc", 6.0},
      // Only the first 64 characters of the run count; the others are passed over.
      {std::string(63, '0') + "7" + "9", 7.0},
      {std::string(64, '0') + "7", 0.0},
      {std::string(64, '0') + "x", 0.0},
      {"1" + std::string(63, '0'), 1e63},
      {"1" + std::string(63, '0') + "e-63", 1e63},  // its exponent lies past the 64th
      {"1" + std::string(59, '0') + "e-59", 1.0},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE("line \"" + c.line + "\"");
    const zorban::LineValue result = ReadValue(c.line);
    ASSERT_EQ(LineContent::kNumber, result.content);
    EXPECT_EQ(Bits(c.value), Bits(result.value)) << "read " << result.value;
  }
}

TEST(ReadValue, EmptyLinesHoldNothing) {
  const std::string lines[] = {"", "\n", "\r\n", " \t ", std::string("\0\x1a\x7f", 3)};
  for (const std::string& line : lines) {
    EXPECT_EQ(LineContent::kNothing, ReadValue(line).content) << "line of " << line.size();
  }
}

TEST(ReadValue, RejectsWhatIsNotANumber) {
  const std::string lines[] = {
      "abc", "5abc", "2,5", "+", "-", "+-1", "--1", "$5", "1.2.3", "e5", "E",
      "1e", "1e+", "1e-", "1e$", "1e$g", "1e3.5", "1e3e3", "1ee3", "0x10", "5\xe9",
      std::string(63, '0') + "x",  // the 64th character still counts
      "1e4999", "1e-4999", "1e$1387", "1e99999999999999999999",  // exponent beyond 4998
      "1e4998", "1e309", "-1e309", "1.7976931348623159e308",      // no Double holds these
      "1" + std::string(59, '0') + "e999",
  };
  for (const std::string& line : lines) {
    EXPECT_EQ(LineContent::kNotANumber, ReadValue(line).content) << "line \"" << line << "\"";
  }
}

#if defined(__x86_64__) || defined(__i386__)
// With at most 19 digits and a power of ten up to 10^27, every operand is exact in the x87
// format, so the only roundings are one product or quotient (the hardware's long double) and
// the store to a Double: the read value must match that bit for bit.
TEST(ReadValue, MatchesTheHardwareWhereTheOperandsAreExact) {
  static_assert(LDBL_MANT_DIG == 64, "x87 extended long double");
  std::mt19937_64 random(20240601);
  for (int trial = 0; trial < 200000; ++trial) {
    const int digit_count = 1 + static_cast<int>(random() % 19);
    std::string digits;
    long double integer = 0;
    for (int i = 0; i < digit_count; ++i) {
      const int digit = static_cast<int>(random() % 10);
      digits += static_cast<char>('0' + digit);
      integer = integer * 10 + digit;
    }
    const int decimals = static_cast<int>(random() % static_cast<uint64_t>(digit_count + 1));
    const int exponent = static_cast<int>(random() % 55) - 27 + decimals;
    const int scale = exponent - decimals;
    if (scale < -27 || scale > 27) continue;
    long double power = 1;
    for (int i = 0; i < std::abs(scale); ++i) power *= 10;
    const volatile long double product = scale >= 0 ? integer * power : integer / power;
    const double expected = static_cast<double>(product);

    std::string line = digits;
    line.insert(line.size() - static_cast<size_t>(decimals), ".");
    line += "e" + std::to_string(exponent);
    const zorban::LineValue result = ReadValue(line);
    ASSERT_EQ(LineContent::kNumber, result.content) << line;
    ASSERT_EQ(Bits(expected), Bits(result.value)) << line;
  }
}
#endif

}  // namespace
