// OutputFile, a drawing being written, and the framing of every DXF group as two lines: the
// group code, then the value, each ended by CR LF. A writer builds the groups of a record in a
// Record and ends it, which passes them to the drawing together and checks the outcome.
//
// Two faces share every writer. The 24 procedures write the one drawing of the process
// (GlobalDrawing): a failed check ends the calling process with the runtime error report,
// naming as the error address the place in the writer. The _R twins write a drawing of the
// caller's own (DXFDRAWING): a failed check is returned, and the drawing writes nothing more.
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
// call instruction). For that place to lie in the exported procedure the caller called:
// - a function that checks is a call of its own, never expanded where it is used
//   (VORMALIN_CHECKS), and reads its own return address;
// - every function between an exported procedure and such a call is expanded into the
//   procedure (VORMALIN_IN_PROCEDURE);
// - no such call is made a tail call, a jump that would leave the caller's return address
//   instead: the writers are built with -fno-optimize-sibling-calls (library/CMakeLists.txt).
#define VORMALIN_CHECKS [[gnu::noinline]]
#define VORMALIN_IN_PROCEDURE [[gnu::always_inline]] inline
#define VORMALIN_LAMBDA_IN_PROCEDURE __attribute__((always_inline))

namespace vormalin {

inline constexpr char LineBreak[] = "\r\n";
inline constexpr uint32_t kBufferSize = 128;  // the global drawing's block, a handle's default
inline constexpr int32_t kLargestBlock = 1 << 24;  // a handle's, at most
// Room behind the block for a record built in place: the largest record but a long string's.
inline constexpr uint32_t kRecordRoom = 512;
// The global drawing's: long strings too, up to 32 KiB, so that a signal handler's close
// seldom finds a record passed on in parts (invariant 6). Used during a call only: between
// calls the drawing holds less than its block.
inline constexpr uint32_t kGlobalRoom = 32768;

// Calls on one drawing must come one at a time. What holds when a caller breaks that rule
// (threads, a signal handler, fork, a sink that calls in) is a numbered list at the top of
// output_file.cpp; the code cites the numbers.

// Where a drawing's bytes go: a file (standard output when `standard_output`) or a sink.
struct Target {
  std::atomic<platform::FileHandle> handle = platform::kNoFile;
  DXFSINK sink = nullptr;  // or the caller's sink and its context
  void* context = nullptr;
  bool standard_output = false;
  // A character device (a console, a printer): it receives every group as soon as the group
  // is written, in one request of its own, and each group is checked.
  std::atomic<bool> device = false;
  // A disk file's position at the open, or -1: how a signal handler tells how much of a block
  // in flight the file took (invariant 6).
  std::atomic<int64_t> start = -1;
};

// The buffer of a drawing and its ownership. The thread whose call holds it (`holder`, its
// CallerTag) alone touches the rest; another thread's call waits, asleep, until it is given
// back. A signal handler on the holder's own thread reads it only by the rules of the
// invariants (they are why the holder's fields are atomics: read in order, never torn).
struct Buffer {
  std::atomic<uint64_t> holder = 0;  // 0: free
  std::atomic<uint32_t> waiters = 0;
  std::atomic<uint32_t> wakes = 0;  // counted up when the buffer is given back to waiters

  // The generation that the buffer's text belongs to, set as a call takes it.
  std::atomic<uint32_t> taken_in = 0;
  // The length of the complete text at the front of `bytes`, and flags: kEnded once it ends
  // with the drawing's EOF, kPassing while the holder passes bytes[0, flight) on, kInParts
  // once the holder's record has passed a part on. One word, so that a handler reads them
  // together.
  std::atomic<uint32_t> complete = 0;
  static constexpr uint32_t kEnded = 1u << 31;
  static constexpr uint32_t kPassing = 1u << 30;
  static constexpr uint32_t kInParts = 1u << 29;
  static constexpr uint32_t kLength = kInParts - 1;
  std::atomic<uint32_t> flight = 0;
  std::atomic<int64_t> flight_base = 0;  // `accepted` when the bytes in flight went
  std::atomic<int64_t> accepted = 0;     // bytes the target took since the open
  // A descriptor that a signal handler's close pointed at nothing, for the holder to close.
  std::atomic<platform::FileHandle> orphan = platform::kNoFile;

