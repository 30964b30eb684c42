// A nonnegative integer of any size, in 32-bit limbs (least significant first), with just what
// the exact proofs of the number renderings need: multiplying by a small factor, comparing, and
// reading bits. Slow and obviously correct.
#pragma once

#include <cstdint>
#include <vector>

namespace vormalin_test {

class BigInteger {
 public:
  explicit BigInteger(uint64_t value) {
    while (value != 0) {
      limbs_.push_back(static_cast<uint32_t>(value));
      value >>= 32;
    }
  }

  // base^exponent
  static BigInteger Power(uint32_t base, int exponent) {
    BigInteger result(1);
    for (int i = 0; i < exponent; ++i) result.MultiplyBy(base);
    return result;
  }

  void MultiplyBy(uint32_t factor) {
    uint64_t carry = 0;
    for (uint32_t& limb : limbs_) {
      const uint64_t product = uint64_t{limb} * factor + carry;
      limb = static_cast<uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<uint32_t>(carry));
  }

  // The number of bits up to the highest set bit; 0 for zero.
  int BitLength() const {
    if (limbs_.empty()) return 0;
    int bits = 32 * static_cast<int>(limbs_.size() - 1);
    for (uint32_t top = limbs_.back(); top != 0; top >>= 1) ++bits;
    return bits;
  }

  bool Bit(int index) const {
    if (index < 0 || index >= 32 * static_cast<int>(limbs_.size())) return false;
    return ((limbs_[static_cast<size_t>(index / 32)] >> (index % 32)) & 1) != 0;
  }

  // Bits [from, from + count) as an integer, count <= 64; bits below 0 read as zero.
  uint64_t Bits(int from, int count) const {
    uint64_t result = 0;
    for (int i = count - 1; i >= 0; --i) result = (result << 1) | (Bit(from + i) ? 1 : 0);
    return result;
  }

  bool AnyBitBelow(int index) const {
    for (int i = 0; i < index; ++i) {
      if (Bit(i)) return true;
    }
    return false;
  }

  friend int Compare(const BigInteger& a, const BigInteger& b) {
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    for (size_t i = a.limbs_.size(); i-- > 0;) {
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    }
    return 0;
  }

 private:
  std::vector<uint32_t> limbs_;  // no leading zero limbs
};

}  // namespace vormalin_test
