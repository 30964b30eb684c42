// The renderings of reals on arbitrary bit patterns: the software Extended and the x87 unit
// (x87_reference.h) must give the same bytes, for 80-bit patterns of every kind (normal,
// denormal and pseudo-denormal, unnormal, infinities and NaNs of either form) and for Doubles
// widened to Extended, and the decimals of a Double from its own bits.
//
// Input: 10 bytes of an 80-bit pattern (the significand, then sign and exponent, little-
// endian), then a width byte and a decimals byte for FormatReal; missing bytes read as zero.
// The first 8 bytes are also taken as a Double. A 13th byte, when present, moves the pattern's
// binary exponent into the binades around 1 (2^-48 to 2^79), where the digit generation scales
// with one exact multiply, so that the fuzzer explores both of its paths and the edges between
// them without having to find the exponent bytes of that range.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "extended.h"
#include "format.h"
#include "../../numbers/x87_reference.h"

namespace {

using vormalin::Extended;

// Stops the run with both texts when they differ.
void Compare(const char* rendering, const unsigned char* pattern, std::string_view library,
             std::string_view native) {
  if (library == native) return;
  std::fprintf(stderr, "%s of the pattern", rendering);
  for (int i = 9; i >= 0; --i) std::fprintf(stderr, " %02X", pattern[i]);
  std::fprintf(stderr, "\n  library: \"%.*s\"\n  x87:     \"%.*s\"\n",
               static_cast<int>(library.size()), library.data(), static_cast<int>(native.size()),
               native.data());
  std::abort();
}

void CompareAll(Extended value, int width, int decimals) {
  unsigned char pattern[10];
  std::memcpy(pattern, &value.significand, 8);
  std::memcpy(pattern + 8, &value.sign_exponent, 2);
  char library[vormalin::kRealTextSize];
  char native[64];
  auto both = [&](const char* name, int length, int w, int d) {
    const int expected = vormalin_test::NativeFormatReal(value.significand,
                                                         value.sign_exponent, w, d, native);
    Compare(name, pattern, {library, static_cast<size_t>(length)},
            {native, static_cast<size_t>(expected)});
  };
  both("FormatFixed", vormalin::FormatFixed(value, library), 0, 1);
  both("FormatWhole", vormalin::FormatWhole(value, library), 0, 0);
  both("FormatScientific", vormalin::FormatScientific(value, library), 23, -1);
  if (decimals < 0) {
    both("FormatRealScientific", vormalin::FormatRealScientific(value, width, library), width, -1);
  } else {
    both("FormatReal", vormalin::FormatReal(value, width, decimals, library), width,
         decimals > 18 ? 18 : decimals);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vormalin_test::SetNativeControlWord();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  unsigned char bytes[13] = {};
  std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
  // Widths from -8 to 71 (beyond the 64 characters of the buffer), decimals from -2 (absent)
  // to 21 (more than 18).
  const int width = bytes[10] % 80 - 8;
  const int decimals = bytes[11] % 24 - 2;

  Extended pattern;
  std::memcpy(&pattern.significand, bytes, 8);
  std::memcpy(&pattern.sign_exponent, bytes + 8, 2);
  if (size > 12) {
    constexpr int kLowest = 16383 - 48;  // binades 2^-48 to 2^79
    pattern.sign_exponent = static_cast<uint16_t>((pattern.sign_exponent & 0x8000) |
                                                  (kLowest + bytes[12] % 128));
  }
  CompareAll(pattern, width, decimals);

  double real;
  std::memcpy(&real, bytes, 8);
  const Extended widened = vormalin::FromDouble(real);
  const long double native = real;  // the x87 load: exact
  uint64_t significand;
  uint16_t sign_exponent;
  std::memcpy(&significand, &native, 8);
  std::memcpy(&sign_exponent, reinterpret_cast<const unsigned char*>(&native) + 8, 2);
  if (!std::isnan(real) &&
      (widened.significand != significand || widened.sign_exponent != sign_exponent)) {
    std::fprintf(stderr, "FromDouble(%a) differs from the x87 load\n", real);
    std::abort();
  }
  CompareAll(widened, width, decimals);
  // One decimal from the Double's own bits.
  char library[vormalin::kRealTextSize], from_bits[vormalin::kRealTextSize];
  Compare("FormatFixed(double)", bytes,
          {from_bits, static_cast<size_t>(vormalin::FormatFixed(real, from_bits))},
          {library, static_cast<size_t>(vormalin::FormatFixed(widened, library))});
  // The input's number of decimals from the Double's own bits (below 0 and above 18 counted
  // as FormatReal counts them).
  const int direct = static_cast<int>(vormalin::AppendDirectDecimals(real, decimals, from_bits) -
                                      from_bits);
  Compare("AppendDirectDecimals", bytes, {from_bits, static_cast<size_t>(direct)},
          {library, static_cast<size_t>(vormalin::FormatReal(widened, 0, decimals, library))});
  return 0;
}
