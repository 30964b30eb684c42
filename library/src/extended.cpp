// Extended arithmetic in software, modelled bit for bit on the 80-bit floating-point unit
// running with every exception masked, a 64-bit significand and rounding to nearest, ties to
// even. Only integer arithmetic in 64-bit pieces is used, so the results are the same on
// every processor and compiler and the caller's floating-point environment is never touched.
//
// The masked responses follow the hardware:
//   - an unsupported encoding (an exponent other than 0 with the leading bit clear: unnormals,
//     pseudo-infinities, pseudo-NaNs) is an invalid operand and gives the real indefinite,
//     the quiet NaN with the sign set and the significand C000000000000000;
//   - a signalling NaN is an invalid operand and is quieted; of two NaNs a quiet one wins over
//     a signalling one, otherwise the larger significand wins (the positive one of two equal
//     significands); a NaN passes with its own sign, also as a subtrahend;
//   - 0 * inf, 0 / 0, inf / inf and inf - inf are invalid and give the real indefinite;
//   - a finite nonzero value divided by zero raises divide-by-zero and gives an infinity;
//   - a denormal operand (also a pseudo-denormal, exponent 0 with the leading bit set) raises
//     the denormal flag, unless the operation ended earlier on a NaN, an invalid operand or a
//     division by zero; its value takes part exactly;
//   - a result too large gives an infinity and raises overflow and inexact;
//   - a result that is tiny after rounding (below 2^-16382 even when rounded with an unbounded
//     exponent) is rounded as a denormal, and raises underflow when it is also inexact.
#include "extended.h"

#include <bit>

