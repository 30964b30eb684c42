// Extended: the 80-bit real (sign, 15-bit biased exponent, 64-bit significand with an explicit
// leading bit) in which the renderings work and the chart helpers compute. It is modelled in
// software, bit for bit, so that every platform and compiler gives the same results whatever
// its own `long double` is. Every operation rounds to nearest, ties to even, to 64 bits.
#pragma once

#include <bit>
#include <cstdint>

namespace vormalin {

struct Extended {
  uint64_t significand = 0;    // explicit leading bit in bit 63 for normal values
  uint16_t sign_exponent = 0;  // sign in bit 15, biased exponent (bias 16383) in bits 0-14

  constexpr bool negative() const { return (sign_exponent & 0x8000) != 0; }
  constexpr int biased_exponent() const { return sign_exponent & 0x7FFF; }
};

inline constexpr int kExponentBias = 16383;
inline constexpr int kMaxBiasedExponent = 0x7FFF;

// Floating-point fault flags raised by the operations below, as bits of one unsigned value
// (the bit positions of the x87 status word). The renderings ignore them; the chart helpers
// hand them to CheckArithmetic (failure.h).
enum FpuFlag : unsigned {
  kFlagInvalid = 0x01,
  kFlagDenormal = 0x02,
  kFlagDivideByZero = 0x04,
  kFlagOverflow = 0x08,
  kFlagUnderflow = 0x10,
  kFlagInexact = 0x20,
};

// Exact conversions into Extended.
Extended FromDouble(double value);  // denormal doubles become normal Extended values
// The same, raising the flags of a load: denormal for a double denormal, invalid for a
// signalling NaN (which is quieted).
Extended FromDouble(double value, unsigned* flags);
Extended FromInteger(int64_t value);

// Rounds to the nearest double, ties to even, as an x87 store to a 64-bit real does
// (overflow gives an infinity, tiny values become double denormals or zero). The bits come
// back as an integer: on 32-bit x86 a double result would come back in an x87 register, and
// loading a denormal there sets the denormal flag in the caller's x87 status word.
uint64_t ToDoubleBits(Extended value, unsigned* flags = nullptr);
inline double ToDouble(Extended value, unsigned* flags = nullptr) {
  return std::bit_cast<double>(ToDoubleBits(value, flags));
}

Extended Add(Extended a, Extended b, unsigned* flags = nullptr);
Extended Subtract(Extended a, Extended b, unsigned* flags = nullptr);
Extended Multiply(Extended a, Extended b, unsigned* flags = nullptr);
Extended Divide(Extended a, Extended b, unsigned* flags = nullptr);
Extended RoundToInteger(Extended value, unsigned* flags = nullptr);  // ties to even

Extended Negate(Extended value);
Extended Abs(Extended value);

// Ordered comparison; false whenever either operand is a NaN.
bool LessThan(Extended a, Extended b);

}  // namespace vormalin