  uint32_t block = kBufferSize;
  uint32_t capacity = kBufferSize + kRecordRoom;  // at least block + kRecordRoom
  char* bytes = nullptr;
};

// A drawing: its target, its buffer, its decimals and its first failure. Each drawing has
// cache lines of its own, so that threads writing drawings allocated side by side do not slow
// each other down.
struct alignas(64) OutputFile {
  Target target;
  // Odd while a drawing is open; every open and every close counts it up (2^32 opens wrap:
  // a call would have to stay inside across them to be misled). DXFOPEN over an open drawing
  // counts it up by 2, so that no call finds no drawing open meanwhile.
  std::atomic<uint32_t> generation = 0;
  std::atomic<int> decimals = kDefaultDecimals;
  std::atomic<int> error = 0;         // the first failure; once set, nothing more is written
  std::atomic<int> system_code = 0;   // the system's code of that failure
  std::atomic<const void*> place = nullptr;  // where it was checked; null for arithmetic
  Buffer buffer;

  // The drawing of the 24 procedures: a failed check ends the calling process.
  const bool ends_caller = false;
};

// The one drawing of the process, behind the 24 procedures.
OutputFile& GlobalDrawing();

// Records the first failure of a drawing, with the system's code of it; a later one changes
// nothing.
void Fail(OutputFile& file, int error, int system_code = 0);

// Holder only, once a call took the buffer: the drawing's generation, and the buffer emptied
// of text of an earlier one (invariant 4).
VORMALIN_IN_PROCEDURE uint32_t Begin(OutputFile& file) {
  const uint32_t generation = file.generation.load(std::memory_order_relaxed);
  if (file.buffer.taken_in.load(std::memory_order_relaxed) != generation) [[unlikely]] {
    file.buffer.complete.store(0, std::memory_order_relaxed);
    file.buffer.taken_in.store(generation, std::memory_order_relaxed);
  }
  std::atomic_signal_fence(std::memory_order_seq_cst);
  return generation;
}

// Passes `size` bytes to the caller's sink, as the sink takes them: 0, or the sink's refusal.
// A C++ exception out of the sink is its refusal, -1 (library/src/sink_call.cpp).
int32_t CallSink(DXFSINK sink, void* context, const char* data, int32_t size);

// The outcome of a check at `place`, the return address of the checking call, for a call that
// began in `generation`: 0, or the first failure (105 when no drawing was open), which ends
// the process for the global drawing and is kept with its place for a drawing of the
// caller's own.
int Outcome(OutputFile& file, uint32_t generation, const void* place);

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

// The line break of a group, then the code line of the next, of a code from 10 to 99:
// "\r\n20\r\n", six characters from one eight-byte constant.
VORMALIN_IN_PROCEDURE int BreakAndCodeLine(int code, char* out) {
  if (code < 10 || code > 99) {
    out[0] = '\r';
    out[1] = '\n';
    return 2 + CodeLine(code, out + 2);
  }
  const char text[8] = {'\r', '\n', static_cast<char>('0' + code / 10),
                        static_cast<char>('0' + code % 10), '\r', '\n', 0, 0};
  std::memcpy(out, text, 8);
  return 6;
}

// The group of a real with `decimals` decimals, `code` and value each ending in a line break,
// laid out at `out`; returns the end. AppendPoint lays out the three groups of a point under
// kCode, kCode + 10 and kCode + 20 the same way, one for each of the first points 10 to 13.
// Both make no check, and stay out of line: one body for every real of every writer keeps the
// library's code small, the 24 procedures within the 64 KiB of its first code section, which
// their error reports name (failure.h).
char* AppendRealGroup(int code, double value, int decimals, char* out);
template <int kCode>
[[gnu::noinline]] char* AppendPoint(double x, double y, double z, int decimals, char* out) {
  out += CodeLine(kCode, out);
  out = AppendDecimals(x, decimals, out);
  out += BreakAndCodeLine(kCode + 10, out);  // "\r\n20\r\n" in one copy
  out = AppendDecimals(y, decimals, out);
  out += BreakAndCodeLine(kCode + 20, out);
  out = AppendDecimals(z, decimals, out);
  out[0] = '\r';
  out[1] = '\n';
  return out + 2;
}

// The groups of one record, built in place in the drawing's buffer, behind its complete text,
// and passed on by End at once: on a disk file or a sink the full blocks go straight from
// there and the rest moves to the front, with one check for the whole record. On a character
// device each group is passed on and checked as it is written. A record longer than the room
// (a long string) is passed on in parts; the bytes are the same. A call that may not write
// (no drawing open, a failed drawing, a call refused by the invariants) builds its record in
// a room of its own and End drops it.
//
//   Record record(file);
//   record.Entity("LINE", Layer);
//   record.Point(10, X1, Y1, Z1);
//   return record.End();
class Record {
 public:
  VORMALIN_IN_PROCEDURE explicit Record(OutputFile& file) : file_(file) {
    Buffer& buffer = file.buffer;
    uint64_t free = 0;
    if (buffer.holder.compare_exchange_strong(free, platform::CallerTag(),
                                              std::memory_order_acquire,
                                              std::memory_order_relaxed)) [[likely]] {
      const uint32_t generation = generation_ = Begin(file);
      if ((generation & 1) != 0 && file.error.load(std::memory_order_relaxed) == 0) [[likely]] {
        decimals_ = file.decimals.load(std::memory_order_relaxed);
        device_ = file.target.device.load(std::memory_order_relaxed);
        const uint32_t complete =
            buffer.complete.load(std::memory_order_relaxed) & Buffer::kLength;
        text_ = end_ = buffer.bytes + complete;
        limit_ = buffer.bytes + buffer.capacity;
        way_ = Way::kInPlace;
        return;
      }
      way_ = Way::kHeldOnly;
    } else {
      Wait();
    }
    decimals_ = file.decimals.load(std::memory_order_relaxed);
    device_ = file.target.device.load(std::memory_order_relaxed);
  }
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
    end_ = out + N + 1;
    GroupDone();
  }

