// OutputFile: a drawing's target and its buffer, the records built in place, and the
// procedures that begin and end a drawing, on both faces.
//
// Calls on one drawing come one at a time. A caller that breaks the rule (two threads, a
// signal handler that calls in while its thread is inside a call, fork, a sink that calls
// back) gets what these invariants say, and nothing worse. The code cites them by number.
//
//  1. Memory. Only the holder of a drawing's buffer (the thread whose call took it) changes the
//     buffer; a signal handler on the holder's thread reads it, changes only `orphan`, and
//     writes the target by 6 alone. Every index stays within block + kRecordRoom.
//  2. Threads. A call holds the buffer for its whole record, built in place, and gives it back
//     at the end: records of threads are whole and in each thread's order, and text complete
//     before a call began stays ahead of it. A call that finds the buffer held by another
//     thread sleeps until it is given back (a futex, WaitOnAddress): no spin, no timed wait.
//  3. Fork. A holder whose tag names an earlier fork is a thread of the parent, which the child
//     does not have: the child's call takes the buffer over and empties it (its text is the
//     parent's to pass on), so a child never waits for it. The report does the same.
//  4. Nothing after EOF, nothing in another file. Bytes go to the target only while the
//     generation they were written in is the drawing's. The holder commits its record, then
//     checks the generation, and drops its text on a change; it checks again before passing
//     bytes on, with kPassing set, so that a handler that closes the drawing either comes
//     before that check (and the holder drops its text) or finds kPassing (6).
//  5. Refusal, 33. A call on a drawing that its own thread's call holds (a sink's, a signal
//     handler's) is refused with 33 and changes nothing, unless 6 or 7 let it through; on the
//     global drawing the refusal ends the process with its report, as any failure does. So a
//     handler's record never overtakes complete text, and no call waits for its own thread.
//  6. A signal handler's DXFCLOSE or DXFOPEN on the holder's thread (the global drawing) passes
//     on the complete text, then (DXFCLOSE) the end of the drawing, and closes the target; the
//     interrupted call's text is dropped (4). If the holder was passing a block on, a disk
//     file's position tells how much of it the file took, the rest follows, and the descriptor
//     is pointed at nothing, so that the holder's write still to come lands nowhere; the
//     holder closes it (`orphan`). On a pipe or a device nothing tells: refused (5). So is a
//     close while the holder's record has passed a part on already (`kInParts`).
//  7. After 6 the buffer is still the interrupted call's, which empties it when it resumes: a
//     handler's later calls go straight to the new target (Way::kDirect), unbuffered.
//  8. Opening and closing change the target with the thread's signals held: a handler never
//     finds half a target.
//  9. One report per process (platform::ShowErrorAndExit); a report in progress always ends
//     the process, a handler's failure on the reporting thread included.
// 10. A handle drawing (the _R procedures) gets 1, 2, 3 and 5: a sink's call on its own drawing
//     is refused with 33, DXFCLOSE_R included. 6 and 7 concern the global drawing alone.
#include "output_file.h"

#include <atomic>
#include <cstring>
#include <new>

#include "failure.h"
#include "format.h"
#include "platform.h"
#include "vormalin.h"
#include "writers.h"

