// The buffer of a drawing, who may touch it, and the target it is passed on to: the records
// built in place, their passing on, and the changes of the target as a drawing opens, is
// replaced or closes.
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
//     generation they were written in is the drawing's (it wraps after 2^32 opens and closes:
//     a call would have to stay inside across them to be misled). The holder commits its
//     record, then checks the generation, and drops its text on a change; it checks again
//     before passing bytes on, with kPassing set, so that a handler that closes the drawing
//     either comes before that check (and the holder drops its text) or finds kPassing (6).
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
//     block on its way to standard output, which stays the program's and is never pointed at
//     nothing, and a close while the holder's record has passed a part on already (`kInParts`).
//  7. After 6 the buffer is still the interrupted call's, which empties it when it resumes: a
//     handler's later calls go straight to the new target (Way::kDirect), unbuffered.
//  8. Opening and closing change the target with the thread's signals held: a handler never
//     finds half a target.
//  9. One report per process (platform::ShowErrorAndExit); a report in progress always ends
//     the process, a handler's failure on the reporting thread included.
// 10. A handle drawing (the _R procedures) gets 1, 2, 3 and 5: a sink's call on its own drawing
//     is refused with 33, DXFCLOSE_R included. 6 and 7 concern the global drawing alone.
#include <atomic>
#include <cstring>
#include <new>

#include "failure.h"
#include "output_file.h"
#include "platform.h"
#include "vormalin.h"