  // A caller's string byte for byte up to its NUL, except that a control character is written
  // in caret notation ("\t" -> "^I"), so that no string can end its line early; null writes an
  // empty value line.
  VORMALIN_IN_PROCEDURE void String(int code, const char* value) {
    AppendString(code, value);
    GroupDone();
  }

  // Value rendered from a real: with the drawing's decimals (FormatDecimals), FormatWhole or
  // FormatScientific; or from an integer, FormatInteger.
  VORMALIN_IN_PROCEDURE void Fixed(int code, double value) {
    char* out = Reserve(kRenderedGroupSize);
    end_ = AppendRealGroup(code, value, decimals_, out);
    GroupDone();
  }
  VORMALIN_IN_PROCEDURE void Fixed(int code, Extended value) {
    const int decimals = decimals_;
    Rendered(code,
             [value, decimals](char* out) { return FormatDecimals(value, decimals, out); });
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
  // first point of a record, 11/21/31 for the second and so on. On a disk file or a sink the
  // three groups of the first points, 10 to 13, are laid out at once, after one check of the
  // room (AppendPoint). A device, or any other point, gets each group on its own.
  VORMALIN_IN_PROCEDURE void Point(int code, double x, double y, double z) {
    if (device_ || code < 10 || code > 13) [[unlikely]] {
      Fixed(code, x);
      Fixed(code + 10, y);
      Fixed(code + 20, z);
      return;
    }
    char* out = Reserve(3 * kRenderedGroupSize);
    switch (code) {  // a constant in every writer: one call
      case 10: out = AppendPoint<10>(x, y, z, decimals_, out); break;
      case 11: out = AppendPoint<11>(x, y, z, decimals_, out); break;
      case 12: out = AppendPoint<12>(x, y, z, decimals_, out); break;
      default: out = AppendPoint<13>(x, y, z, decimals_, out); break;
    }
    end_ = out;
  }

  // Group 0 with the entity's type name, then group 8 with the layer: the start of every
  // entity record but SEQEND. On a disk file or a sink the lines up to the layer are one
  // constant, "0\r\nLINE\r\n8\r\n", and a layer of plain characters is copied inline.
  template <size_t N>
  VORMALIN_IN_PROCEDURE void Entity(const char (&type)[N], const char* layer) {
    if (device_) [[unlikely]] {
      Literal(0, type);
      String(8, layer);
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
      const size_t room = static_cast<size_t>(limit_ - 4 - out);
      size_t n = 0;
      for (; n < room && static_cast<unsigned char>(layer[n]) >= ' '; ++n) out[n] = layer[n];
      out += n;
      if (layer[n] != 0) {
        end_ = out;
        AppendStringRest(layer + n);
        return;
      }
    }
    out[0] = '\r';
    out[1] = '\n';
    end_ = out + 2;
  }

  // Passes the record on and checks: once at the end of a record, and on a character device
  // after every group as well. Returns 0 or the drawing's first failure; gives the buffer
  // back.
  VORMALIN_CHECKS int End();
  // End for DXFCLOSE: the record ends the drawing; its target is closed and the buffer given
  // back. Returns the first failure, unchecked: its caller checks.
  int EndDrawing();

  // The generation of the drawing that the record's call began in.
  uint32_t Generation() const { return generation_; }

 private:
  static constexpr int kSize = static_cast<int>(kRecordRoom);
  static constexpr int kRenderedGroupSize = kCodeLineSize + kRealTextSize + 2;

  // Where the record's text goes.
  enum class Way : uint8_t {
    kInPlace,   // into the held buffer
    kHeldOnly,  // nowhere, holding the buffer: no drawing open, or the drawing failed
    kDirect,    // straight to the target: a signal handler's call after it closed or opened
                // the drawing of the call it interrupted (invariant 7)
    kRefused,   // nowhere: a call refused by the invariants, 33 (invariant 5)
    kNowhere,   // nowhere, not holding the buffer: the drawing of a handler's call is closed
  };

  uint32_t Length() const { return static_cast<uint32_t>(end_ - text_); }

  // Where a group of at most `size` bytes goes; what the record holds is passed on first
  // when the rest would not take it.
  VORMALIN_IN_PROCEDURE char* Reserve(int size) {
    if (limit_ - end_ < size) PassPart();
    return end_;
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
    end_ = out + 2;
    GroupDone();
  }

  VORMALIN_IN_PROCEDURE void GroupDone() {
    if (device_) PassGroup();
  }

  void AppendString(int code, const char* value);
  // The value of a string group from `value` on, then its line break, after what the record
  // holds.
  void AppendStringRest(const char* value);
  // The record so far passed on, the room emptied.
  void PassPart();
  // On a device: the groups so far passed on at once, and checked.
  VORMALIN_CHECKS void PassGroup();
  // The record's begin when the buffer was not free: waits for it, or takes the way that the
  // invariants give a call that cannot wait.
  void Wait();
  // The record's end on every way but kInPlace: 0 or the failure to check.
  int Settle();

  OutputFile& file_;
  uint32_t generation_ = 0;
  int decimals_ = kDefaultDecimals;
  bool device_ = false;
  Way way_ = Way::kRefused;
  // The record's text from text_ to end_, room for it up to limit_ (at least kSize from text_).
  char* text_ = spare_;
  char* end_ = spare_;
  char* limit_ = spare_ + kSize;
  char spare_[kSize];
};

}  // namespace vormalin