namespace vormalin {
namespace {

constexpr auto kRelaxed = std::memory_order_relaxed;
constexpr uint32_t kPassing = Buffer::kPassing;
constexpr uint32_t kInParts = Buffer::kInParts;
constexpr uint32_t kLength = Buffer::kLength;
constexpr char kEnd[] = "0\r\nENDSEC\r\n0\r\nEOF\r\n";

int Error(const OutputFile& file) { return file.error.load(kRelaxed); }
bool IsOpen(uint32_t generation) { return (generation & 1) != 0; }
void Fence() { std::atomic_signal_fence(std::memory_order_seq_cst); }

// ---------------------------------------------------------------------------------------
// The target.
// ---------------------------------------------------------------------------------------

// Passes `size` bytes to the sink, or to `handle`; returns how many it took. A disk file that
// takes fewer bytes than offered is full; a device may take fewer.
uint32_t WriteToTarget(OutputFile& file, platform::FileHandle handle, const char* data,
                       uint32_t size) {
  if (size == 0 || Error(file) != 0) return 0;
  if (file.target.sink != nullptr) {
    const int32_t result = CallSink(file.target.sink, file.target.context, data,
                                    static_cast<int32_t>(size));
    if (result != 0) {
      Fail(file, kWriteFault, result);
      return 0;
    }
    return size;
  }
  if (handle == platform::kNoFile) [[unlikely]] return 0;
  uint32_t written = 0;
  const int code = platform::Write(handle, data, size, &written);
  if (code != 0) {
    Fail(file, platform::ErrorNumber(code), code);
  } else if (written < size && !file.target.device.load(kRelaxed)) {
    Fail(file, kDiskWriteError, platform::kDiskFullCode);
  }
  return written;
}

// Closes the target (standard output stays open); a refusal is the drawing's failure.
void CloseTarget(OutputFile& file) {
  const platform::FileHandle handle = file.target.handle.load(kRelaxed);
  file.target.handle.store(platform::kNoFile, kRelaxed);
  if (handle == platform::kNoFile || file.target.standard_output) return;
  if (const int code = platform::Close(handle); code != 0) {
    Fail(file, platform::ErrorNumber(code), code);
  }
}

void SetTarget(OutputFile& file, platform::FileHandle handle, bool standard_output) {
  file.target.handle.store(handle, kRelaxed);
  file.target.standard_output = standard_output;
  file.target.device.store(file.target.sink == nullptr && platform::IsCharacterDevice(handle),
                           kRelaxed);
  int64_t start = -1;
  if (file.target.sink == nullptr && !platform::Position(handle, &start)) start = -1;
  file.target.start.store(start, kRelaxed);
  file.buffer.accepted.store(0, kRelaxed);
}

// ---------------------------------------------------------------------------------------
// The buffer and its ownership (2, 3).
// ---------------------------------------------------------------------------------------

// Holder only: the buffer emptied.
void Empty(Buffer& buffer) { buffer.complete.store(0, kRelaxed); }

// Holder only, once a call took the buffer: the drawing's generation, and the buffer emptied
// of text of an earlier one (invariant 4).
uint32_t Begin(OutputFile& file) {
  const uint32_t generation = file.generation.load(kRelaxed);
  if (file.buffer.taken_in.load(kRelaxed) != generation) [[unlikely]] {
    file.buffer.complete.store(0, kRelaxed);
    file.buffer.taken_in.store(generation, kRelaxed);
  }
  Fence();
  return generation;
}

// Holder only: passes on the complete text, its full blocks (all of it when `all`), and moves
// the rest to the front. Text of a drawing closed or replaced meanwhile is dropped (4).
void Pass(OutputFile& file, bool all) {
  Buffer& buffer = file.buffer;
  const uint32_t word = buffer.complete.load(kRelaxed);
  const uint32_t complete = word & kLength;
  if (complete < buffer.block && !all) return;  // the usual case: no block full
  const uint32_t upto = all ? complete : complete - complete % buffer.block;
  if (upto == 0) return;
  buffer.flight.store(upto, kRelaxed);
  buffer.flight_base.store(buffer.accepted.load(kRelaxed), kRelaxed);
  Fence();
  buffer.complete.store(word | kPassing, kRelaxed);
  Fence();
  if (file.generation.load(kRelaxed) != buffer.taken_in.load(kRelaxed)) [[unlikely]] {
    Empty(buffer);
    return;
  }
  // Block by block, each in a request of its own: the blocks a sink and a device get. A
  // handler's close meanwhile points this handle at nothing (6); it is not reused until the
  // holder closes it.
  const platform::FileHandle handle = file.target.handle.load(kRelaxed);
  for (uint32_t at = 0; at < upto && Error(file) == 0; at += buffer.block) {
    const uint32_t size = upto - at < buffer.block ? upto - at : buffer.block;
    const uint32_t taken = WriteToTarget(file, handle, buffer.bytes + at, size);
    buffer.accepted.store(buffer.accepted.load(kRelaxed) + taken, kRelaxed);
  }
  // The rest is shorter than the block passed on: no overlap.
  const uint32_t rest = complete - upto;
  std::memcpy(buffer.bytes, buffer.bytes + upto, rest);
  Fence();
  buffer.complete.store(rest | (word & (Buffer::kEnded | kInParts)), kRelaxed);
}

// Commits `length` bytes built in place as complete text. Should a handler have closed or
// replaced the drawing, Pass drops it, or the next Begin.
void Commit(OutputFile& file, uint32_t length, uint32_t flags) {
  Buffer& buffer = file.buffer;
  buffer.complete.store((buffer.complete.load(kRelaxed) + length) | flags, kRelaxed);
  Fence();
}

// Takes the free buffer for the calling thread: true, or false when another holds it.
bool TryTake(Buffer& buffer, uint64_t self) {
  uint64_t free = 0;
  return buffer.holder.compare_exchange_strong(free, self, std::memory_order_acquire, kRelaxed);
}

// Gives the buffer back, and wakes the calls waiting for it. A descriptor that a handler
// pointed at nothing is closed first (6).
void GiveBack(Buffer& buffer) {
  if (const platform::FileHandle orphan = buffer.orphan.load(kRelaxed);
      orphan != platform::kNoFile) [[unlikely]] {
    buffer.orphan.store(platform::kNoFile, kRelaxed);
    platform::Close(orphan);
  }
  buffer.complete.store(buffer.complete.load(kRelaxed) & kLength, kRelaxed);
  Fence();
  buffer.holder.store(0, std::memory_order_seq_cst);
  if (buffer.waiters.load(std::memory_order_seq_cst) != 0) [[unlikely]] {
    buffer.wakes.fetch_add(1, std::memory_order_seq_cst);
    platform::WakeAll(buffer.wakes);
  }
}

// What a call finds when the buffer is not free.
enum class Found { kTaken, kOwnThread };

// Takes the buffer, sleeping while another thread's call holds it (2), taking it over from a
// thread of the parent (3); kOwnThread when the holder is the calling thread itself (5).
Found Take(Buffer& buffer) {
  const uint64_t self = platform::CallerTag();
  for (;;) {
    uint64_t holder = buffer.holder.load(std::memory_order_acquire);
    if (holder == 0) {
      if (TryTake(buffer, self)) return Found::kTaken;
      continue;
    }
    if (platform::ThreadOf(holder) == platform::ThreadOf(self)) return Found::kOwnThread;
    if (platform::ForkOf(holder) != platform::ForkOf(self)) {
      if (buffer.holder.compare_exchange_strong(holder, self, std::memory_order_acquire)) {
        Empty(buffer);
        buffer.taken_in.store(0, kRelaxed);
        buffer.orphan.store(platform::kNoFile, kRelaxed);
        return Found::kTaken;
      }
      continue;
    }
    const uint32_t wakes = buffer.wakes.load(std::memory_order_seq_cst);
    buffer.waiters.fetch_add(1, std::memory_order_seq_cst);
    if (buffer.holder.load(std::memory_order_seq_cst) == holder) {
      platform::WaitWhile(buffer.wakes, wakes);
    }
    buffer.waiters.fetch_sub(1, std::memory_order_seq_cst);
  }
}

// A handler on the holder's thread calls: whether a handler closed or replaced the drawing
// that the buffer's text belongs to (7). Should the holder be between taking the buffer and
// Begin, `taken_in` is the last call's: a generation other than the drawing's then means that
// no call has buffered text of the drawing yet, which a handler's record cannot overtake.
bool Overtaken(const OutputFile& file) {
  return file.ends_caller &&
         file.buffer.taken_in.load(kRelaxed) != file.generation.load(kRelaxed);
}

// ---------------------------------------------------------------------------------------
// A signal handler's close on the holder's thread (6).
// ---------------------------------------------------------------------------------------

// Passes on the complete text that the interrupted holder left, then `end` (the end of the
// drawing, or nothing for DXFOPEN), and takes the target away: closed, or pointed at nothing
// for the holder to close. False, with nothing done, where the complete text cannot be told.
bool PassOnForHandler(OutputFile& file, const char* end, uint32_t end_length) {
  Buffer& buffer = file.buffer;
  const uint32_t word = buffer.complete.load(kRelaxed);
  if ((word & kInParts) != 0) return false;
  const uint32_t complete = word & kLength;
  const platform::FileHandle handle = file.target.handle.load(kRelaxed);
  uint32_t from = 0;
  if ((word & kPassing) != 0) {
    const int64_t start = file.target.start.load(kRelaxed);
    int64_t position = 0;
    if (start < 0 || !platform::Position(handle, &position)) return false;
    const int64_t took = position - start - buffer.flight_base.load(kRelaxed);
    if (took < 0 || took > buffer.flight.load(kRelaxed)) return false;
    // The rest goes through a duplicate; the holder's descriptor stays occupied, pointed at
    // nothing, until the holder closes it.
    const platform::FileHandle duplicate = platform::Duplicate(handle);
    if (duplicate == platform::kNoFile) return false;
    if (!platform::PointAtNothing(handle)) {
      platform::Close(duplicate);
      return false;
    }
    file.target.handle.store(duplicate, kRelaxed);
    buffer.orphan.store(handle, kRelaxed);
    from = static_cast<uint32_t>(took);
  }
  const platform::FileHandle target = file.target.handle.load(kRelaxed);
  WriteToTarget(file, target, buffer.bytes + from, complete - from);
  if ((word & Buffer::kEnded) == 0) WriteToTarget(file, target, end, end_length);
  CloseTarget(file);
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Public: the state, the records and the checks.
// ---------------------------------------------------------------------------------------

namespace {
char global_bytes[kBufferSize + kGlobalRoom];
}  // namespace
constinit OutputFile global_drawing{
    .target = {},
    .buffer = {.capacity = kBufferSize + kGlobalRoom, .bytes = global_bytes},
    .ends_caller = true};

void Fail(OutputFile& file, int error, int system_code) {
  int none = 0;
  if (file.error.compare_exchange_strong(none, error, kRelaxed)) {
    file.system_code.store(system_code, kRelaxed);
  }
}

int Outcome(OutputFile& file, uint32_t generation, const void* place) {
  int error = Error(file);
  if (error == 0) [[likely]] {
    if (IsOpen(generation)) return 0;
    error = kFileNotOpenForOutput;
  }
  if (file.ends_caller) RuntimeError(error, place);
  const void* none = nullptr;
  file.place.compare_exchange_strong(none, place, kRelaxed);
  return error;
}

char* AppendRealGroup(int code, double value, int decimals, char* out) {
  out += CodeLine(code, out);
  out = AppendDecimals(value, decimals, out);
  out[0] = '\r';
  out[1] = '\n';
  return out + 2;
}

void Record::Start() {
  text_ = end_ = spare_;
  limit_ = spare_ + kSize;
  generation_ = file_.generation.load(kRelaxed);
  if (Take(file_.buffer) == Found::kOwnThread) [[unlikely]] {
    // 5, 7: nothing of the holder's is touched.
    if (!Overtaken(file_)) {
      way_ = Way::kRefused;
    } else {
      way_ = IsOpen(generation_) && Error(file_) == 0 ? Way::kDirect : Way::kNowhere;
    }
  } else {
    generation_ = Begin(file_);
    way_ = Way::kHeldOnly;
    if (IsOpen(generation_) && Error(file_) == 0) [[likely]] {
      Buffer& buffer = file_.buffer;
      text_ = end_ = buffer.bytes + (buffer.complete.load(kRelaxed) & kLength);
      limit_ = buffer.bytes + buffer.capacity;
      way_ = Way::kInPlace;
    }
  }
  decimals_ = file_.decimals.load(kRelaxed);
  device_ = file_.target.device.load(kRelaxed);
}

// The code lines of the three groups of the points 10 to 13, the last two each after the line
// break of the group before: eight bytes each, for one copy, from one row of the point.
constexpr char kPointLines[4][24] = {
    "10\r\n\0\0\0\0" "\r\n20\r\n\0\0" "\r\n30\r\n",
    "11\r\n\0\0\0\0" "\r\n21\r\n\0\0" "\r\n31\r\n",
    "12\r\n\0\0\0\0" "\r\n22\r\n\0\0" "\r\n32\r\n",
    "13\r\n\0\0\0\0" "\r\n23\r\n\0\0" "\r\n33\r\n",
};

char* AppendPoint(int point, double x, double y, double z, int decimals, char* out) {
  const char* const lines = kPointLines[point];
  std::memcpy(out, lines, 8);
  out = AppendDecimals(x, decimals, out + 4);
  std::memcpy(out, lines + 8, 8);
  out = AppendDecimals(y, decimals, out + 6);
  std::memcpy(out, lines + 16, 8);
  out = AppendDecimals(z, decimals, out + 6);
  out[0] = '\r';
  out[1] = '\n';
  return out + 2;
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

// The pen's groups: the line type name as a string group, the colour as an integer. The name
// is read up to its NUL, which the last byte of its room always is.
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

void SetPen(OutputFile& file, int color, const char* line_type) {
  size_t n = 0;
  if (line_type != nullptr) {
    for (; line_type[n] != '\0' && n < kPenNameSize - 1; ++n) file.pen_line_type[n] = line_type[n];
  }
  file.pen_line_type[n] = '\0';
  file.pen_color.store(color, kRelaxed);
  file.pen.store(color != kNoPenColor || n != 0, kRelaxed);
}

VORMALIN_CHECKS int Refuse(OutputFile& file) {
  if (file.ends_caller) RuntimeError(kRangeCheckError, VORMALIN_RETURN_ADDRESS());
  return kRangeCheckError;
}

void Record::PassPart() {
  switch (way_) {
    case Way::kInPlace:
      Commit(file_, Length(), kInParts);
      Pass(file_, false);
      {
        const uint32_t complete = file_.buffer.complete.load(kRelaxed) & kLength;
        text_ = end_ = file_.buffer.bytes + complete;
      }
      break;
    case Way::kDirect:
      WriteToTarget(file_, file_.target.handle.load(kRelaxed), text_, Length());
      break;
    default:
      break;
  }
  end_ = text_;
}

VORMALIN_CHECKS void Record::PassGroup() {
  if (way_ == Way::kInPlace) {
    Commit(file_, Length(), kInParts);
    Pass(file_, true);
    text_ = end_ = file_.buffer.bytes;
  } else {
    PassPart();
  }
  Outcome(file_, generation_, VORMALIN_RETURN_ADDRESS());
}

int Record::Settle() {
  switch (way_) {
    case Way::kHeldOnly:
      GiveBack(file_.buffer);
      return Error(file_) != 0 ? Error(file_) : (IsOpen(generation_) ? 0 : kFileNotOpenForOutput);
    case Way::kDirect:
      PassPart();
      return Error(file_);
    case Way::kRefused:
      return kCallInProgress;
    default:
      return Error(file_) != 0 ? Error(file_) : kFileNotOpenForOutput;
  }
}

VORMALIN_CHECKS int Record::End() {
  if (way_ == Way::kInPlace) [[likely]] {
    Commit(file_, Length(), 0);
    Pass(file_, device_);
    GiveBack(file_.buffer);
    return Outcome(file_, generation_, VORMALIN_RETURN_ADDRESS());
  }
  const int settled = Settle();
  if (settled == 0) return 0;
  if (file_.ends_caller) RuntimeError(settled, VORMALIN_RETURN_ADDRESS());
  if (settled == kCallInProgress) return settled;  // changes nothing (5)
  return Outcome(file_, generation_, VORMALIN_RETURN_ADDRESS());
}

int Record::EndDrawing() {
  OutputFile& file = file_;
  switch (way_) {
    case Way::kInPlace: {
      Commit(file, Length(), Buffer::kEnded);
      Pass(file, true);
      [[fallthrough]];
    }
    case Way::kHeldOnly: {
      const platform::HeldSignals held = platform::HoldSignals();  // 8
      if (IsOpen(generation_) && file.generation.load(kRelaxed) == generation_) {
        file.generation.store(generation_ + 1, std::memory_order_release);
        CloseTarget(file);
      }
      Empty(file.buffer);
      GiveBack(file.buffer);
      platform::RestoreSignals(held);
      return Error(file) != 0 ? Error(file) : IsOpen(generation_) ? 0 : kFileNotOpenForOutput;
    }
    case Way::kRefused: {
      // A handler's close on the holder's thread (6); a sink's is refused (10).
      if (!file.ends_caller) return kCallInProgress;
      const platform::HeldSignals held = platform::HoldSignals();
      const uint32_t generation = file.generation.load(kRelaxed);
      int result = kCallInProgress;
      if (!IsOpen(generation)) {
        result = kFileNotOpenForOutput;
      } else if (PassOnForHandler(file, kEnd, sizeof kEnd - 1)) {
        file.generation.store(generation + 1, std::memory_order_release);
        result = Error(file);
      }
      platform::RestoreSignals(held);
      return result;
    }
    case Way::kDirect: {
      // After a handler's open (7): the end straight to the target.
      const platform::HeldSignals held = platform::HoldSignals();
      PassPart();
      file.generation.store(generation_ + 1, std::memory_order_release);
      CloseTarget(file);
      platform::RestoreSignals(held);
      return Error(file);
    }
    case Way::kNowhere:
      break;
  }
  return Error(file) != 0 ? Error(file) : kFileNotOpenForOutput;
}

// ---------------------------------------------------------------------------------------
// Opening and closing.
// ---------------------------------------------------------------------------------------

namespace {

// Makes the drawing open on a target: the file `handle` (standard output when
// `standard_output`), or the sink. An open drawing is passed on and closed first, without its
// closing groups; a call meanwhile finds a drawing open (the generation counts up by 2).
// Returns 0, or 33 for a handler's open that cannot tell the complete text (6).
int OpenTarget(OutputFile& file, platform::FileHandle handle, bool standard_output) {
  Buffer& buffer = file.buffer;
  if (Take(buffer) == Found::kTaken) {
    uint32_t generation = Begin(file);
    if (IsOpen(generation)) Pass(file, true);
    const platform::HeldSignals held = platform::HoldSignals();  // 8
    generation = file.generation.load(kRelaxed);  // a handler may have closed it (6)
    if (IsOpen(generation)) CloseTarget(file);
    Empty(buffer);
    file.error.store(0, kRelaxed);
    file.system_code.store(0, kRelaxed);
    file.place.store(nullptr, kRelaxed);
    SetPen(file, kNoPenColor, nullptr);  // each drawing starts without a pen
    SetTarget(file, handle, standard_output);
    const uint32_t opened = generation + (IsOpen(generation) ? 2 : 1);
    buffer.taken_in.store(opened, kRelaxed);  // the buffer, empty, is the new drawing's (7)
    file.generation.store(opened, std::memory_order_release);
    GiveBack(buffer);
    platform::RestoreSignals(held);
    return 0;
  }
  // A handler's open on the holder's thread (6, 7).
  const platform::HeldSignals held = platform::HoldSignals();
  const uint32_t generation = file.generation.load(kRelaxed);
  int result = 0;
  if (IsOpen(generation)) {
    if (Overtaken(file)) {
      CloseTarget(file);
    } else if (!PassOnForHandler(file, nullptr, 0)) {
      result = kCallInProgress;
    }
  }
  if (result == 0) {
    file.error.store(0, kRelaxed);
    file.system_code.store(0, kRelaxed);
    SetPen(file, kNoPenColor, nullptr);
    SetTarget(file, handle, standard_output);
    file.generation.store(generation + (IsOpen(generation) ? 2 : 1), std::memory_order_release);
  } else if (!standard_output) {
    platform::Close(handle);
  }
  platform::RestoreSignals(held);
  return result;
}

// DXFOPEN over an open drawing: passes it on and closes its file, without its closing groups,
// before the next file is opened; calls meanwhile find a drawing open (the generation counts
// up by 2) without a target, and write nothing. Returns the failure of the old drawing's end.
int Replace(OutputFile& file) {
  if (!IsOpen(file.generation.load(kRelaxed))) return 0;
  if (Take(file.buffer) == Found::kOwnThread) return 0;  // the open that follows settles it
  const uint32_t generation = Begin(file);
  int result = 0;
  if (IsOpen(generation)) {
    Pass(file, true);
    const platform::HeldSignals held = platform::HoldSignals();  // 8
    if (file.generation.load(kRelaxed) == generation) {
      CloseTarget(file);
      result = Error(file);
      file.generation.store(generation + 2, std::memory_order_release);
    }
    platform::RestoreSignals(held);
  }
  Empty(file.buffer);
  GiveBack(file.buffer);
  return result;
}

// Opens `name` as the drawing's file, or standard output for an empty or null name; a refusal
// is the drawing's failure.
int OpenFile(OutputFile& file, const char* name) {
  const bool standard_output = name == nullptr || name[0] == '\0';
  platform::FileHandle handle = platform::StandardOutput();
  if (!standard_output) {
    if (const int code = platform::OpenDrawingFile(name, &handle); code != 0) {
      Fail(file, platform::ErrorNumber(code), code);
      return platform::ErrorNumber(code);
    }
  }
  return OpenTarget(file, handle, standard_output);
}

// The check of opening and closing, whose error address is the place of the call.
VORMALIN_CHECKS int Check(OutputFile& file, int result) {
  if (result == 0) return 0;
  if (file.ends_caller) RuntimeError(result, VORMALIN_RETURN_ADDRESS());
  if (result == kCallInProgress) return result;
  const void* none = nullptr;
  file.place.compare_exchange_strong(none, VORMALIN_RETURN_ADDRESS(), kRelaxed);
  return result;
}

// A new drawing of the caller's own, on nothing yet, with a buffer of `block` bytes.
DXFDRAWING* NewDrawing() {
  char* const bytes = new (std::nothrow) char[kBufferSize + kRecordRoom];
  if (bytes == nullptr) return nullptr;
  DXFDRAWING* const drawing = new (std::nothrow) DXFDRAWING{};
  if (drawing == nullptr) {
    delete[] bytes;
    return nullptr;
  }
  drawing->buffer.bytes = bytes;
  return drawing;
}

void DeleteDrawing(DXFDRAWING* drawing) {
  delete[] drawing->buffer.bytes;
  delete drawing;
}

// The block size of a drawing of the caller's own, before anything was written to it.
int SetBlockSize(OutputFile& file, int32_t size) {
  if (size < 1 || size > kLargestBlock) return kInvalidNumericFormat;
  if (Take(file.buffer) == Found::kOwnThread) return kCallInProgress;
  Buffer& buffer = file.buffer;
  int result = kInvalidNumericFormat;
  if ((buffer.complete.load(kRelaxed) & kLength) == 0 && buffer.accepted.load(kRelaxed) == 0) {
    const uint32_t capacity = static_cast<uint32_t>(size) + kRecordRoom;
    if (char* const bytes = new (std::nothrow) char[capacity]; bytes == nullptr) {
      result = kNotEnoughMemory;
    } else {
      delete[] buffer.bytes;
      buffer.bytes = bytes;
      buffer.capacity = capacity;
      buffer.block = static_cast<uint32_t>(size);
      result = 0;
    }
  }
  GiveBack(buffer);
  return result;
}

// What a drawing of the caller's own holds, passed on at once.
int Flush(OutputFile& file) {
  if (Take(file.buffer) == Found::kOwnThread) return kCallInProgress;
  const uint32_t generation = Begin(file);
  if (IsOpen(generation) && Error(file) == 0) Pass(file, true);
  GiveBack(file.buffer);
  if (Error(file) != 0) return Error(file);
  return IsOpen(generation) ? 0 : kFileNotOpenForOutput;
}

}  // namespace

// The groups that end a drawing, the end of the ENTITIES section and the end-of-file marker;
// then the buffer is passed on and the file closed. Returns the first failure.
int body::DXFCLOSE(OutputFile& file) {
  Record record(file);
  record.Literal(0, "ENDSEC");
  record.Literal(0, "EOF");
  return Check(file, record.EndDrawing());
}

}  // namespace vormalin

using vormalin::GlobalDrawing;
using vormalin::OutputFile;

// Begins a drawing: creates (or truncates) FileName, or takes standard output for an empty
// name. A drawing still open is passed on and closed first, without its closing groups; a
// call meanwhile finds a drawing open and writes nothing.
extern "C" VORMALIN_API void VORMALIN_CALL DXFOPEN(const char* FileName) {
  OutputFile& file = GlobalDrawing();
  vormalin::Check(file, vormalin::Replace(file));
  vormalin::Check(file, vormalin::OpenFile(file, FileName));
}

// Ends the drawing: the end of the ENTITIES section and the end-of-file marker; then passes
// on the buffer and closes the file.
extern "C" VORMALIN_API void VORMALIN_CALL DXFCLOSE(void) {
  vormalin::body::DXFCLOSE(GlobalDrawing());
}

// The unload notification writes nothing: a drawing not ended by DXFCLOSE stays unfinished.
extern "C" VORMALIN_API int16_t VORMALIN_CALL WEP(int16_t Reason) {
  (void)Reason;
  return 1;
}

// A drawing of the caller's own on FileName, by the rules of DXFOPEN. The handle comes back
// even when the open failed, so that its system code and report can be asked for.
extern "C" VORMALIN_API int32_t VORMALIN_CALL DXFOPEN_R(const char* FileName,
                                                        DXFDRAWING** Drawing) {
  if (Drawing == nullptr) return vormalin::kFileNotOpenForOutput;
  DXFDRAWING* const drawing = *Drawing = vormalin::NewDrawing();
  if (drawing == nullptr) return vormalin::kNotEnoughMemory;
  return vormalin::Check(*drawing, vormalin::OpenFile(*drawing, FileName));
}

// A drawing of the caller's own on the caller's sink.
extern "C" VORMALIN_API int32_t VORMALIN_CALL DXFOPENSINK_R(DXFSINK Sink, void* Context,
                                                            DXFDRAWING** Drawing) {
  if (Drawing == nullptr) return vormalin::kFileNotOpenForOutput;
  DXFDRAWING* const drawing = *Drawing = vormalin::NewDrawing();
  if (drawing == nullptr) return vormalin::kNotEnoughMemory;
  if (Sink == nullptr) {  // nothing to write to
    vormalin::Fail(*drawing, vormalin::kInvalidHandle);
    return vormalin::Check(*drawing, vormalin::kInvalidHandle);
  }
  drawing->target.sink = Sink;
  drawing->target.context = Context;
  return vormalin::Check(*drawing,
                         vormalin::OpenTarget(*drawing, vormalin::platform::kNoFile, false));
}

namespace vormalin {
namespace {

// DXFCLOSE for a drawing of the caller's own, then its system code and report kept for the
// caller, and the drawing released; not from its own sink, which gets 33 (invariant 10).
VORMALIN_IN_BODY int32_t CloseAndRelease(DXFDRAWING* drawing, int32_t* system_error,
                                              char* text, int32_t size) {
  if (system_error != nullptr) *system_error = 0;
  if (drawing == nullptr) {
    DXFREPORT_R(nullptr, text, size);
    return kFileNotOpenForOutput;
  }
  const int result = body::DXFCLOSE(*drawing);
  if (result == kCallInProgress) {
    if (text != nullptr && size > 0) text[0] = '\0';
    return result;
  }
  if (system_error != nullptr) *system_error = DXFSYSERROR_R(drawing);
  DXFREPORT_R(drawing, text, size);
  DeleteDrawing(drawing);
  return result;
}

}  // namespace
}  // namespace vormalin

// Ends the caller's drawing as DXFCLOSE does, unless it failed, and releases it.
extern "C" VORMALIN_API int32_t VORMALIN_CALL DXFCLOSE_R(DXFDRAWING* Drawing) {
  return vormalin::CloseAndRelease(Drawing, nullptr, nullptr, 0);
}

// DXFCLOSE_R, keeping the system code and the report of the first failure for the caller.
extern "C" VORMALIN_API int32_t VORMALIN_CALL DXFCLOSEREPORT_R(DXFDRAWING* Drawing,
                                                               int32_t* SystemError,
                                                               char* Text, int32_t Size) {
  return vormalin::CloseAndRelease(Drawing, SystemError, Text, Size);
}

extern "C" VORMALIN_API int32_t VORMALIN_CALL DXFFLUSH_R(DXFDRAWING* Drawing) {
  if (Drawing == nullptr) return vormalin::kFileNotOpenForOutput;
  return vormalin::Flush(*Drawing);
}

extern "C" VORMALIN_API int32_t VORMALIN_CALL DXFSETBLOCKSIZE_R(DXFDRAWING* Drawing,
                                                                int32_t Size) {
  if (Drawing == nullptr) return vormalin::kFileNotOpenForOutput;
  return vormalin::SetBlockSize(*Drawing, Size);
}

extern "C" VORMALIN_API int32_t VORMALIN_CALL DXFSYSERROR_R(const DXFDRAWING* Drawing) {
  return Drawing == nullptr ? 0 : Drawing->system_code.load(vormalin::kRelaxed);
}

// "Runtime error N at SSSS:OOOO." for the first failure, as the 24 procedures would show it;
// for no drawing at all, 105's.
extern "C" VORMALIN_API int32_t VORMALIN_CALL DXFREPORT_R(const DXFDRAWING* Drawing, char* Text,
                                                          int32_t Size) {
  char report[vormalin::kMessageSize] = "";
  int32_t length = 0;
  if (Drawing == nullptr) {
    length = vormalin::FormatReport(vormalin::kFileNotOpenForOutput, nullptr, report);
  } else if (const int error = Drawing->error.load(vormalin::kRelaxed); error != 0) {
    length = vormalin::FormatReport(error, Drawing->place.load(vormalin::kRelaxed), report);
  }
  if (Text == nullptr || Size <= 0) return length;
  const int32_t kept = length < Size ? length : Size - 1;
  std::memcpy(Text, report, static_cast<size_t>(kept));
  Text[kept] = '\0';
  return length;
}