namespace vormalin {
namespace {

constexpr auto kRelaxed = std::memory_order_relaxed;
constexpr uint32_t kPassing = Buffer::kPassing;
constexpr uint32_t kInParts = Buffer::kInParts;
constexpr uint32_t kLength = Buffer::kLength;
constexpr char kEnd[] = "0\r\nENDSEC\r\n0\r\nEOF\r\n";

void Fence() { std::atomic_signal_fence(std::memory_order_seq_cst); }

// ---------------------------------------------------------------------------------------
// The target.
// ---------------------------------------------------------------------------------------

// Passes `size` bytes to the file `handle`; returns how many it took. A disk file that takes
// fewer bytes than offered is full; a device may take fewer.
[[gnu::always_inline]] inline uint32_t WriteToFile(OutputFile& file, platform::FileHandle handle,
                                                   const char* data, uint32_t size) {
  uint32_t written = 0;
  const int code = platform::Write(handle, data, size, &written);
  if (code != 0) [[unlikely]] {
    Fail(file, platform::ErrorNumber(code), code);
  } else if (written < size && !file.target.device.load(kRelaxed)) [[unlikely]] {
    Fail(file, kDiskWriteError, platform::kDiskFullCode);
  }
  return written;
}

// Passes `size` bytes to the sink, or to `handle`; returns how many it took. A disk file that
// takes fewer bytes than offered is full; a device may take fewer.
[[gnu::always_inline]] inline uint32_t WriteToTarget(OutputFile& file,
                                                     platform::FileHandle handle,
                                                     const char* data, uint32_t size) {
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
  return WriteToFile(file, handle, data, size);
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
[[gnu::always_inline]] inline uint32_t Begin(OutputFile& file) {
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
// In a record's end of its own (PassFullBlocks), out of line (Pass) elsewhere.
// PassInline of `word`, the complete word as it stands.
[[gnu::always_inline]] inline void PassWord(OutputFile& file, uint32_t word, bool all,
                                            bool one_first);
[[gnu::always_inline]] inline void PassInline(OutputFile& file, bool all) {
  PassWord(file, file.buffer.complete.load(kRelaxed), all, false);
}
[[gnu::always_inline]] inline void PassWord(OutputFile& file, uint32_t word, bool all,
                                            bool one_first) {
  Buffer& buffer = file.buffer;
  const uint32_t complete = word & kLength;
  const uint32_t block = buffer.block;
  if (complete < block && !all) return;  // the usual case: no block full
  const uint32_t upto = all              ? complete
                        : complete < 2 * block ? block  // one block full: no division
                                               : complete - complete % block;
  if (upto == 0) return;
  buffer.flight.store(upto, kRelaxed);
  buffer.flight_base.store(buffer.accepted.load(kRelaxed), kRelaxed);
  Fence();
  buffer.complete.store(word | kPassing, kRelaxed);
  Fence();
  // The handle is read before the generation is checked: a handler that closes the drawing
  // before the check frees the handle, and its DXFOPEN may be given the same number, but the
  // check then drops the text; one after the check finds kPassing and points this handle at
  // nothing (6), which is not reused until the holder closes it.
  const platform::FileHandle handle = file.target.handle.load(kRelaxed);
  Fence();
  if (file.generation.load(kRelaxed) != buffer.taken_in.load(kRelaxed)) [[unlikely]] {
    Empty(buffer);
    return;
  }
  // Block by block, each in a request of its own: the blocks a sink and a device get. With
  // `one_first`, the usual case at a record's end, one block to a file, is one request and
  // nothing more.
  uint32_t at = 0;
  if (one_first && upto == buffer.block && file.target.sink == nullptr && handle != platform::kNoFile &&
      Error(file) == 0) [[likely]] {
    const uint32_t taken = WriteToFile(file, handle, buffer.bytes, upto);
    buffer.accepted.store(buffer.accepted.load(kRelaxed) + taken, kRelaxed);
    at = upto;
  }
  for (; at < upto && Error(file) == 0; at += buffer.block) {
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

void Pass(OutputFile& file, bool all) { PassInline(file, all); }

// Commits `length` bytes built in place as complete text, before anything that follows (6).
// Should a handler have closed or replaced the drawing, Pass drops it, or the next Begin (4).
void Commit(OutputFile& file, uint32_t length, uint32_t flags) {
  Buffer& buffer = file.buffer;
  buffer.complete.store((buffer.complete.load(kRelaxed) + length) | flags, kRelaxed);
  Fence();
}

// Takes the free buffer for the calling thread: true, or false when another holds it.
[[gnu::always_inline]] inline bool TryTake(Buffer& buffer, uint64_t self) {
  uint64_t free = 0;
  return buffer.holder.compare_exchange_strong(free, self, std::memory_order_acquire, kRelaxed);
}

// The buffer free again, and the calls waiting for it woken.
void Wake(Buffer& buffer) {
  buffer.wakes.fetch_add(1, std::memory_order_seq_cst);
  platform::WakeAll(buffer.wakes);
}
[[gnu::always_inline]] inline void Release(Buffer& buffer) {
  buffer.holder.store(0, std::memory_order_seq_cst);
  if (buffer.waiters.load(std::memory_order_seq_cst) != 0) [[unlikely]] Wake(buffer);
}

// Gives the buffer back, and wakes the calls waiting for it. A descriptor that a handler
// pointed at nothing is closed first (6).
void GiveBack(Buffer& buffer) {
  if (const platform::FileHandle orphan = buffer.orphan.load(kRelaxed);
      orphan != platform::kNoFile) [[unlikely]] {
    buffer.orphan.store(platform::kNoFile, kRelaxed);
    platform::Close(orphan);
  }
  buffer.complete.store(buffer.complete.load(kRelaxed) & kLength, kRelaxed);  // 6
  Fence();
  Release(buffer);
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
    // Standard output is the program's: it is never pointed at nothing.
    if (file.target.standard_output) return false;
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
// The records (2, 4, 5, 7).
// ---------------------------------------------------------------------------------------

// The usual case, the buffer free and the drawing open and sound: taken at once (2), and the
// record begins behind its complete text; true. Any other, or a thread without its tag yet:
// false, with nothing taken, for Start to go the general way.
[[gnu::always_inline]] inline void Record::Begun(uint32_t generation) {
  generation_ = generation;
  if (IsOpen(generation) && Error(file_) == 0) [[likely]] {
    Buffer& buffer = file_.buffer;
    char* const bytes = buffer.bytes;
    text_ = end_ = bytes + (buffer.complete.load(kRelaxed) & kLength);
    limit_ = bytes + buffer.capacity;
    way_ = Way::kInPlace;
  } else {
    text_ = end_ = spare_;
    limit_ = spare_ + kSize;
    way_ = Way::kHeldOnly;
  }
}

[[gnu::always_inline]] inline bool Record::StartAtOnce() {
  OutputFile& file = file_;
  const uint64_t self = platform::MadeCallerTag();
  // The free buffer taken (2); anything else goes the general way, Take.
  if (self == 0 || !TryTake(file.buffer, self)) [[unlikely]] return false;
  Begun(Begin(file));
  decimals_ = file.decimals.load(kRelaxed);
  device_ = file.target.device.load(kRelaxed);
  return true;
}

[[gnu::noinline]] void Record::Start() {
  if (StartAtOnce()) [[likely]] return;
  Buffer& buffer = file_.buffer;
  text_ = end_ = spare_;
  limit_ = spare_ + kSize;
  generation_ = file_.generation.load(kRelaxed);
  if (Take(buffer) == Found::kOwnThread) [[unlikely]] {
    // 5, 7: nothing of the holder's is touched.
    if (!Overtaken(file_)) {
      way_ = Way::kRefused;
    } else {
      way_ = IsOpen(generation_) && Error(file_) == 0 ? Way::kDirect : Way::kNowhere;
    }
  } else {
    Begun(Begin(file_));
  }
  decimals_ = file_.decimals.load(kRelaxed);
  device_ = file_.target.device.load(kRelaxed);
}

bool Record::StartEntityWithTwoPoints(uint64_t first, uint64_t second, int length,
                                      const char* layer, double x1, double y1, double z1,
                                      double x2, double y2, double z2) {
  const bool started = StartAtOnce();
  if (!started || device_) [[unlikely]] {
    return StartEntityWithTwoPointsInGeneral(started, first, second, length, layer, x1, y1, z1,
                                             x2, y2, z2);
  }
  char* const out = end_;
  std::memcpy(out, &first, 8);
  std::memcpy(out + 8, &second, 8);
  // The record begins with at least kSize bytes of room: the head's 16 and a word's 10 fit.
  if (!LayerAtOnce(out + length, layer, true) || file_.pen.load(kRelaxed)) [[unlikely]] {
    return StartEntityWithTwoPointsInGeneral(true, first, second, length, layer, x1, y1, z1, x2,
                                             y2, z2);
  }
  // The head, a layer of up to 7 characters and its line break leave the room for the points.
  static_assert(16 + 7 + 2 + 6 * kRenderedGroupSize <= kSize, "the points fit the room");
  return LayOutTwoPoints(x1, y1, z1, x2, y2, z2);
}

bool Record::StartEntityWithTwoPointsInGeneral(bool started, uint64_t first, uint64_t second,
                                               int length, const char* layer, double x1,
                                               double y1, double z1, double x2, double y2,
                                               double z2) {
  // The values kept across the calls here, and for a device.
  const double values[6] = {x1, y1, z1, x2, y2, z2};
  std::memcpy(kept_, values, sizeof values);
  if (!started) Start();
  if (device_) [[unlikely]] return true;
  // From the record's start again: the usual way may have written the layer already.
  char* const out = text_;
  std::memcpy(out, &first, 8);
  std::memcpy(out + 8, &second, 8);
  Layer(out + length, layer);
  Reserve(6 * kRenderedGroupSize);
  return LayOutTwoPoints(kept_[0], kept_[1], kept_[2], kept_[3], kept_[4], kept_[5]);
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
    case Way::kDirect:  // 7
      WriteToTarget(file_, file_.target.handle.load(kRelaxed), text_, Length());
      break;
    default:
      break;
  }
  end_ = text_;
}

VORMALIN_CHECKS void Record::PassGroup() { PassGroupAt(VORMALIN_RETURN_ADDRESS()); }

void Record::PassGroupAt(const void* place) {
  if (way_ == Way::kInPlace) {
    Commit(file_, Length(), kInParts);
    Pass(file_, true);
    text_ = end_ = file_.buffer.bytes;
  } else {
    PassPart();
  }
  Outcome(file_, generation_, place);
}

int Record::Settle() {
  switch (way_) {
    case Way::kHeldOnly:
      GiveBack(file_.buffer);
      return Error(file_) != 0 ? Error(file_) : (IsOpen(generation_) ? 0 : kFileNotOpenForOutput);
    case Way::kDirect:  // 7
      PassPart();
      return Error(file_);
    case Way::kRefused:  // 5
      return kCallInProgress;
    default:  // kNowhere (7)
      return Error(file_) != 0 ? Error(file_) : kFileNotOpenForOutput;
  }
}

VORMALIN_CHECKS int Record::End() {
  if (way_ == Way::kInPlace) [[likely]] {
    // The usual case, nothing passed on in parts, no descriptor to close: committed and given
    // back at once, with no flag to clear. Everything else goes on out of line, told the place
    // of the check, so that this way keeps nothing across a call.
    OutputFile& file = file_;
    Buffer& buffer = file.buffer;
    const uint32_t word = buffer.complete.load(kRelaxed);
    const uint32_t complete = word + Length();
    if (!device_ && (word & ~kLength) == 0 && buffer.orphan.load(kRelaxed) == platform::kNoFile)
        [[likely]] {
      buffer.complete.store(complete, kRelaxed);
      Fence();  // committed before anything is passed on (6)
      if (complete >= buffer.block) return PassFullBlocks(complete, VORMALIN_RETURN_ADDRESS());
      // Release (2), with its waking out of line.
      buffer.holder.store(0, std::memory_order_seq_cst);
      if (buffer.waiters.load(std::memory_order_seq_cst) != 0) [[unlikely]] {
        return WakeWaiters(VORMALIN_RETURN_ADDRESS());
      }
      if (Error(file) == 0) [[likely]] return 0;
      return Outcome(file, generation_, VORMALIN_RETURN_ADDRESS());
    }
  }
  return EndInGeneral(VORMALIN_RETURN_ADDRESS());
}

// End's usual case with a block full: the full blocks passed on (which leaves no flag set),
// the buffer given back.
int Record::PassFullBlocks(uint32_t complete, const void* place) {
  OutputFile& file = file_;
  PassWord(file, complete, false, true);
  Release(file.buffer);
  if (Error(file) == 0) [[likely]] return 0;
  return Outcome(file, generation_, place);
}

// End's usual case once the buffer is free again and calls wait for it: they are woken.
int Record::WakeWaiters(const void* place) {
  Wake(file_.buffer);
  if (Error(file_) == 0) return 0;
  return Outcome(file_, generation_, place);
}

int Record::EndInGeneral(const void* place) {
  if (way_ == Way::kInPlace) {
    Commit(file_, Length(), 0);
    Pass(file_, device_);
    GiveBack(file_.buffer);
    return Outcome(file_, generation_, place);
  }
  const int settled = Settle();
  if (settled == 0) return 0;
  if (file_.ends_caller) RuntimeError(settled, place);
  if (settled == kCallInProgress) return settled;  // changes nothing (5)
  return Outcome(file_, generation_, place);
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
// The target changed: opening, replacing, the block size, the flush (6, 8).
// ---------------------------------------------------------------------------------------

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
  if (Take(file.buffer) == Found::kOwnThread) return 0;  // the open that follows settles it (6)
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

// The block size of a drawing of the caller's own, before anything was written to it.
int SetBlockSize(OutputFile& file, int32_t size) {
  if (size < 1 || size > kLargestBlock) return kInvalidNumericFormat;
  if (Take(file.buffer) == Found::kOwnThread) return kCallInProgress;  // 5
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
  if (Take(file.buffer) == Found::kOwnThread) return kCallInProgress;  // 5
  const uint32_t generation = Begin(file);
  if (IsOpen(generation) && Error(file) == 0) Pass(file, true);
  GiveBack(file.buffer);
  if (Error(file) != 0) return Error(file);
  return IsOpen(generation) ? 0 : kFileNotOpenForOutput;
}

}  // namespace vormalin