// A drawing of the caller's own is an OutputFile of its own.
struct DXFDRAWING : vormalin::OutputFile {};

namespace vormalin {

// One body per writer, two faces: the procedure of the 24 on the global drawing, and its _R
// twin on the caller's drawing, with the same parameters after the handle. The body follows
// the macro as the body of `name`_Body, which returns what Record::End returns.
//
//   VORMALIN_WRITER(DXFADDPOINT, (double X, double Y, double Z, const char* Layer),
//                   (X, Y, Z, Layer)) { Record record(file); ... return record.End(); }
//
// The writers' sources are compiled twice, once for each face (VORMALIN_TWINS for the _R
// twins; library/CMakeLists.txt), so that the 24 procedures come first in the library's code
// and stay within the 64 KiB of its first code section, the one their reports name.
#define VORMALIN_UNWRAP(...) __VA_ARGS__
#define VORMALIN_AFTER_FIRST(...) __VA_OPT__(, ) __VA_ARGS__
#ifdef VORMALIN_TWINS
#define VORMALIN_FACE(name, parameters, arguments)                                           \
  extern "C" VORMALIN_API int32_t VORMALIN_CALL name##_R(                                    \
      DXFDRAWING* Drawing VORMALIN_AFTER_FIRST parameters) {                                 \
    if (Drawing == nullptr) return ::vormalin::kFileNotOpenForOutput;                       \
    return name##_Body(*Drawing VORMALIN_AFTER_FIRST arguments);                             \
  }
#else
#define VORMALIN_FACE(name, parameters, arguments)                                           \
  extern "C" VORMALIN_API void VORMALIN_CALL name parameters {                               \
    name##_Body(::vormalin::GlobalDrawing() VORMALIN_AFTER_FIRST arguments);                 \
  }
#endif
#define VORMALIN_WRITER(name, parameters, arguments)                                         \
  VORMALIN_IN_PROCEDURE int name##_Body(                                                     \
      ::vormalin::OutputFile& file VORMALIN_AFTER_FIRST parameters);                         \
  VORMALIN_FACE(name, parameters, arguments)                                                 \
  VORMALIN_IN_PROCEDURE int name##_Body(                                                     \
      [[maybe_unused]] ::vormalin::OutputFile& file VORMALIN_AFTER_FIRST parameters)

}  // namespace vormalin
