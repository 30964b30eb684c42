// The software Extended, case by case: rounding ties to even, denormals, overflow, the masked
// responses to invalid operations and the flags, each worked out by hand from the 80-bit
// format. The random comparison with the hardware (differential_test.cpp) covers the rest on
// x86-64; these cases hold on every platform.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

#include "extended.h"
#include "number_test.h"

namespace vormalin {
namespace {

constexpr uint64_t kLead = uint64_t{1} << 63;
constexpr Extended kOne{kLead, 0x3FFF};
constexpr Extended kMinusOne{kLead, 0xBFFF};
constexpr Extended kTwo{kLead, 0x4000};
constexpr Extended kThree{0xC000000000000000, 0x4000};
constexpr Extended kHalf{kLead, 0x3FFE};
constexpr Extended kZero{0, 0};
constexpr Extended kMinusZero{0, 0x8000};
constexpr Extended kInfinity{kLead, 0x7FFF};
constexpr Extended kMinusInfinity{kLead, 0xFFFF};
constexpr Extended kIndefinite{0xC000000000000000, 0xFFFF};
constexpr Extended kSmallestNormal{kLead, 0x0001};        // 2^-16382
constexpr Extended kLargest{~uint64_t{0}, 0x7FFE};        // (2 - 2^-63) * 2^16383
constexpr Extended kJustBelowOne{~uint64_t{0}, 0x3FFE};   // 1 - 2^-64
constexpr Extended kTwoToMinus64{kLead, 0x3FFF - 64};     // half an ulp of 1
constexpr Extended kOnePlusUlp{kLead | 1, 0x3FFF};        // 1 + 2^-63

using vormalin_test::Hex;
using vormalin_test::Same;

using BinaryOperation = Extended (*)(Extended, Extended, unsigned*);

struct BinaryCase {
  const char* name;
  BinaryOperation operation;
  Extended a, b, result;
  unsigned flags;
};

const BinaryCase kBinaryCases[] = {
    // 1/3 = 0.010101...: 64 bits AAAA...AAAA, then 1010...: rounds up.
    {"1 / 3", Divide, kOne, kThree, {0xAAAAAAAAAAAAAAAB, 0x3FFD}, kFlagInexact},
    {"2 / 3", Divide, kTwo, kThree, {0xAAAAAAAAAAAAAAAB, 0x3FFE}, kFlagInexact},
    {"3 / 2", Divide, kThree, kTwo, {0xC000000000000000, 0x3FFF}, 0},
    // Ties to even: 1 + 2^-64 lies halfway between 1 and 1 + 2^-63.
    {"1 + half ulp", Add, kOne, kTwoToMinus64, kOne, kFlagInexact},
    {"odd + half ulp", Add, kOnePlusUlp, kTwoToMinus64, {kLead | 2, 0x3FFF}, kFlagInexact},
    {"1 - half ulp", Subtract, kOne, kTwoToMinus64, kJustBelowOne, 0},
    {"(1 - 2^-64)^2", Multiply, kJustBelowOne, kJustBelowOne, {~uint64_t{0} - 1, 0x3FFE},
     kFlagInexact},
    // Exact cancellation gives +0; only -0 + -0 is -0.
    {"1 - 1", Subtract, kOne, kOne, kZero, 0},
    {"-1 + 1", Add, kMinusOne, kOne, kZero, 0},
    {"-0 + -0", Add, kMinusZero, kMinusZero, kMinusZero, 0},
    {"-0 - 0", Subtract, kMinusZero, kZero, kMinusZero, 0},
    {"-1 * 0", Multiply, kMinusOne, kZero, kMinusZero, 0},
    // Overflow to infinity; gradual underflow, flagged only when inexact.
    {"largest * 2", Multiply, kLargest, kTwo, kInfinity, kFlagOverflow | kFlagInexact},
    {"-largest - largest", Subtract, {~uint64_t{0}, 0xFFFE}, kLargest, kMinusInfinity,
     kFlagOverflow | kFlagInexact},
    {"smallest normal / 2", Divide, kSmallestNormal, kTwo, {uint64_t{1} << 62, 0}, 0},
    // (1 - 2^-64) * 2^-16382 is half a denormal ulp below 2^-16382: the tie goes to the even
    // 2^-16382, but the value was tiny and inexact.
    {"denormal rounds up to normal", Multiply, kJustBelowOne, kSmallestNormal, kSmallestNormal,
     kFlagUnderflow | kFlagInexact},
    {"smallest denormal / 2", Divide, {1, 0}, kTwo, kZero,
     kFlagDenormal | kFlagUnderflow | kFlagInexact},
    {"3 * smallest denormal / 2", Multiply, {3, 0}, kHalf, {2, 0},
     kFlagDenormal | kFlagUnderflow | kFlagInexact},
    {"denormal + denormal", Add, {uint64_t{1} << 62, 0}, {uint64_t{1} << 62, 0},
     kSmallestNormal, kFlagDenormal},
    // The masked responses of invalid operations: the real indefinite.
    {"0 / 0", Divide, kZero, kZero, kIndefinite, kFlagInvalid},
    {"inf / inf", Divide, kInfinity, kMinusInfinity, kIndefinite, kFlagInvalid},
    {"inf - inf", Subtract, kInfinity, kInfinity, kIndefinite, kFlagInvalid},
    {"0 * inf", Multiply, kZero, kInfinity, kIndefinite, kFlagInvalid},
    {"unnormal + 1", Add, {uint64_t{1} << 62, 0x3FFF}, kOne, kIndefinite, kFlagInvalid},
    {"pseudo-infinity * 1", Multiply, {0, 0x7FFF}, kOne, kIndefinite, kFlagInvalid},
    // Division by zero: an infinity, flagged only for a finite nonzero dividend.
    {"1 / 0", Divide, kOne, kZero, kInfinity, kFlagDivideByZero},
    {"-1 / 0", Divide, kMinusOne, kZero, kMinusInfinity, kFlagDivideByZero},
    {"1 / -0", Divide, kOne, kMinusZero, kMinusInfinity, kFlagDivideByZero},
    {"inf / 0", Divide, kInfinity, kZero, kInfinity, 0},
    {"1 / inf", Divide, kOne, kMinusInfinity, kMinusZero, 0},
    // NaNs: a signalling NaN is quieted and flagged; a quiet NaN passes without a flag and
    // wins over a signalling one; of two NaNs of a kind the larger significand wins.
    {"SNaN + 1", Add, {0xA000000000000000, 0x7FFF}, kOne, {0xE000000000000000, 0x7FFF},
     kFlagInvalid},
    {"1 - QNaN", Subtract, kOne, {0xC000000000000001, 0xFFFF}, {0xC000000000000001, 0xFFFF}, 0},
    {"SNaN * QNaN", Multiply, {0xBFFFFFFFFFFFFFFF, 0x7FFF}, {0xC000000000000000, 0xFFFF},
     {0xC000000000000000, 0xFFFF}, kFlagInvalid},
    {"QNaN / larger QNaN", Divide, {0xC000000000000000, 0x7FFF}, {0xD000000000000000, 0xFFFF},
     {0xD000000000000000, 0xFFFF}, 0},
    {"QNaN + denormal", Add, {0xC000000000000000, 0x7FFF}, {1, 0}, {0xC000000000000000, 0x7FFF},
     0},
};

TEST(Extended, BinaryOperationsRoundAndFlagAsTheHardware) {
  for (const BinaryCase& c : kBinaryCases) {
    unsigned flags = 0;
    const Extended result = c.operation(c.a, c.b, &flags);
    EXPECT_TRUE(Same(c.result, result)) << c.name << ": " << Hex(result) << ", expected "
                                        << Hex(c.result);
    EXPECT_EQ(c.flags, flags) << c.name;
  }
}

// The tests' model of the x87 integer rounding, the reference of the exact proofs.
TEST(Extended, RoundToIntegerTiesToEven) {
  struct Case {
    Extended value, result;
    unsigned flags;
  };
  const Case cases[] = {
      {{0xA000000000000000, 0x4000}, kTwo, kFlagInexact},               // 2.5 -> 2
      {{0xE000000000000000, 0x4000}, {kLead, 0x4001}, kFlagInexact},    // 3.5 -> 4
      {{kLead, 0xBFFE}, kMinusZero, kFlagInexact},                      // -0.5 -> -0
      {{kLead | 1, 0x3FFE}, kOne, kFlagInexact},                        // just above 0.5 -> 1
      {kJustBelowOne, kOne, kFlagInexact},
      {{kLead | 1, 0x403E}, {kLead | 1, 0x403E}, 0},                    // 2^63 + 1, whole
      {{1, 0}, kZero, kFlagDenormal | kFlagInexact},
      {kMinusInfinity, kMinusInfinity, 0},
      {{0x8000000000000001, 0x7FFF}, {0xC000000000000001, 0x7FFF}, kFlagInvalid},  // SNaN
  };
  for (const Case& c : cases) {
    unsigned flags = 0;
    const Extended result = vormalin_test::RoundToInteger(c.value, &flags);
    EXPECT_TRUE(Same(c.result, result)) << Hex(c.value) << " -> " << Hex(result);
    EXPECT_EQ(c.flags, flags) << Hex(c.value);
  }
}

TEST(Extended, ConversionsToAndFromDouble) {
  struct ToCase {
    Extended value;
    uint64_t bits;
    unsigned flags;
  };
  const ToCase to_cases[] = {
      {{kLead | (uint64_t{1} << 10), 0x3FFF}, 0x3FF0000000000000, kFlagInexact},  // 1 + 2^-53: tie
      {{kLead | (uint64_t{1} << 10) | 1, 0x3FFF}, 0x3FF0000000000001, kFlagInexact},
      // Just below 2^-1022 with 54 leading ones: rounds to 2^-1022, so it was not tiny.
      {{0xFFFFFFFFFFFFFC00, 0x3FFF - 1023}, 0x0010000000000000, kFlagInexact},
      // 53 leading ones: tiny, and inexact as a denormal (the tie goes to 2^-1022).
      {{0xFFFFFFFFFFFFF800, 0x3FFF - 1023}, 0x0010000000000000,
       kFlagUnderflow | kFlagInexact},
      {{kLead, 0x3FFF - 1074}, 0x0000000000000001, 0},                 // smallest denormal
      {{kLead, 0x3FFF - 1075}, 0x0000000000000000, kFlagUnderflow | kFlagInexact},  // its half
      {{kLead | 1, 0xBFFF - 1075}, 0x8000000000000001, kFlagUnderflow | kFlagInexact},
      {{0xFFFFFFFFFFFFFC00, 0x3FFF + 1023}, 0x7FF0000000000000, kFlagOverflow | kFlagInexact},
      {{0xFFFFFFFFFFFFF800, 0x3FFF + 1023}, 0x7FEFFFFFFFFFFFFF, 0},    // the largest Double
      {kIndefinite, 0xFFF8000000000000, 0},
      {{0xA000000000000FFF, 0x7FFF}, 0x7FFC000000000001, kFlagInvalid},  // SNaN, quieted
      {{uint64_t{1} << 62, 0x3FFF}, 0xFFF8000000000000, kFlagInvalid},   // unnormal
  };
  for (const ToCase& c : to_cases) {
    unsigned flags = 0;
    const double result = ToDouble(c.value, &flags);
    EXPECT_EQ(c.bits, vormalin::BitCast<uint64_t>(result)) << Hex(c.value);
    EXPECT_EQ(c.flags, flags) << Hex(c.value);
  }

  struct FromCase {
    uint64_t bits;
    Extended value;
    unsigned flags;
  };
  const FromCase from_cases[] = {
      {0x3FF8000000000000, {0xC000000000000000, 0x3FFF}, 0},   // 1.5
      {0x8000000000000001, {kLead, 0xBFFF - 1074}, kFlagDenormal},  // -2^-1074, now normal
      {0x000FFFFFFFFFFFFF, {0xFFFFFFFFFFFFF000, 0x3FFF - 1023}, kFlagDenormal},
      {0xFFF0000000000000, kMinusInfinity, 0},
      {0x7FF0000000000001, {0xC000000000000800, 0x7FFF}, kFlagInvalid},  // SNaN, quieted
      {0x8000000000000000, kMinusZero, 0},
  };
  for (const FromCase& c : from_cases) {
    unsigned flags = 0;
    const Extended value = FromDouble(vormalin::BitCast<double>(c.bits), &flags);
    EXPECT_TRUE(Same(c.value, value)) << std::hex << c.bits << " -> " << Hex(value);
    EXPECT_EQ(c.flags, flags) << std::hex << c.bits;
  }
}

TEST(Extended, SignAndIntegerConversions) {
  struct Case {
    const char* name;
    Extended result, expected;
  };
  const Case cases[] = {
      {"FromInteger(min)", FromInteger(std::numeric_limits<int64_t>::min()), {kLead, 0xC03E}},
      {"FromInteger(max)", FromInteger(std::numeric_limits<int64_t>::max()),
       {0xFFFFFFFFFFFFFFFE, 0x403D}},
      {"FromInteger(0)", FromInteger(0), kZero},
      {"Negate(1)", Negate(kOne), kMinusOne},
      {"Negate(NaN)", Negate(kIndefinite), {0xC000000000000000, 0x7FFF}},  // only the sign bit
      {"Abs(-inf)", Abs(kMinusInfinity), kInfinity},
      {"Abs(-0)", Abs(kMinusZero), kZero},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(Same(c.expected, c.result)) << c.name << ": " << Hex(c.result);
  }
}

}  // namespace
}  // namespace vormalin
