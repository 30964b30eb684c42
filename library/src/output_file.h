// OutputFile, the library's one drawing file, and the framing of every DXF group as two
// lines: the group code, then the value, each ended by CR LF. A writer builds the groups of a
// record in a Record and ends it, which passes them to the file together and checks the
// outcome: after a failed output request, or when no drawing is open, the calling process
// ends with the runtime error report, naming as the error address the place in the writer.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "decimals.h"
#include "extended.h"
#include "format.h"

// Error addresses, the one rule. A failed check names its place by the return address of the
// call that made the check (RuntimeError in failure.h reports the byte before it, inside the
// call instruction). For that place to lie in the exported procedure the caller called:
// - a function that checks is a call of its own, never expanded where it is used
//   (VORMALIN_CHECKS), and reads its own return address;
// - every function between an exported procedure and such a call is expanded into the
//   procedure (VORMALIN_IN_PROCEDURE);
// - no such call is made a tail call, a jump that would leave the caller's return address
//   instead: the writers are built with -fno-optimize-sibling-calls (library/CMakeLists.txt).
#define VORMALIN_CHECKS [[gnu::noinline]]
#define VORMALIN_IN_PROCEDURE [[gnu::always_inline]] inline

namespace vormalin {

inline constexpr char LineBreak[] = "\r\n";

// The drawing's target is a character device (a console, a printer): it receives every group
// as soon as the group is written, in one request of its own, and each group is checked.
extern std::atomic<bool> target_is_device;

// The code line of a group: its digits, then the line break; at most kCodeLineSize characters.
inline constexpr int kCodeLineSize = kIntegerTextSize + 2;
VORMALIN_IN_PROCEDURE int CodeLine(int code, char* out) {
  int n;
  if (code >= 0 && code < 10) {
    out[0] = static_cast<char>('0' + code);
    n = 1;
  } else if (code >= 10 && code < 100) {
    out[0] = static_cast<char>('0' + code / 10);
    out[1] = static_cast<char>('0' + code % 10);
    n = 2;
  } else {
    n = FormatInteger(code, out);
  }
  out[n] = '\r';
  out[n + 1] = '\n';
  return n + 2;
}

// The groups of one record, built in one local buffer and passed to the file at once by End:
// on a disk file one copy into the 128-byte buffer and one check for the whole record. On a
// character device each group is passed on and checked as it is written. A record longer than
// the local buffer (a long string) is passed on in parts; the bytes are the same.
//
//   Record record;
//   record.Entity("LINE", Layer);
//   record.Point(10, X1, Y1, Z1);
//   record.End();
class Record {
 public:
  VORMALIN_IN_PROCEDURE Record() : device_(target_is_device.load(std::memory_order_relaxed)) {}
  Record(const Record&) = delete;
  Record& operator=(const Record&) = delete;

  // Value written as stored: fixed text of the library, free of control characters.
  template <size_t N>
  VORMALIN_IN_PROCEDURE void Literal(int code, const char (&value)[N]) {
    static_assert(N < kSize / 2, "a literal fits the record");
    char* out = Reserve(kCodeLineSize + static_cast<int>(N) + 1);
    out += CodeLine(code, out);
    std::memcpy(out, value, N - 1);
    out[N - 1] = '\r';
    out[N] = '\n';
    length_ = static_cast<uint32_t>(out + N + 1 - text_);
    GroupDone();
  }

  // A caller's string byte for byte up to its NUL, except that a control character is written
  // in caret notation ("\t" -> "^I"), so that no string can end its line early; null writes an
  // empty value line.
  VORMALIN_IN_PROCEDURE void String(int code, const char* value) {
    AppendString(code, value);
    GroupDone();
  }

  // Value rendered from a real: with the chosen decimals (FormatDecimals), FormatWhole or
  // FormatScientific; or from an integer, FormatInteger.
  VORMALIN_IN_PROCEDURE void Fixed(int code, double value) {
    Rendered(code, [value](char* out) { return FormatDecimals(FromDouble(value), out); });
  }
  VORMALIN_IN_PROCEDURE void Fixed(int code, Extended value) {
    Rendered(code, [value](char* out) { return FormatDecimals(value, out); });
  }
  VORMALIN_IN_PROCEDURE void Whole(int code, Extended value) {
    Rendered(code, [value](char* out) { return FormatWhole(value, out); });
  }
  VORMALIN_IN_PROCEDURE void Scientific(int code, Extended value) {
    Rendered(code, [value](char* out) { return FormatScientific(value, out); });
  }
  VORMALIN_IN_PROCEDURE void Integer(int code, int32_t value) {
    Rendered(code, [value](char* out) { return FormatInteger(value, out); });
  }

  // The X, Y and Z of one point under `code`, `code` + 10 and `code` + 20: 10/20/30 for the
  // first point of a record, 11/21/31 for the second and so on.
  VORMALIN_IN_PROCEDURE void Point(int code, double x, double y, double z) {
    Fixed(code, x);
    Fixed(code + 10, y);
    Fixed(code + 20, z);
  }

  // Group 0 with the entity's type name, then group 8 with the layer: the start of every
  // entity record but SEQEND.
  template <size_t N>
  VORMALIN_IN_PROCEDURE void Entity(const char (&type)[N], const char* layer) {
    Literal(0, type);
    String(8, layer);
  }

  // Passes the record on and checks: once at the end of a record, and on a character device
  // after every group as well.
  VORMALIN_CHECKS void End();

 private:
  static constexpr int kSize = 512;
  static constexpr int kRenderedGroupSize = kCodeLineSize + kRealTextSize + 2;

  // Where a group of at most `size` bytes goes; what the record holds is passed on first
  // when the rest would not take it.
  VORMALIN_IN_PROCEDURE char* Reserve(int size) {
    if (length_ > static_cast<uint32_t>(kSize - size)) PassPart();
    return text_ + length_;
  }

  // A group with a rendered value: the code line, the text that `render` writes (returning
  // its length), the line break.
  template <typename Render>
  VORMALIN_IN_PROCEDURE void Rendered(int code, Render render) {
    char* out = Reserve(kRenderedGroupSize);
    out += CodeLine(code, out);
    out += render(out);
    out[0] = '\r';
    out[1] = '\n';
    length_ = static_cast<uint32_t>(out + 2 - text_);
    GroupDone();
  }

  VORMALIN_IN_PROCEDURE void GroupDone() {
    if (device_) End();
  }

  void AppendString(int code, const char* value);
  void PassPart();

  const bool device_;
  uint32_t length_ = 0;
  char text_[kSize];
};

}  // namespace vormalin