namespace vormalin {

namespace {

constexpr uint64_t kLeadingBit = uint64_t{1} << 63;
constexpr uint64_t kQuietBit = uint64_t{1} << 62;
constexpr uint64_t kHalf = kLeadingBit;  // the low word of a 128-bit significand at one half
constexpr uint16_t kSignBit = 0x8000;
constexpr Extended kIndefinite{0xC000000000000000, 0xFFFF};

constexpr int kDoubleBias = 1023;
constexpr int kDoubleMinExponent = -1022;      // of the smallest normal double, 2^-1022
constexpr int kDoubleFractionBits = 52;
constexpr int kDroppedBits = 64 - 53;          // significand bits a double does not hold
constexpr uint64_t kDoubleFractionMask = (uint64_t{1} << kDoubleFractionBits) - 1;
constexpr uint64_t kDoubleExponentMask = uint64_t{0x7FF} << kDoubleFractionBits;
constexpr uint64_t kDoubleSignBit = uint64_t{1} << 63;
constexpr uint64_t kDoubleQuietBit = uint64_t{1} << 51;
constexpr uint64_t kDoubleIndefinite = 0xFFF8000000000000;

void Raise(unsigned* flags, unsigned raised) {
  if (flags != nullptr) *flags |= raised;
}

// ---------------------------------------------------------------------------------------------
// 128-bit pieces

// (high:low) / divisor for high < divisor and a divisor with bit 63 set: the quotient (64 bits)
// and the remainder, by two steps of long division with 32-bit digits, each digit estimated
// from the divisor's upper half and corrected at most twice.
uint64_t DivideWide(uint64_t high, uint64_t low, uint64_t divisor, uint64_t* remainder) {
  constexpr uint64_t kBase = uint64_t{1} << 32;
  const uint64_t d1 = divisor >> 32, d0 = divisor & 0xFFFFFFFF;
  const uint64_t n1 = low >> 32, n0 = low & 0xFFFFFFFF;

  uint64_t q1 = high / d1;
  uint64_t rest = high - q1 * d1;
  while (q1 >= kBase || q1 * d0 > ((rest << 32) | n1)) {
    --q1;
    rest += d1;
    if (rest >= kBase) break;
  }
  const uint64_t partial = (high << 32) + n1 - q1 * divisor;  // < divisor, exact modulo 2^64

  uint64_t q0 = partial / d1;
  rest = partial - q0 * d1;
  while (q0 >= kBase || q0 * d0 > ((rest << 32) | n0)) {
    --q0;
    rest += d1;
    if (rest >= kBase) break;
  }
  *remainder = (partial << 32) + n0 - q0 * divisor;
  return (q1 << 32) | q0;
}

// Shifts right by `count`, keeping in bit 0 whether any 1 bit was shifted out ("jamming"), so
// that the rounding still sees that the value lies above the kept bits.
Wide ShiftRightJam(Wide x, int count) {
  if (count <= 0) return x;
  if (count < 64) {
    const bool lost = (x.lo << (64 - count)) != 0;
    return {x.hi >> count, (x.hi << (64 - count)) | (x.lo >> count) | (lost ? 1 : 0)};
  }
  if (count < 128) {
    const uint64_t lost_bits = count == 64 ? x.lo : (x.hi << (128 - count)) | x.lo;
    return {0, (count == 64 ? x.hi : x.hi >> (count - 64)) | (lost_bits != 0 ? 1 : 0)};
  }
  return {0, (x.hi | x.lo) != 0 ? uint64_t{1} : uint64_t{0}};
}

Wide ShiftLeft(Wide x, int count) {
  if (count == 0) return x;
  if (count < 64) return {(x.hi << count) | (x.lo >> (64 - count)), x.lo << count};
  return {x.lo << (count - 64), 0};
}

// ---------------------------------------------------------------------------------------------
// Classification and unpacking

enum class Kind { kZero, kFinite, kInfinity, kQuietNaN, kSignalingNaN, kUnsupported };

Kind Classify(Extended x) {
  const int exponent = x.biased_exponent();
  if (exponent == 0) return x.significand == 0 ? Kind::kZero : Kind::kFinite;
  if ((x.significand & kLeadingBit) == 0) return Kind::kUnsupported;
  if (exponent == kMaxBiasedExponent) {
    if ((x.significand << 1) == 0) return Kind::kInfinity;
    return (x.significand & kQuietBit) != 0 ? Kind::kQuietNaN : Kind::kSignalingNaN;
  }
  return Kind::kFinite;
}

// Both normal: a biased exponent of 1 to 32766 and the leading bit set. The common case skips
// the classification.
bool BothNormal(Extended a, Extended b) {
  constexpr unsigned kNormalExponents = kMaxBiasedExponent - 1;  // 1 to 32766, less one
  return static_cast<unsigned>(a.biased_exponent() - 1) < kNormalExponents &&
         static_cast<unsigned>(b.biased_exponent() - 1) < kNormalExponents &&
         ((a.significand & b.significand) & kLeadingBit) != 0;
}

bool IsNaN(Kind kind) { return kind == Kind::kQuietNaN || kind == Kind::kSignalingNaN; }
bool IsDenormal(Extended x) { return x.biased_exponent() == 0 && x.significand != 0; }

// A finite nonzero value as significand * 2^(exponent - kExponentBias - 63) with bit 63 of the
// significand set; the exponent of a denormal ends up at 0 or below.
struct Unpacked {
  bool negative;
  int32_t exponent;
  uint64_t significand;
};

Unpacked Unpack(Extended x) {
  // A denormal's value is significand * 2^(1 - kExponentBias - 63).
  int32_t exponent = x.biased_exponent() == 0 ? 1 : x.biased_exponent();
  const int shift = std::countl_zero(x.significand);
  exponent -= shift;
  return {x.negative(), exponent, x.significand << shift};
}

uint16_t SignExponent(bool negative, int biased_exponent) {
  return static_cast<uint16_t>((negative ? kSignBit : 0) | biased_exponent);
}

Extended Zero(bool negative) { return {0, SignExponent(negative, 0)}; }
Extended Infinity(bool negative) { return {kLeadingBit, SignExponent(negative, kMaxBiasedExponent)}; }

Extended Quiet(Extended nan) { return {nan.significand | kQuietBit, nan.sign_exponent}; }

// The result of an operation with a NaN or an unsupported operand (at least one of them).
Extended PropagateNaN(Extended a, Kind kind_a, Extended b, Kind kind_b, unsigned* flags) {
  if (kind_a == Kind::kUnsupported || kind_b == Kind::kUnsupported) {
    Raise(flags, kFlagInvalid);
    return kIndefinite;
  }
  if (kind_a == Kind::kSignalingNaN || kind_b == Kind::kSignalingNaN) Raise(flags, kFlagInvalid);
  if (!IsNaN(kind_b)) return Quiet(a);
  if (!IsNaN(kind_a)) return Quiet(b);
  if (kind_a != kind_b) return kind_a == Kind::kQuietNaN ? a : b;
  if (a.significand != b.significand) return Quiet(a.significand > b.significand ? a : b);
  // Equal significands: the positive one.
  return Quiet(a.negative() ? b : a);
}

// Rounds (hi:lo) * 2^(exponent - kExponentBias - 63), with bit 63 of hi set and the bits below
// hi in lo, to 64 bits, ties to even, and packs it; denormal results, underflow and overflow
// as the hardware gives them.
Extended RoundAndPack(bool negative, int32_t exponent, Wide value, unsigned* flags) {
  bool tiny = false;
  if (exponent <= 0) {
    // Tiny after rounding: only a value at exponent 0 whose significand rounds up past all
    // ones reaches 2^-16382, the smallest normal value.
    tiny = exponent < 0 || value.hi != ~uint64_t{0} || value.lo < kHalf;
    value = ShiftRightJam(value, 1 - exponent);
    exponent = 0;
  }
  uint64_t significand = value.hi;
  if (value.lo != 0) {
    Raise(flags, tiny ? kFlagInexact | kFlagUnderflow : kFlagInexact);
    significand = RoundHalfEven(value.hi, value.lo, kHalf);
    if (significand < value.hi) {  // all ones rounded up: 2^64 is 2^63 at the next exponent
      significand = kLeadingBit;
      ++exponent;
    }
  }
  if (exponent == 0 && (significand & kLeadingBit) != 0) exponent = 1;  // rounded up to normal
  if (exponent >= kMaxBiasedExponent) {
    Raise(flags, kFlagOverflow | kFlagInexact);
    return Infinity(negative);
  }
  if (significand == 0) return Zero(negative);
  return {significand, SignExponent(negative, exponent)};
}

// Packs a finite value that needs no rounding (an exact copy, or a normalised pseudo-denormal).
Extended Normalise(Extended x) {
  if (x.biased_exponent() == 0 && x.significand == 0) return x;
  const Unpacked u = Unpack(x);
  return RoundAndPack(u.negative, u.exponent, {u.significand, 0}, nullptr);
}

// The sum of two finite values, either possibly zero but not both.
Extended AddFinite(Extended a, Extended b, unsigned* flags) {
  if (b.biased_exponent() == 0 && b.significand == 0) return Normalise(a);
  if (a.biased_exponent() == 0 && a.significand == 0) return Normalise(b);
  Unpacked x = Unpack(a), y = Unpack(b);
  if (x.exponent < y.exponent || (x.exponent == y.exponent && x.significand < y.significand)) {
    const Unpacked t = x;
    x = y;
    y = t;
  }
  // Now |x| >= |y|: the result takes the sign of x.
  const Wide big{x.significand, 0};
  const Wide small = ShiftRightJam({y.significand, 0}, x.exponent - y.exponent);
  int32_t exponent = x.exponent;
  Wide sum;
  if (x.negative == y.negative) {
    sum.lo = big.lo + small.lo;
    const uint64_t carry_in = sum.lo < big.lo ? 1 : 0;
    sum.hi = big.hi + small.hi + carry_in;
    if (sum.hi < big.hi || (sum.hi == big.hi && carry_in != 0)) {  // carried past bit 127
      sum = ShiftRightJam(sum, 1);
      sum.hi |= kLeadingBit;
      ++exponent;
    }
  } else {
    sum.lo = big.lo - small.lo;
    sum.hi = big.hi - small.hi - (big.lo < small.lo ? 1 : 0);
    if (sum.hi == 0 && sum.lo == 0) return Zero(false);  // x - x is +0 when rounding to nearest
    const int shift = sum.hi != 0 ? std::countl_zero(sum.hi) : 64 + std::countl_zero(sum.lo);
    sum = ShiftLeft(sum, shift);
    exponent -= shift;
  }
  return RoundAndPack(x.negative, exponent, sum, flags);
}

// The product of two finite nonzero values.
Extended MultiplyFinite(Extended a, Extended b, unsigned* flags) {
  const Unpacked x = Unpack(a), y = Unpack(b);
  // The product of two significands in [2^63, 2^64) lies in [2^126, 2^128).
  Wide product = MultiplyWide(x.significand, y.significand);
  int32_t exponent = x.exponent + y.exponent - kExponentBias + 1;
  if ((product.hi & kLeadingBit) == 0) {
    product = ShiftLeft(product, 1);
    --exponent;
  }
  return RoundAndPack(a.negative() != b.negative(), exponent, product, flags);
}

// The quotient of two finite nonzero values.
Extended DivideFinite(Extended a, Extended b, unsigned* flags) {
  const Unpacked x = Unpack(a), y = Unpack(b);
  // The quotient of the significands, scaled into [2^63, 2^64): x * 2^64 / y when x < y,
  // x * 2^63 / y otherwise.
  int32_t exponent = x.exponent - y.exponent + kExponentBias;
  uint64_t high = x.significand, low = 0;
  if (x.significand < y.significand) {
    --exponent;
  } else {
    low = high << 63;
    high >>= 1;
  }
  uint64_t remainder = 0;
  const uint64_t quotient = DivideWide(high, low, y.significand, &remainder);
  // The remainder only has to say whether the rest is below, at or above one half, and
  // whether it is zero: 1/2 in bit 63, anything else in bit 0.
  const uint64_t rest_to_divisor = y.significand - remainder;  // remainder < divisor
  uint64_t rounding = remainder >= rest_to_divisor ? kHalf : 0;
  if (remainder != 0 && remainder != rest_to_divisor) rounding |= 1;
  return RoundAndPack(a.negative() != b.negative(), exponent, {quotient, rounding}, flags);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Conversions

Extended FromDouble(double value, unsigned* flags) {
  const uint64_t bits = BitCast<uint64_t>(value);
  const bool negative = (bits & kDoubleSignBit) != 0;
  const int exponent = static_cast<int>((bits & kDoubleExponentMask) >> kDoubleFractionBits);
  const uint64_t fraction = bits & kDoubleFractionMask;
  if (exponent == 0x7FF) {
    if (fraction == 0) return Infinity(negative);
    if ((fraction & kDoubleQuietBit) == 0) Raise(flags, kFlagInvalid);  // quieted on loading
    return {kLeadingBit | kQuietBit | (fraction << kDroppedBits),
            SignExponent(negative, kMaxBiasedExponent)};
  }
  if (exponent == 0) {
    if (fraction == 0) return Zero(negative);
    // A double denormal, fraction * 2^-1074, becomes a normal Extended value.
    Raise(flags, kFlagDenormal);
    const int shift = std::countl_zero(fraction);
    const int top_bit = 63 - shift;
    return {fraction << shift,
            SignExponent(negative, top_bit - 1074 + kExponentBias)};
  }
  return {kLeadingBit | (fraction << kDroppedBits),
          SignExponent(negative, exponent - kDoubleBias + kExponentBias)};
}

Extended FromDouble(double value) { return FromDouble(value, nullptr); }

Extended FromInteger(int64_t value) {
  if (value == 0) return Zero(false);
  const bool negative = value < 0;
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  const int shift = std::countl_zero(magnitude);
  return {magnitude << shift, SignExponent(negative, 63 - shift + kExponentBias)};
}

uint64_t ToDoubleBits(Extended value, unsigned* flags) {
  const uint64_t sign = value.negative() ? kDoubleSignBit : 0;
  switch (Classify(value)) {
    case Kind::kUnsupported:
      Raise(flags, kFlagInvalid);
      return kDoubleIndefinite;
    case Kind::kSignalingNaN:
      Raise(flags, kFlagInvalid);
      [[fallthrough]];
    case Kind::kQuietNaN:
      // The upper fraction bits are kept, the lower ones dropped; the quiet bit is set.
      return sign | kDoubleExponentMask | kDoubleQuietBit |
             ((value.significand >> kDroppedBits) & kDoubleFractionMask);
    case Kind::kInfinity:
      return sign | kDoubleExponentMask;
    case Kind::kZero:
      return sign;
    case Kind::kFinite:
      break;
  }
  const Unpacked u = Unpack(value);
  int exponent = u.exponent - kExponentBias;  // the value lies in [2^exponent, 2^(exponent+1))
  // A normal double keeps 53 bits; below 2^-1022 the denormal keeps fewer, down to none.
  const int dropped = exponent >= kDoubleMinExponent ? kDroppedBits
                                                     : kDroppedBits + kDoubleMinExponent - exponent;
  const Wide parts = ShiftRightJam({u.significand, 0}, dropped);
  uint64_t kept = parts.hi;
  if (parts.lo != 0) {
    // Tiny after rounding: below 2^-1022, unless the value lies just below it with 53 leading
    // ones that round up to it.
    constexpr uint64_t kAllKept = (uint64_t{1} << 53) - 1;
    constexpr uint64_t kDroppedHalf = uint64_t{1} << (kDroppedBits - 1);
    const bool rounds_to_normal = exponent == kDoubleMinExponent - 1 &&
                                  (u.significand >> kDroppedBits) == kAllKept &&
                                  (u.significand & (2 * kDroppedHalf - 1)) >= kDroppedHalf;
    const bool tiny = exponent < kDoubleMinExponent && !rounds_to_normal;
    Raise(flags, tiny ? kFlagInexact | kFlagUnderflow : kFlagInexact);
    kept = RoundHalfEven(kept, parts.lo, kHalf);
  }
  if (exponent < kDoubleMinExponent) {
    // A denormal or zero; a carry into bit 52 gives the smallest normal, encoded the same way.
    return sign | kept;
  }
  if ((kept >> 53) != 0) {  // rounded up to 2^53
    kept >>= 1;
    ++exponent;
  }
  if (exponent > kDoubleBias) {
    Raise(flags, kFlagOverflow | kFlagInexact);
    return sign | kDoubleExponentMask;
  }
  return sign | (static_cast<uint64_t>(exponent + kDoubleBias) << kDoubleFractionBits) |
         (kept & kDoubleFractionMask);
}

// ---------------------------------------------------------------------------------------------
// Arithmetic

Extended Add(Extended a, Extended b, unsigned* flags) {
  if (BothNormal(a, b)) return AddFinite(a, b, flags);
  const Kind kind_a = Classify(a), kind_b = Classify(b);
  if (kind_a > Kind::kInfinity || kind_b > Kind::kInfinity)
    return PropagateNaN(a, kind_a, b, kind_b, flags);
  if (kind_a == Kind::kInfinity || kind_b == Kind::kInfinity) {
    if (kind_a == kind_b && a.negative() != b.negative()) {  // inf - inf
      Raise(flags, kFlagInvalid);
      return kIndefinite;
    }
    if (IsDenormal(a) || IsDenormal(b)) Raise(flags, kFlagDenormal);
    return kind_a == Kind::kInfinity ? a : b;
  }
  if (IsDenormal(a) || IsDenormal(b)) Raise(flags, kFlagDenormal);
  if (kind_a == Kind::kZero && kind_b == Kind::kZero)
    return Zero(a.negative() && b.negative());  // -0 only for -0 + -0
  return AddFinite(a, b, flags);
}

Extended Subtract(Extended a, Extended b, unsigned* flags) {
  // A NaN keeps its sign: the subtrahend is negated only when it is a number.
  const Kind kind_a = Classify(a), kind_b = Classify(b);
  if (kind_a > Kind::kInfinity || kind_b > Kind::kInfinity)
    return PropagateNaN(a, kind_a, b, kind_b, flags);
  return Add(a, Negate(b), flags);
}

Extended Multiply(Extended a, Extended b, unsigned* flags) {
  if (BothNormal(a, b)) return MultiplyFinite(a, b, flags);
  const Kind kind_a = Classify(a), kind_b = Classify(b);
  if (kind_a > Kind::kInfinity || kind_b > Kind::kInfinity)
    return PropagateNaN(a, kind_a, b, kind_b, flags);
  const bool negative = a.negative() != b.negative();
  if ((kind_a == Kind::kInfinity && kind_b == Kind::kZero) ||
      (kind_a == Kind::kZero && kind_b == Kind::kInfinity)) {
    Raise(flags, kFlagInvalid);
    return kIndefinite;
  }
  if (IsDenormal(a) || IsDenormal(b)) Raise(flags, kFlagDenormal);
  if (kind_a == Kind::kInfinity || kind_b == Kind::kInfinity) return Infinity(negative);
  if (kind_a == Kind::kZero || kind_b == Kind::kZero) return Zero(negative);
  return MultiplyFinite(a, b, flags);
}

Extended Divide(Extended a, Extended b, unsigned* flags) {
  if (BothNormal(a, b)) return DivideFinite(a, b, flags);
  const Kind kind_a = Classify(a), kind_b = Classify(b);
  if (kind_a > Kind::kInfinity || kind_b > Kind::kInfinity)
    return PropagateNaN(a, kind_a, b, kind_b, flags);
  const bool negative = a.negative() != b.negative();
  if (kind_a == kind_b && (kind_a == Kind::kInfinity || kind_a == Kind::kZero)) {
    Raise(flags, kFlagInvalid);  // inf / inf, 0 / 0
    return kIndefinite;
  }
  if (kind_b == Kind::kZero) {
    if (kind_a == Kind::kFinite) Raise(flags, kFlagDivideByZero);
    return Infinity(negative);
  }
  if (IsDenormal(a) || IsDenormal(b)) Raise(flags, kFlagDenormal);
  if (kind_a == Kind::kInfinity) return Infinity(negative);
  if (kind_a == Kind::kZero || kind_b == Kind::kInfinity) return Zero(negative);
  return DivideFinite(a, b, flags);
}

}  // namespace vormalin
