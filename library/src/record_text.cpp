// The records' text: reals, points, strings and the pen's groups, laid out where the record
// is built. Nothing here checks: the library links it after the writers' bodies, which do.
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>

#include "format.h"
#include "output_file.h"

namespace vormalin {
namespace {

constexpr auto kRelaxed = std::memory_order_relaxed;

}  // namespace

char* AppendFixedAnyRange(double value, char* out) { return AppendFixedInline(value, out); }

char* AppendRealGroup(int code, double value, int decimals, char* out) {
  out += CodeLine(code, out);
  out = AppendDecimals(value, decimals, out);
  out[0] = '\r';
  out[1] = '\n';
  return out + 2;
}

// The code lines of the three groups of the points 10 to 13, the last two each after the line
// break of the group before: eight bytes each, for one copy, from one row of the point.
constexpr char kPointLines[4][24] = {
    "10\r\n\0\0\0\0" "\r\n20\r\n\0\0" "\r\n30\r\n",
    "11\r\n\0\0\0\0" "\r\n21\r\n\0\0" "\r\n31\r\n",
    "12\r\n\0\0\0\0" "\r\n22\r\n\0\0" "\r\n32\r\n",
    "13\r\n\0\0\0\0" "\r\n23\r\n\0\0" "\r\n33\r\n",
};

namespace {

// The three groups of a point, each value laid out by `render`, which is told the Z, often
// 0 (a flat drawing), for which it may write the zero's text at once.
template <typename Render>
[[gnu::always_inline]] inline char* LayOutPoint(int point, double x, double y, double z,
                                                char* out, Render render) {
  const char* const lines = kPointLines[point];
  std::memcpy(out, lines, 8);
  out = render(x, out + 4, false);
  std::memcpy(out, lines + 8, 8);
  out = render(y, out + 6, false);
  std::memcpy(out, lines + 16, 8);
  out = render(z, out + 6, true);
  out[0] = '\r';
  out[1] = '\n';
  return out + 2;
}

// 0 or -0, whose text at d decimals (0 to 18) is "0" or "-0" with d zeros after a point.
[[gnu::always_inline]] inline bool IsZero(double value) {
  return (BitCast<uint64_t>(value) << 1) == 0;
}
[[gnu::always_inline]] inline char* WriteZero(double zero, int decimals, char* out) {
  return WriteZeroDecimals((BitCast<uint64_t>(zero) >> 63) != 0, decimals, out);
}

// The renderings of a point's values at another number of decimals than the default: beyond
// 0 to 18 the general path (FormatReal counts them as 0 or 18), else the direct path inline
// with the scale read once.
struct GeneralDecimals {
  int decimals;
  char* operator()(double value, char* text, bool) const {
    return AppendGeneralDecimals(value, decimals, text);
  }
};
struct DirectDecimals {
  DecimalScale scale;
  int decimals;
  [[gnu::always_inline]] char* operator()(double value, char* text, bool is_z) const {
    if (is_z && IsZero(value)) return WriteZero(value, decimals, text);
    return AppendScaledDecimals(value, scale, decimals, text);
  }
};

// A point at 0 to 18 decimals with its scale: the X and the Y made at once.
[[gnu::always_inline]] inline char* LayOutScaledPoint(int point, double x, double y, double z,
                                                      DirectDecimals direct, char* out) {
  const char* const lines = kPointLines[point];
  std::memcpy(out, lines, 8);
  out = AppendTwoScaledDecimals(x, lines + 8, 6, y, direct.scale, direct.decimals, out + 4);
  std::memcpy(out, lines + 16, 8);
  out = direct(z, out + 6, true);
  out[0] = '\r';
  out[1] = '\n';
  return out + 2;
}

// A point at another number of decimals than the default: the number checked once for the
// three values.
[[gnu::noinline]] char* AppendPointInDecimals(int point, double x, double y, double z,
                                              int decimals, char* out) {
  const auto d = static_cast<unsigned>(decimals);
  if (d > kMaxDirectDecimals) [[unlikely]] {
    return LayOutPoint(point, x, y, z, out, GeneralDecimals{decimals});
  }
  return LayOutScaledPoint(point, x, y, z, DirectDecimals{kDecimalScales[d], decimals}, out);
}

// The points 10 and 11 the same way, checked once for the six values.
[[gnu::always_inline]] inline char* AppendTwoPointsInDecimals(double x1, double y1, double z1,
                                                              double x2, double y2, double z2,
                                                              int decimals, char* out) {
  const auto d = static_cast<unsigned>(decimals);
  if (d > kMaxDirectDecimals) [[unlikely]] {
    out = AppendPointInDecimals(0, x1, y1, z1, decimals, out);
    return AppendPointInDecimals(1, x2, y2, z2, decimals, out);
  }
  const DirectDecimals direct{kDecimalScales[d], decimals};
  // A Z of 0 (the usual, a flat drawing): its group, "0" or "0." and the zeros, from one
  // copy of 32 bytes, then the line break and the next code line in one of 8, at the length
  // of the zero's text; the room holds far more than the bytes past the groups' text.
  constexpr char kZeroGroups[2][33] = {"\r\n30\r\n0.000000000000000000",
                                       "\r\n31\r\n0.000000000000000000"};
  const int zero = 6 + (decimals > 0 ? decimals + 2 : 1);
  const char* const lines = kPointLines[0];
  std::memcpy(out, lines, 8);
  out = AppendTwoScaledDecimals(x1, lines + 8, 6, y1, direct.scale, decimals, out + 4);
  if (BitCast<uint64_t>(z1) == 0) [[likely]] {
    std::memcpy(out, kZeroGroups[0], 32);
    std::memcpy(out + zero, "\r\n11\r\n\0\0", 8);
    out += zero + 6;
  } else {
    std::memcpy(out, lines + 16, 8);
    out = direct(z1, out + 6, true);
    std::memcpy(out, "\r\n", 2);
    out += 2;
    std::memcpy(out, kPointLines[1], 8);
    out += 4;
  }
  const char* const second = kPointLines[1];
  out = AppendTwoScaledDecimals(x2, second + 8, 6, y2, direct.scale, decimals, out);
  if (BitCast<uint64_t>(z2) == 0) [[likely]] {
    std::memcpy(out, kZeroGroups[1], 32);
    std::memcpy(out + zero, "\r\n\0\0\0\0\0\0", 8);
    return out + zero + 2;
  }
  std::memcpy(out, second + 16, 8);
  out = direct(z2, out + 6, true);
  out[0] = '\r';
  out[1] = '\n';
  return out + 2;
}

}  // namespace

namespace {

// The default's rendering of a point's value.
[[gnu::always_inline]] inline char* RenderDefault(double value, char* text, bool is_z) {
  if (is_z && BitCast<uint64_t>(value) == 0) {  // 0, the usual Z: "0.0" at once
    std::memcpy(text, "0.0", 4);
    return text + 3;
  }
  if (is_z && IsZero(value)) return WriteZero(value, kDefaultDecimals, text);
  return AppendFixed(value, text);
}

// A point at the default's decimals: the X and the Y made at once.
[[gnu::always_inline]] inline char* LayOutDefaultPoint(int point, double x, double y, double z,
                                                       char* out) {
  const char* const lines = kPointLines[point];
  std::memcpy(out, lines, 8);
  out = AppendTwoFixed(x, lines + 8, 6, y, out + 4);
  std::memcpy(out, lines + 16, 8);
  out = RenderDefault(z, out + 6, true);
  out[0] = '\r';
  out[1] = '\n';
  return out + 2;
}

}  // namespace

char* AppendPoint(int point, double x, double y, double z, int decimals, char* out) {
  if (decimals != kDefaultDecimals) [[unlikely]] {
    return AppendPointInDecimals(point, x, y, z, decimals, out);
  }
  return LayOutDefaultPoint(point, x, y, z, out);
}

bool Record::LayOutTwoPointsAtDefault(double x1, double y1, double z1, double x2, double y2,
                                      double z2) {
  // Each Z's group with the line break after it and the next code line at fixed sizes, a Z
  // of 0 (the usual, a flat drawing) in one copy of 16 bytes with its text: the room holds
  // far more than the bytes past the groups' text.
  char* out = end_;
  std::memcpy(out, "10\r\n\0\0\0\0", 8);
  out = AppendTwoFixed(x1, "\r\n20\r\n\0\0", 6, y1, out + 4);
  if (BitCast<uint64_t>(z1) == 0) [[likely]] {
    std::memcpy(out, "\r\n30\r\n0.0\r\n11\r\n", 16);
    out += 15;
  } else {
    std::memcpy(out, "\r\n30\r\n\0\0", 8);
    out = RenderDefault(z1, out + 6, true);
    std::memcpy(out, "\r\n11\r\n\0\0", 8);
    out += 6;
  }
  out = AppendTwoFixed(x2, "\r\n21\r\n\0\0", 6, y2, out);
  if (BitCast<uint64_t>(z2) == 0) [[likely]] {
    std::memcpy(out, "\r\n31\r\n0.0\r\n\0\0\0\0\0", 16);
    end_ = out + 11;
  } else {
    std::memcpy(out, "\r\n31\r\n\0\0", 8);
    out = RenderDefault(z2, out + 6, true);
    out[0] = '\r';
    out[1] = '\n';
    end_ = out + 2;
  }
  return false;
}

bool Record::LayOutTwoPointsInDecimals(double x1, double y1, double z1, double x2, double y2,
                                       double z2) {
  end_ = AppendTwoPointsInDecimals(x1, y1, z1, x2, y2, z2, decimals_, end_);
  return false;
}

// A string, in parts where it is longer than the record takes. A control character (1 to 31)
// would end the line early and let the rest of the string pass for groups of its own, so it
// is written in caret notation, a caret and the character 64 higher: "x\r\n0" -> "x^M^J0", a
// tab -> "^I". Every other byte, the caret included, is written as given.
void Record::AppendString(int code, const char* value) {
  char* out = Reserve(kCodeLineSize + 2);
  end_ = out + CodeLine(code, out);
  AppendStringRest(value);
}

void Record::AppendStringRest(const char* value) {
  char* out = end_;
  const char* const limit = limit_ - 4;  // room for a caret pair and the line break
  while (value != nullptr) {
    unsigned char byte;
    while ((byte = static_cast<unsigned char>(*value)) >= ' ' && out < limit) {
      *out++ = static_cast<char>(byte);
      ++value;
    }
    if (byte == 0) break;
    if (out >= limit) {
      end_ = out;
      PassPart();
      out = end_;
      continue;
    }
    out[0] = '^';
    out[1] = static_cast<char>(byte + 64);
    out += 2;
    ++value;
  }
  out[0] = '\r';
  out[1] = '\n';
  end_ = out + 2;
}

bool Record::Layer(char* out, const char* layer) {
  if (LayerAtOnce(out, layer)) [[likely]] {
    if (file_.pen.load(kRelaxed)) [[unlikely]] AppendPen();
    return false;
  }
  return LayerInWords(out, layer);
}

bool Record::LayerInWords(char* out, const char* layer) {
  if (layer != nullptr) {
    // The plain characters of the layer, as far as the record takes them; the rest, from the
    // first control character or where the record is full, as AppendStringRest writes it.
    const char* const limit = limit_ - 4;
    if constexpr (kWordReads) {
      constexpr uint64_t kSpaces = 0x2020202020202020;
      constexpr uint64_t kHighBits = 0x8080808080808080;
      // Whole aligned words, each within one page: the first from the word that holds the
      // layer's start, its bytes below the start shifted out (those above read as NUL).
      auto address = reinterpret_cast<uintptr_t>(layer);
      unsigned skip = static_cast<unsigned>(address & 7);
      while (limit - out >= 8) {
        uint64_t word;
        std::memcpy(&word, reinterpret_cast<const char*>(address - skip), 8);
        word >>= 8 * skip;
        std::memcpy(out, &word, 8);
        // The first byte below a space is exact (a borrow reaches only the bytes above it).
        const uint64_t stops = (word - kSpaces) & ~word & kHighBits;
        const unsigned taken = 8 - skip;
        if (stops != 0) {
          const unsigned plain = static_cast<unsigned>(std::countr_zero(stops)) >> 3;
          if (plain < taken) {
            out += plain;
            layer += plain;
            goto stopped;
          }
        }
        out += taken;
        layer += taken;
        address += taken;
        skip = 0;
      }
    }
    while (out < limit && static_cast<unsigned char>(*layer) >= ' ') *out++ = *layer++;
  stopped:
    if (*layer != 0) [[unlikely]] {
      end_ = out;
      AppendStringRest(layer);
      if (file_.pen.load(kRelaxed)) [[unlikely]] AppendPen();
      return false;
    }
  }
  out[0] = '\r';
  out[1] = '\n';
  end_ = out + 2;
  if (file_.pen.load(kRelaxed)) [[unlikely]] AppendPen();
  return false;
}

// The pen's groups: the line type name as a string group, the colour as an integer. The name
// is read up to its NUL, which the last byte of its room always is.
VORMALIN_CHECKS void Record::HeadByGroups(const char* type, size_t length, const char* layer) {
  const void* const place = VORMALIN_RETURN_ADDRESS();
  char* out = Reserve(kCodeLineSize + static_cast<int>(length) + 2);
  out += CodeLine(0, out);
  std::memcpy(out, type, length);
  out[length] = '\r';
  out[length + 1] = '\n';
  end_ = out + length + 2;
  if (device_) PassGroupAt(place);
  AppendString(8, layer);
  if (device_) PassGroupAt(place);
  if (file_.pen.load(kRelaxed)) {
    AppendPen();
    if (device_) PassGroupAt(place);
  }
}

VORMALIN_CHECKS void Record::PointsByGroups(int code, int count, const double* values) {
  const void* const place = VORMALIN_RETURN_ADDRESS();
  for (int i = 0; i < 3 * count; ++i) {  // 10, 20, 30, then 11, 21, 31, ...
    char* out = Reserve(kRenderedGroupSize);
    end_ = AppendRealGroup(code + i / 3 + 10 * (i % 3), values[i], decimals_, out);
    if (device_) PassGroupAt(place);
  }
}

void Record::AppendPen() {
  if (file_.pen_line_type[0] != '\0') AppendString(6, file_.pen_line_type);
  if (const int color = file_.pen_color.load(kRelaxed); color != kNoPenColor) {
    char* out = Reserve(kCodeLineSize + kIntegerTextSize + 2);
    out += CodeLine(62, out);
    out += FormatInteger(color, out);
    out[0] = '\r';
    out[1] = '\n';
    end_ = out + 2;
  }
}

}  // namespace vormalin
