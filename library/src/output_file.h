// OutputFile, a drawing being written, and the framing of every DXF group as two lines: the
// group code, then the value, each ended by CR LF. A writer builds the groups of a record in a
// Record and ends it, which passes them to the drawing together and checks the outcome.
//
// Two faces share every writer's one body (writers.h, faces.cpp). The 24 procedures write the
// one drawing of the process (GlobalDrawing): a failed check ends the calling process with the
// runtime error report, naming as the error address the place of the check in the body. The
// _R twins write a drawing of the caller's own (DXFDRAWING): a failed check is returned, and
// the drawing writes nothing more.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "decimals.h"
#include "extended.h"
#include "failure.h"
#include "format.h"
#include "platform.h"
#include "vormalin.h"

// Error addresses, the one rule. A failed check names its place by the return address of the
// call that made the check (FormatReport in failure.h reports the byte before it, inside the
// call instruction). For that place to lie in the writer's body, where the check is written:
// - a function that checks is a call of its own, never expanded where it is used
//   (VORMALIN_CHECKS), and reads its own return address;
// - the groups of a Record, which check on a character device, are expanded into the body
//   that writes them (VORMALIN_IN_BODY), as they are for speed as well;
// - no such call is made a tail call, a jump that would leave the caller's return address
//   instead: the sources of the bodies are built with -fno-optimize-sibling-calls
//   (library/CMakeLists.txt).
#define VORMALIN_CHECKS [[gnu::noinline]]
#define VORMALIN_IN_BODY [[gnu::always_inline]] inline

namespace vormalin {

inline constexpr char LineBreak[] = "\r\n";
inline constexpr uint32_t kBufferSize = 128;
// The pen's colour when none is set, and the room for its line type name with the NUL.
inline constexpr int kNoPenColor = -1;
inline constexpr int kPenNameSize = 256;

// A drawing: where its bytes go, its 128-byte buffer, its decimals and its first failure.
//
// Calls on one drawing must come one at a time, but a caller that breaks the rule (two
// threads, a signal handler that calls in while the program is inside a call) must not break
// memory, another file or what was written before the overlap. So the buffer has an owner, the
// thread whose call holds it while it copies a record in or passes the buffer on; only the
// owner touches the buffer, and only the owner writes to the target. A call of another thread
// waits for the few instructions of the owner's copy. A signal handler that interrupts the
// owner cannot wait: it passes on the text that the buffer held complete, then its own record
// straight to the target, so only the interrupted record can move behind it. Opening and
// closing take the buffer as well, so no call writes to a file that is being closed; a call
// that began before a close or an open drops its text (the generation tells), so no drawing
// gets text of another. They change the drawing with the thread's signals held, so that a
// handler never finds an open or a close half done.
//
// Each drawing has cache lines of its own, so that threads writing drawings allocated side
// by side do not slow each other down.
struct alignas(64) OutputFile {
  // Set when the drawing is opened, before generation makes it visible.
  std::atomic<platform::FileHandle> handle = platform::kNoFile;
  DXFSINK sink = nullptr;  // or the caller's sink and its context
  void* context = nullptr;
  bool standard_output = false;  // the target is the process's standard output
  // The target is a character device (a console, a printer): it receives every group as soon
  // as the group is written, in one request of its own, and each group is checked.
  std::atomic<bool> device = false;

  // Odd while a drawing is open; every open and every close counts it up. DXFOPEN over an open
  // drawing counts it up by 2 when the old target goes and by 2 when the new one comes, so
  // that no call finds no drawing open meanwhile; a call that begins between the two writes
  // nothing (there is no target: WriteToTarget drops its text).
  std::atomic<uint32_t> generation = 0;
  std::atomic<int> decimals = kDefaultDecimals;
  std::atomic<int> error = 0;         // the first failure; once set, nothing more is written
  std::atomic<int> system_code = 0;   // the system's code of that failure
  std::atomic<const void*> place = nullptr;  // where it was checked; null for arithmetic

  // The buffer, its owner's thread (0: free) and what a signal handler has passed on of it.
  std::atomic<uintptr_t> owner = 0;
  std::atomic<bool> passing = false;     // the owner is passing the buffer on
  std::atomic<uint32_t> used = 0;
  std::atomic<uint32_t> passed = 0;      // bytes at the front already passed on
  // Set by a signal handler that closed the drawing while the thread it interrupted held the
  // buffer: the target, which that thread closes when it gives the buffer back, or
  // kNothingToClose. Either way the buffer is overtaken: what it holds from then on is the
  // interrupted call's text of the closed drawing, which no handler passes on and the holder
  // empties.
  std::atomic<platform::FileHandle> closing = platform::kNoFile;
  static constexpr platform::FileHandle kNothingToClose = platform::kNoFile - 1;
  char buffer[kBufferSize] = {};

