// Helpers of the number tests: bit-exact comparison and hex text of Extended and Double
// values, and the rounding of an Extended value to an integer, the model of the x87 FRNDINT
// that the tests use as a reference (the differential test checks it against the hardware).
#pragma once

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>

#include "extended.h"

namespace vormalin_test {

using vormalin::Extended;

inline bool Same(Extended a, Extended b) {
  return a.significand == b.significand && a.sign_exponent == b.sign_exponent;
}

// "3FFF:8000000000000000" for 1.0.
inline std::string Hex(Extended x) {
  char text[32];
  std::snprintf(text, sizeof text, "%04X:%016llX", x.sign_exponent,
                static_cast<unsigned long long>(x.significand));
  return text;
}

inline std::string Hex(double d) {
  char text[24];
  std::snprintf(text, sizeof text, "%016llX",
                static_cast<unsigned long long>(vormalin::BitCast<uint64_t>(d)));
  return text;
}

// `value` rounded to an integer, ties to even, with the flags of FRNDINT. A multiplication by
// 1 gives the responses to NaNs, unsupported encodings and denormal operands (and normalises
// a pseudo-denormal); what is left is a finite value to round.
inline Extended RoundToInteger(Extended value, unsigned* flags) {
  constexpr uint64_t kLead = uint64_t{1} << 63;
  const Extended x = vormalin::Multiply(value, {kLead, 0x3FFF}, flags);
  const int biased = x.biased_exponent();
  if (biased == 0x7FFF || x.significand == 0) return x;  // NaN, infinity, zero
  const uint16_t sign = x.sign_exponent & 0x8000;
  const int exponent = biased - 16383;  // a denormal lies below 2^-16382
  if (exponent >= 63) return x;         // no fraction bits
  uint64_t integer = 0;
  uint64_t fraction = 0;
  if (exponent < -1) {
    fraction = 1;  // below one half, not zero
  } else {
    const int fraction_bits = 63 - exponent;  // 1 to 64
    integer = fraction_bits == 64 ? 0 : x.significand >> fraction_bits;
    fraction = fraction_bits == 64 ? x.significand : x.significand << (64 - fraction_bits);
    integer = vormalin::RoundHalfEven(integer, fraction, kLead);
  }
  if (fraction != 0 && flags != nullptr) *flags |= vormalin::kFlagInexact;
  if (integer == 0) return {0, sign};
  // An integer below 2^63, or 2^63 itself, whose bit pattern FromInteger reads as -2^63.
  const Extended magnitude = vormalin::FromInteger(static_cast<int64_t>(integer));
  return {magnitude.significand, static_cast<uint16_t>(sign | magnitude.biased_exponent())};
}

}  // namespace vormalin_test
