// Extended: the 80-bit real (sign, 15-bit biased exponent, 64-bit significand with an explicit
// leading bit) in which the renderings work and the chart helpers compute. It is modelled in
// software, bit for bit, so that every platform and compiler gives the same results whatever
// its own `long double` is. Every operation rounds to nearest, ties to even, to 64 bits.
#pragma once

#include <cstdint>

#include "bits.h"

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
  return BitCast<double>(ToDoubleBits(value, flags));
}

Extended Add(Extended a, Extended b, unsigned* flags = nullptr);
Extended Subtract(Extended a, Extended b, unsigned* flags = nullptr);
Extended Multiply(Extended a, Extended b, unsigned* flags = nullptr);
Extended Divide(Extended a, Extended b, unsigned* flags = nullptr);

// The sign bit flipped, or cleared; nothing else changes (a NaN stays the same NaN).
constexpr Extended Negate(Extended value) {
  return {value.significand, static_cast<uint16_t>(value.sign_exponent ^ 0x8000)};
}
constexpr Extended Abs(Extended value) {
  return {value.significand, static_cast<uint16_t>(value.sign_exponent & 0x7FFF)};
}

// ---------------------------------------------------------------------------------------------
// Integer pieces that the arithmetic and the renderings share

// A 128-bit unsigned integer as two halves.
struct Wide {
  uint64_t hi;
  uint64_t lo;
};

// a * b, all 128 bits, from four 32 x 32 -> 64 products (no 128-bit type needed).
constexpr Wide MultiplyWide(uint64_t a, uint64_t b) {
  const uint64_t a0 = a & 0xFFFFFFFF, a1 = a >> 32;
  const uint64_t b0 = b & 0xFFFFFFFF, b1 = b >> 32;
  const uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  const uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFF) + (p10 & 0xFFFFFFFF);
  return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & 0xFFFFFFFF)};
}

// Rounding to nearest, ties to even: `integer` plus a part `fraction` of a unit that is worth
// `half` at one half (fraction < 2 * half). 2 + 5/10 -> 2, 3 + 5/10 -> 4, 2 + 6/10 -> 3.
// The sum wraps to 0 when `integer` is all ones and rounds up; the caller handles that carry.
constexpr uint64_t RoundHalfEven(uint64_t integer, uint64_t fraction, uint64_t half) {
  return integer + ((fraction > half || (fraction == half && (integer & 1) != 0)) ? 1 : 0);
}

}  // namespace vormalin
