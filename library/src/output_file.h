// OutputFile, a drawing being written, and the framing of every DXF group as two lines: the
// group code, then the value, each ended by CR LF. A writer builds the groups of a record in a
// Record and ends it, which passes them to the drawing together and checks the outcome.
//
// Two faces share every writer's one body (writers.h; faces.cpp, made from the header). The
// 24 procedures write the one drawing of the process (GlobalDrawing): a failed check ends the
// calling process with the runtime error report, naming as the error address the place of the
// check in the body. The _R twins write a drawing of the caller's own (DXFDRAWING): a failed
// check is returned, and the drawing writes nothing more.
#pragma once

#include <atomic>
#include <bit>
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
//   that writes them (VORMALIN_IN_BODY), as they are for speed as well; where a device takes
//   a way of its own (an entity's head, the points), that way is a call that checks, which
//   passes its own return address, a place in the body, to each group's check;
// - no such call is made a tail call, a jump that would leave the caller's return address
//   instead: the sources of the bodies are built with -fno-optimize-sibling-calls
//   (library/CMakeLists.txt).
#define VORMALIN_CHECKS [[gnu::noinline]]
#define VORMALIN_IN_BODY [[gnu::always_inline]] inline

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
// The pen's colour when none is set, and the room for its line type name with the NUL.
inline constexpr int kNoPenColor = -1;
inline constexpr int kPenNameSize = 256;

// Calls on one drawing must come one at a time. What holds when a caller breaks that rule
// (threads, a signal handler, fork, a sink that calls in) is a numbered list at the top of
// buffer.cpp; the code cites the numbers.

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
  // The last call refused without failing the drawing (an arithmetic fault, an argument out of
  // range), for the report while there is no failure.
  std::atomic<int> refused = 0;
  std::atomic<const void*> refused_place = nullptr;
  Buffer buffer;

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

// A drawing's first failure, 0 while it has none.
inline int Error(const OutputFile& file) { return file.error.load(std::memory_order_relaxed); }
// Whether a drawing of `generation` is open: an odd count.
inline bool IsOpen(uint32_t generation) { return (generation & 1) != 0; }

// The one drawing of the process, behind the 24 procedures.
extern OutputFile global_drawing;
inline OutputFile& GlobalDrawing() { return global_drawing; }

// Records the first failure of a drawing, with the system's code of it; a later one changes
// nothing.
void Fail(OutputFile& file, int error, int system_code = 0);

// Passes `size` bytes to the caller's sink, as the sink takes them: 0, or the sink's refusal.
// A C++ exception out of the sink is its refusal, -1 (library/src/sink_call.cpp).
int32_t CallSink(DXFSINK sink, void* context, const char* data, int32_t size);

// buffer.cpp: the changes of a drawing's target, each made with the buffer held.
// Makes the drawing open on the file `handle` (standard output when `standard_output`), or on
// its sink: 0, or 33 where a signal handler's open cannot tell the complete text.
int OpenTarget(OutputFile& file, platform::FileHandle handle, bool standard_output);
// Before DXFOPEN opens the next file: the open drawing passed on and its file closed, without
// its closing groups. Returns the failure of that.
int Replace(OutputFile& file);
// A drawing of the caller's own: its block size, before anything was written to it (0, 106,
// 8 or 33); what it holds passed on at once (0 or its failure).
int SetBlockSize(OutputFile& file, int32_t size);
int Flush(OutputFile& file);

// The outcome of a check at `place`, the return address of the checking call, for a call that
// began in `generation`: 0, or the first failure (105 when no drawing was open), which ends
// the process for the global drawing and is kept with its place for a drawing of the
// caller's own.
int Outcome(OutputFile& file, uint32_t generation, const void* place);

// The refusal of an argument outside what a procedure takes: 201 (range check error), with
// nothing written and the drawing as it was; for the global drawing, the end of the process
// with the report, at the place of the call of Refuse.
VORMALIN_CHECKS int Refuse(OutputFile& file);