  // The pen (DXFSETPEN): a line type name (group 6) and a colour number (group 62) that every
  // entity record carries after its layer while they are set; unset on a new drawing, and on
  // the global drawing after each DXFOPEN, so that a drawing without them has no such group.
  // The last byte of the name is never written: a reader of a name being changed stops there.
  std::atomic<bool> pen = false;  // either is set
  std::atomic<int> pen_color = kNoPenColor;
  char pen_line_type[kPenNameSize] = {};

  // The drawing of the 24 procedures: a failed check ends the calling process.
  const bool ends_caller = false;
};

// The one drawing of the process, behind the 24 procedures.
extern OutputFile global_drawing;
inline OutputFile& GlobalDrawing() { return global_drawing; }

// Records the first failure of a drawing, with the system's code of it; a later one changes
// nothing.
void Fail(OutputFile& file, int error, int system_code = 0);

// Passes `length` bytes of a call that began in `generation` to the drawing.
void Put(OutputFile& file, const char* text, size_t length, uint32_t generation);
// Passes on a device's buffer at the end of a run of groups.
void PassRun(OutputFile& file, uint32_t generation);

// The outcome of a check at `place`, the return address of the checking call, for a call that
// began in `generation`: 0, or the first failure (105 when no drawing was open), which ends
// the process for the global drawing and is kept with its place for a drawing of the
// caller's own.
int Outcome(OutputFile& file, uint32_t generation, const void* place);

// The refusal of an argument outside what a procedure takes: 201 (range check error), with
// nothing written and the drawing as it was; for the global drawing, the end of the process
// with the report, at the place of the call of Refuse.
VORMALIN_CHECKS int Refuse(OutputFile& file);

// Sets the pen of a drawing: a colour number, or kNoPenColor; a line type name, or null or
// "" for none. The name must be shorter than kPenNameSize.
void SetPen(OutputFile& file, int color, const char* line_type);

// The code line of a group: its digits, then the line break; at most kCodeLineSize characters.
inline constexpr int kCodeLineSize = kIntegerTextSize + 2;
VORMALIN_IN_BODY int CodeLine(int code, char* out) {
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

// The group of a real with `decimals` decimals, `code` and value each ending in a line break,
// laid out at `out`; returns the end. AppendPoint lays out the three groups of a point the
// same way, under 1N, 2N and 3N for `point` N from 0 to 3 (the codes 10 to 13).
// Both make no check, and stay out of line: one body for every real of every writer keeps the
// library's code small, within the 64 KiB of its first code section, which the error reports
// name (failure.h).
char* AppendRealGroup(int code, double value, int decimals, char* out);
[[gnu::noinline]] char* AppendPoint(int point, double x, double y, double z, int decimals,
                                    char* out);

// The groups of one record, built in one local buffer and passed to the drawing at once by
// End: on a disk file or a sink one copy into the 128-byte buffer and one check for the whole
// record. On a character device each group is passed on and checked as it is written. A
// record longer than the local buffer (a long string) is passed on in parts; the bytes are
// the same.
//
//   Record record(file);
//   record.Entity("LINE", Layer);
//   record.Point(10, X1, Y1, Z1);
//   return record.End();
class Record {
 public:
  VORMALIN_IN_BODY explicit Record(OutputFile& file)
      : file_(file),
        generation_(file.generation.load(std::memory_order_acquire)),
        decimals_(file.decimals.load(std::memory_order_relaxed)),
        device_(file.device.load(std::memory_order_relaxed)) {}
  Record(const Record&) = delete;
  Record& operator=(const Record&) = delete;

  // Value written as stored: fixed text of the library, free of control characters.
  template <size_t N>
  VORMALIN_IN_BODY void Literal(int code, const char (&value)[N]) {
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
  VORMALIN_IN_BODY void String(int code, const char* value) {
    AppendString(code, value);
    GroupDone();
  }

  // Value rendered from a real: with the drawing's decimals (FormatDecimals), FormatWhole or
  // FormatScientific; or from an integer, FormatInteger.
  VORMALIN_IN_BODY void Fixed(int code, double value) {
    char* out = Reserve(kRenderedGroupSize);
    length_ = static_cast<uint32_t>(AppendRealGroup(code, value, decimals_, out) - text_);
    GroupDone();
  }
  VORMALIN_IN_BODY void Fixed(int code, Extended value) {
    const int decimals = decimals_;
    Rendered(code,
             [value, decimals](char* out) { return FormatDecimals(value, decimals, out); });
  }
  VORMALIN_IN_BODY void Whole(int code, Extended value) {
    Rendered(code, [value](char* out) { return FormatWhole(value, out); });
  }
  VORMALIN_IN_BODY void Scientific(int code, Extended value) {
    Rendered(code, [value](char* out) { return FormatScientific(value, out); });
  }
  VORMALIN_IN_BODY void Integer(int code, int32_t value) {
    Rendered(code, [value](char* out) { return FormatInteger(value, out); });
  }

  // The X, Y and Z of one point under `code`, `code` + 10 and `code` + 20: 10/20/30 for the
  // first point of a record, 11/21/31 for the second and so on. On a disk file or a sink the
  // three groups of the first points, 10 to 13, are laid out at once, after one check of the
  // room (AppendPoint). A device, or any other point, gets each group on its own.
  VORMALIN_IN_BODY void Point(int code, double x, double y, double z) {
    if (device_ || code < 10 || code > 13) [[unlikely]] {
      Fixed(code, x);
      Fixed(code + 10, y);
      Fixed(code + 20, z);
      return;
    }
    char* out = Reserve(3 * kRenderedGroupSize);
    out = AppendPoint(code - 10, x, y, z, decimals_, out);
    length_ = static_cast<uint32_t>(out - text_);
  }

  // Group 0 with the entity's type name, then group 8 with the layer: the start of every
  // entity record but SEQEND. On a disk file or a sink the lines up to the layer are one
  // constant, "0\r\nLINE\r\n8\r\n", and a layer of plain characters is copied inline.
  template <size_t N>
  VORMALIN_IN_BODY void Entity(const char (&type)[N], const char* layer) {
    if (device_) [[unlikely]] {
      Literal(0, type);
      String(8, layer);
      Pen();
      return;
    }
    static_assert(N + 7 < kSize / 2, "a type name fits the record");
    char* out = Reserve(static_cast<int>(N) + 7 + 2);
    std::memcpy(out, "0\r\n", 3);
    std::memcpy(out + 3, type, N - 1);
    std::memcpy(out + 3 + N - 1, "\r\n8\r\n", 5);
    out += N + 7;
    // The plain characters of the layer, as far as the record takes them; the rest, from the
    // first control character or where the record is full, as AppendString writes it.
    if (layer != nullptr) {
      const size_t room = static_cast<size_t>(text_ + kSize - 4 - out);
      size_t n = 0;
      for (; n < room && static_cast<unsigned char>(layer[n]) >= ' '; ++n) out[n] = layer[n];
      out += n;
      if (layer[n] != 0) {
        length_ = static_cast<uint32_t>(out - text_);
        AppendStringRest(layer + n);
        Pen();
        return;
      }
    }
    out[0] = '\r';
    out[1] = '\n';
    length_ = static_cast<uint32_t>(out + 2 - text_);
    Pen();
  }

  // Passes the record on and checks: once at the end of a record, and on a character device
  // after every group as well. Returns 0 or the drawing's first failure.
  VORMALIN_CHECKS int End();

  // The generation of the drawing that the record's call began in.
  uint32_t Generation() const { return generation_; }

 private:
  static constexpr int kSize = 512;
  static constexpr int kRenderedGroupSize = kCodeLineSize + kRealTextSize + 2;

  // Where a group of at most `size` bytes goes; what the record holds is passed on first
  // when the rest would not take it.
  VORMALIN_IN_BODY char* Reserve(int size) {
    if (length_ > static_cast<uint32_t>(kSize - size)) PassPart();
    return text_ + length_;
  }

  // A group with a rendered value: the code line, the text that `render` writes (returning
  // its length), the line break.
  template <typename Render>
  VORMALIN_IN_BODY void Rendered(int code, Render render) {
    char* out = Reserve(kRenderedGroupSize);
    out += CodeLine(code, out);
    out += render(out);
    out[0] = '\r';
    out[1] = '\n';
    length_ = static_cast<uint32_t>(out + 2 - text_);
    GroupDone();
  }

  VORMALIN_IN_BODY void GroupDone() {
    if (device_) End();
  }

  // The pen's groups after the layer, line type (6) before colour (62), the order in which
  // the format lists an entity's common groups; nothing while the pen is unset. A character
  // device gets the two as one run, checked once.
  VORMALIN_IN_BODY void Pen() {
    if (!file_.pen.load(std::memory_order_relaxed)) [[likely]] return;
    AppendPen();
    if (device_) End();
  }
  void AppendPen();


  void AppendString(int code, const char* value);
  // The value of a string group from `value` on, then its line break, after what the record
  // holds.
  void AppendStringRest(const char* value);
  void PassPart();

  OutputFile& file_;
  const uint32_t generation_;
  const int decimals_;
  const bool device_;
  uint32_t length_ = 0;
  char text_[kSize];
};

}  // namespace vormalin

// A drawing of the caller's own is an OutputFile of its own.
struct DXFDRAWING : vormalin::OutputFile {};