// Keeps `number` as the drawing's last refused call, which wrote nothing and leaves the drawing
// as it was, with the place of its check (null for arithmetic); returns `number`.
int Refused(OutputFile& file, int number, const void* place);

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
// same way, under 1N, 2N and 3N for `point` N from 0 to 3 (the codes 10 to 13), and a
// Record's LayOutTwoPoints the points 10 and 11.
// They make no check, and stay out of line: one body for every real of every writer keeps the
// library's code small, within the 64 KiB of its first code section, which the error reports
// name (failure.h).
char* AppendRealGroup(int code, double value, int decimals, char* out);
[[gnu::noinline]] char* AppendPoint(int point, double x, double y, double z, int decimals,
                                    char* out);

// Whether a string may be read eight bytes at a time: an aligned read stays within one page
// and cannot fault past the NUL (and Valgrind's Memcheck takes it as partly valid), but the
// sanitizers see the bytes beyond the string read; under them, a byte at a time.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kWordReads = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(memory_sanitizer)
inline constexpr bool kWordReads = false;
#else
inline constexpr bool kWordReads = std::endian::native == std::endian::little;
#endif
#else
inline constexpr bool kWordReads = std::endian::native == std::endian::little;
#endif


// The groups of one record, built in place in the drawing's buffer, behind its complete text,
// and passed on by End at once: on a disk file or a sink the full blocks go straight from
// there and the rest moves to the front, with one check for the whole record. On a character
// device each group is passed on and checked as it is written. A record longer than the room
// (a long string) is passed on in parts; the bytes are the same. A call that may not write
// (no drawing open, a failed drawing, a call refused by the invariants) builds its record in
// a room of its own and End drops it.
//
//   Record record(file);
//   record.Entity("POINT", Layer);
//   record.Point(10, X, Y, Z);
//   return record.End();
class Record {
 public:
  // Takes the drawing's buffer (or the way the invariants give a call that cannot take it):
  // one call, out of line, so that every body stays small.
  VORMALIN_IN_BODY explicit Record(OutputFile& file) : file_(file) { Start(); }
  // The same for an entity record whose first groups after its type name (group 0) and its
  // layer (group 8, then the pen's groups) are the points 10 and 11 (LINE). On a disk file or
  // a sink the lines up to the layer are one constant of 16 bytes, "0\r\nLINE\r\n8\r\n"
  // and its padding, written with the layer, the pen's groups and the points by the call that
  // takes the buffer; a device gets each group on its own, checked.
  template <size_t N>
  VORMALIN_IN_BODY Record(OutputFile& file, const char (&type)[N], const char* layer, double x1,
                          double y1, double z1, double x2, double y2, double z2)
      : file_(file) {
    constexpr int kHead = static_cast<int>(N) + 7;
    static_assert(kHead <= 16, "the lines up to the layer fit the constant");
    // On a device the values come back from the record: the body keeps none across the call.
    if (StartEntityWithTwoPoints(HeadWord(type, 0), HeadWord(type, 8), kHead, layer, x1, y1, z1,
                                 x2, y2, z2)) [[unlikely]] {
      HeadByGroups(type, N - 1, layer);
      PointsByGroups(10, 2, kept_);
    }
  }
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
    end_ = out + N + 1;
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
    end_ = AppendRealGroup(code, value, decimals_, out);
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
      const double values[3] = {x, y, z};
      PointsByGroups(code, 1, values);
      return;
    }
    char* out = Reserve(3 * kRenderedGroupSize);
    end_ = AppendPoint(code - 10, x, y, z, decimals_, out);
  }


  // Group 0 with the entity's type name, then group 8 with the layer: the start of every
  // entity record but SEQEND. On a disk file or a sink the lines up to the layer are one
  // constant, "0\r\nLINE\r\n8\r\n", and the layer follows by Layer.
  template <size_t N>
  VORMALIN_IN_BODY void Entity(const char (&type)[N], const char* layer) {
    if (device_) [[unlikely]] {
      HeadByGroups(type, N - 1, layer);
      return;
    }
    static_assert(N + 7 < kSize / 2, "a type name fits the record");
    char* out = Reserve(static_cast<int>(N) + 7 + 2);
    std::memcpy(out, "0\r\n", 3);
    std::memcpy(out + 3, type, N - 1);
    std::memcpy(out + 3 + N - 1, "\r\n8\r\n", 5);
    Layer(out + N + 7, layer);
  }

  // Passes the record on and checks: once at the end of a record, and on a character device
  // after every group as well. Returns 0 or the drawing's first failure; gives the buffer
  // back.
  VORMALIN_CHECKS int End();
  // End for DXFCLOSE: the record ends the drawing; its target is closed and the buffer given
  // back. Returns the first failure, unchecked: its caller checks.
  int EndDrawing();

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

  // Eight bytes from `at` on of an entity's lines up to its layer, "0\r\n", the type name,
  // "\r\n8\r\n", then zeros, as they lie in memory (a constant once the name is known).
  template <size_t N>
  VORMALIN_IN_BODY static uint64_t HeadWord(const char (&type)[N], int at) {
    uint64_t word = 0;
#pragma GCC unroll 8
    for (int i = 0; i < 8; ++i) {
      const int j = at + i;
      const int k = j - static_cast<int>(N) - 2;
      const char c = j < 3 ? "0\r\n"[j] : k < 0 ? type[j - 3] : k < 5 ? "\r\n8\r\n"[k] : '\0';
      word |= uint64_t{static_cast<unsigned char>(c)} << (std::endian::native == std::endian::little ? 8 * i : 56 - 8 * i);
    }
    return word;
  }

  // Where a group of at most `size` bytes goes; what the record holds is passed on first
  // when the rest would not take it.
  VORMALIN_IN_BODY char* Reserve(int size) {
    if (limit_ - end_ < size) PassPart();
    return end_;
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
    end_ = out + 2;
    GroupDone();
  }

  VORMALIN_IN_BODY void GroupDone() {
    if (device_) PassGroup();
  }

  // The pen's groups after the layer, line type (6) before colour (62), the order in which
  // the format lists an entity's common groups; its callers write them while the pen is set.
  // A character device gets the two as one run, checked once (HeadByGroups).
  void AppendPen();
  // Not on a device: the value of the layer's group from `out` on, its line break, then the
  // pen's groups. Plain characters are copied eight at a time where they may be read so.
  // Returns false, for StartEntity to pass on.
  bool Layer(char* out, const char* layer);
  // Layer's usual case, a layer whose NUL lies within the aligned word that holds its start:
  // that word read once and written whole (the record's room takes it), and nothing else
  // read; true, the pen's groups still to come. False, with nothing written, for LayerInWords.
  // `roomy`: the caller knows that the room from `out` on takes the word and the line break.
  VORMALIN_IN_BODY bool LayerAtOnce(char* out, const char* layer, bool roomy = false) {
    if constexpr (kWordReads) {
      constexpr uint64_t kSpaces = 0x2020202020202020;
      constexpr uint64_t kHighBits = 0x8080808080808080;
      if (layer != nullptr && (roomy || limit_ - out >= 8 + 4)) [[likely]] {
        const auto address = reinterpret_cast<uintptr_t>(layer);
        const auto skip = static_cast<unsigned>(address & 7);
        uint64_t word;
        std::memcpy(&word, reinterpret_cast<const char*>(address - skip), 8);
        word >>= 8 * skip;
        // The first byte below a space is exact (a borrow reaches only the bytes above it).
        const uint64_t stops = (word - kSpaces) & ~word & kHighBits;
        const auto plain = static_cast<unsigned>(std::countr_zero(stops)) >> 3;  // 8: none
        if (plain < 8 - skip && layer[plain] == '\0') [[likely]] {
          std::memcpy(out, &word, 8);
          out += plain;
          out[0] = '\r';
          out[1] = '\n';
          end_ = out + 2;
          return true;
        }
      }
    }
    return false;
  }
  // Layer's general way: any layer, eight characters at a time where they may be read so.
  [[gnu::noinline]] bool LayerInWords(char* out, const char* layer);

  void AppendString(int code, const char* value);
  // The value of a string group from `value` on, then its line break, after what the record
  // holds.
  void AppendStringRest(const char* value);
  // The record so far passed on, the room emptied.
  void PassPart();
  // On a device: the groups so far passed on at once, and checked.
  VORMALIN_CHECKS void PassGroup();
  // PassGroup's work, checked at `place`.
  void PassGroupAt(const void* place);
  // The ways of a device (and of Point's other codes) out of the bodies, each a call that
  // checks (VORMALIN_CHECKS), so that its return address is the place in the body: group 0
  // with the type name of `length` characters, group 8 with the layer and the pen's groups;
  // and `count` points from `code` on, their X, Y and Z in `values`, group by group. On a
  // device each group (the pen's two as one) is passed on and checked at that place.
  VORMALIN_CHECKS void HeadByGroups(const char* type, size_t length, const char* layer);
  VORMALIN_CHECKS void PointsByGroups(int code, int count, const double* values);
  // The record's begin: takes the buffer, waiting while another thread holds it, or takes the
  // way that the invariants give a call that cannot wait.
  void Start();
  bool StartAtOnce();
  // The way of a record that holds the buffer, begun in `generation`: into the buffer behind
  // its complete text, or nowhere (the room of its own) when no drawing is open or it failed.
  void Begun(uint32_t generation);
  // Start, then on a disk file or a sink the lines up to the layer (`length` bytes of the
  // 16 in `first` and `second`, as they lie in memory), the layer, the pen's groups and the
  // points 10 and 11: false. On a device nothing more, the values kept in kept_: true. Every
  // call it makes is the last, a jump that passes the values on in their registers.
  bool StartEntityWithTwoPoints(uint64_t first, uint64_t second, int length, const char* layer,
                                double x1, double y1, double z1, double x2, double y2,
                                double z2);
  // The same but for the usual case: once started (taken at once: a device, a layer beyond
  // its first word, a pen), or not yet.
  [[gnu::noinline]] bool StartEntityWithTwoPointsInGeneral(bool started, uint64_t first,
                                                           uint64_t second, int length,
                                                           const char* layer, double x1,
                                                           double y1, double z1, double x2,
                                                           double y2, double z2);
  // The six groups of the points 10 and 11 at end_, with room for them, in one call that
  // keeps the six values in its registers: false.
  VORMALIN_IN_BODY bool LayOutTwoPoints(double x1, double y1, double z1, double x2, double y2,
                                        double z2) {
    if (decimals_ != kDefaultDecimals) [[unlikely]] {
      return LayOutTwoPointsInDecimals(x1, y1, z1, x2, y2, z2);
    }
    return LayOutTwoPointsAtDefault(x1, y1, z1, x2, y2, z2);
  }
  // The same at the default's decimals and at any other number.
  [[gnu::noinline]] bool LayOutTwoPointsAtDefault(double x1, double y1, double z1, double x2,
                                                  double y2, double z2);
  [[gnu::noinline]] bool LayOutTwoPointsInDecimals(double x1, double y1, double z1, double x2,
                                                   double y2, double z2);
  // The record's end on every way but kInPlace: 0 or the failure to check.
  int Settle();
  // The rest of End, for a check at `place`: a block full (`complete` the complete text, no
  // flag set), the buffer given back to calls that wait for it, and every other case.
  int PassFullBlocks(uint32_t complete, const void* place);
  int WakeWaiters(const void* place);
  int EndInGeneral(const void* place);

  OutputFile& file_;
  // All set by Start.
  uint32_t generation_;
  int decimals_;
  bool device_;
  Way way_;
  // The record's text from text_ to end_, room for it up to limit_ (at least kSize from text_).
  char* text_;
  char* end_;
  char* limit_;
  double kept_[6];  // the values of StartEntityWithTwoPoints on a device
  char spare_[kSize];
};

}  // namespace vormalin

// A drawing of the caller's own is an OutputFile of its own.
struct DXFDRAWING : vormalin::OutputFile {};
