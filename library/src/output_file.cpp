// OutputFile: a drawing's target and its 128-byte buffer, the framing of every group as two
// CR LF lines, and the procedures that begin and end a drawing, on both faces.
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

int Error(const OutputFile& file) { return file.error.load(kRelaxed); }
bool IsOpen(uint32_t generation) { return (generation & 1) != 0; }

// ---------------------------------------------------------------------------------------
// Private: the target and the buffer. The rules of the overlap are given above OutputFile.
// ---------------------------------------------------------------------------------------

// Passes `size` bytes to `handle`, or to the sink. A disk file that takes fewer bytes than
// offered is full; a device may take fewer. With neither (DXFOPEN is between the old target
// and the new) the text is dropped.
void WriteToTarget(OutputFile& file, platform::FileHandle handle, const char* data,
                   uint32_t size) {
  if (size == 0 || Error(file) != 0) return;
  if (file.sink != nullptr) {
    const int32_t result = file.sink(file.context, data, static_cast<int32_t>(size));
    if (result != 0) Fail(file, kWriteFault, result);
    return;
  }
  if (handle == platform::kNoFile) [[unlikely]] return;
  uint32_t written = 0;
  const int code = platform::Write(handle, data, size, &written);
  if (code != 0) {
    Fail(file, platform::ErrorNumber(code), code);
  } else if (written < size && !file.device.load(kRelaxed)) {
    Fail(file, kDiskWriteError, platform::kDiskFullCode);
  }
}

enum class Taken { kHeld, kInterrupted };

// Takes the buffer, waiting while another thread holds it. A signal handler that interrupted
// the holder on the holder's own thread must not wait: kInterrupted.
Taken TakeBuffer(OutputFile& file) {
  const uintptr_t self = platform::ThreadToken();
  uintptr_t holder = 0;
  while (!file.owner.compare_exchange_weak(holder, self, std::memory_order_acquire, kRelaxed)) {
    if (holder == self) return Taken::kInterrupted;
    if (holder != 0) platform::Pause();
    holder = 0;
  }
  return Taken::kHeld;
}

// What a signal handler that closed the drawing left to the holder: the close of the target
// and the buffer, emptied. Out of line, as the rare path it is (it makes no check: the rule of
// the error addresses does not concern it).
[[gnu::noinline]] void SettleOvertaken(OutputFile& file) {
  if (const platform::FileHandle closing = file.closing.load(kRelaxed);
      closing != OutputFile::kNothingToClose) {
    platform::Close(closing);
  }
  file.used.store(0, kRelaxed);
  file.passed.store(0, kRelaxed);
  file.closing.store(platform::kNoFile, kRelaxed);
}

// Gives the buffer back, settling first what a signal handler left. Only a handler on this
// thread can have left something, so it is read before the buffer is free.
void GiveBackBuffer(OutputFile& file) {
  if (file.closing.load(kRelaxed) != platform::kNoFile) [[unlikely]] SettleOvertaken(file);
  file.owner.store(0, std::memory_order_release);
}

// Passes on the held buffer, when it holds text of `generation`, and empties it. Text of an
// earlier generation is a call's that a signal handler's open or close overtook: dropped.
void Flush(OutputFile& file, uint32_t generation) {
  file.passing.store(true, kRelaxed);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  const platform::FileHandle handle = file.handle.load(kRelaxed);
  if (file.generation.load(kRelaxed) == generation) {
    const uint32_t from = file.passed.load(kRelaxed);
    WriteToTarget(file, handle, file.buffer + from, file.used.load(kRelaxed) - from);
  }
  file.used.store(0, kRelaxed);
  file.passed.store(0, kRelaxed);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  file.passing.store(false, kRelaxed);
}

// Appends text to the held buffer and passes on every buffer that fills. After a signal
// handler's open or close the rest is dropped by Flush, and the buffer is overtaken: no
// handler passes it on. Out of line so that Put's one copy stays short; it makes no check, so
// the rule of the error addresses does not concern it.
[[gnu::noinline]] void AppendInBlocks(OutputFile& file, const char* text, size_t length,
                                      uint32_t generation) {
  while (length > 0 && Error(file) == 0) {
    const uint32_t used = file.used.load(kRelaxed);
    const size_t room = kBufferSize - used;
    const size_t part = length < room ? length : room;
    std::memcpy(file.buffer + used, text, part);
    std::atomic_signal_fence(std::memory_order_release);
    file.used.store(used + static_cast<uint32_t>(part), kRelaxed);
    text += part;
    length -= part;
    if (used + part == kBufferSize) Flush(file, generation);
  }
}

// For a signal handler that interrupted the holder: passes on what the buffer holds complete,
// unless the holder is passing the buffer on itself or its text is of a closed drawing, and
// marks it passed.
void PassCompleteText(OutputFile& file, platform::FileHandle handle) {
  if (file.passing.load(kRelaxed) || file.closing.load(kRelaxed) != platform::kNoFile) return;
  const uint32_t used = file.used.load(kRelaxed);
  const uint32_t from = file.passed.load(kRelaxed);
  WriteToTarget(file, handle, file.buffer + from, used - from);
  file.passed.store(used, kRelaxed);
}

// Passes on the buffer of drawing `generation` before its target goes: all of it for the
// holder; for a signal handler that interrupted the holder, what it holds complete.
void PassOn(OutputFile& file, Taken taken, uint32_t generation) {
  if (taken == Taken::kHeld) {
    Flush(file, generation);
  } else {
    PassCompleteText(file, file.handle.load(kRelaxed));
  }
}

// Takes the target away from the drawing and closes it; standard output stays open. A signal
// handler that interrupted the holder leaves the close to the holder, which may be writing
// to it (unless it opened that file itself), and marks the buffer overtaken.
void DropTarget(OutputFile& file, Taken taken) {
  const platform::FileHandle handle = file.handle.load(kRelaxed);
  file.handle.store(platform::kNoFile, kRelaxed);
  const bool to_close = handle != platform::kNoFile && !file.standard_output;
  if (taken == Taken::kInterrupted && file.closing.load(kRelaxed) == platform::kNoFile) {
    file.closing.store(to_close ? handle : OutputFile::kNothingToClose, kRelaxed);
  } else if (to_close) {
    if (const int code = platform::Close(handle); code != 0) {
      Fail(file, platform::ErrorNumber(code), code);
    }
  }
}

// How far a close counts the generation up: to no drawing open, or (DXFOPEN over an open
// drawing) to a drawing still open for the calls but without a target yet.
enum class Closing : uint32_t { kToClosed = 1, kToReplaced = 2 };

// Ends the target of drawing `generation`: passes on the buffer, counts the generation up and
// closes the file. A drawing that another call closed or replaced meanwhile is left alone.
void CloseTarget(OutputFile& file, uint32_t generation, Closing closing) {
  const Taken taken = TakeBuffer(file);
  // Unless another call closed or replaced the drawing: then the buffer is the next one's.
  if (file.generation.load(kRelaxed) == generation) PassOn(file, taken, generation);
  // A handler that the flush let in may have closed or replaced the drawing; from here on
  // none can.
  const platform::HeldSignals held = platform::HoldSignals();
  if (file.generation.load(kRelaxed) == generation) {
    file.generation.store(generation + static_cast<uint32_t>(closing),
                          std::memory_order_release);
    DropTarget(file, taken);
  }
  if (taken == Taken::kHeld) GiveBackBuffer(file);
  platform::RestoreSignals(held);
}

// Makes the drawing open on a target: the file `handle` (standard output when
// `standard_output`), or the sink. Text still in the buffer belongs to a call that overlapped
// the closing: it is dropped. A drawing that another DXFOPEN opened meanwhile is passed on
// and closed first, as DXFOPEN over an open drawing does.
void OpenTarget(OutputFile& file, platform::FileHandle handle, bool standard_output) {
  const platform::HeldSignals held = platform::HoldSignals();
  const Taken taken = TakeBuffer(file);
  const uint32_t generation = file.generation.load(kRelaxed);
  if (IsOpen(generation) && file.handle.load(kRelaxed) != platform::kNoFile) [[unlikely]] {
    PassOn(file, taken, generation);
    DropTarget(file, taken);
  }
  if (taken == Taken::kHeld) {
    file.used.store(0, kRelaxed);
    file.passed.store(0, kRelaxed);
  }
  file.handle.store(handle, kRelaxed);
  file.standard_output = standard_output;
  file.device.store(file.sink == nullptr && platform::IsCharacterDevice(handle), kRelaxed);
  file.generation.store(generation + (IsOpen(generation) ? 2 : 1), std::memory_order_release);
  if (taken == Taken::kHeld) GiveBackBuffer(file);
  platform::RestoreSignals(held);
}

// Opens `name` as the drawing's file, or standard output for an empty or null name; a refusal
// is the drawing's failure.
void OpenFile(OutputFile& file, const char* name) {
  const bool standard_output = name == nullptr || name[0] == '\0';
  platform::FileHandle handle = platform::StandardOutput();
  if (!standard_output) {
    if (const int code = platform::OpenDrawingFile(name, &handle); code != 0) {
      Fail(file, platform::ErrorNumber(code), code);
      return;
    }
  }
  OpenTarget(file, handle, standard_output);
}

// The check of opening and closing, whose error address is the place of the call.
VORMALIN_CHECKS int Check(OutputFile& file, uint32_t generation) {
  return Outcome(file, generation, VORMALIN_RETURN_ADDRESS());
}

// A new drawing of the caller's own, on nothing yet.
DXFDRAWING* NewDrawing() { return new (std::nothrow) DXFDRAWING{}; }

}  // namespace

// ---------------------------------------------------------------------------------------
// Public: the state, the records and the checks.
// ---------------------------------------------------------------------------------------

constinit OutputFile global_drawing{.ends_caller = true};

void Fail(OutputFile& file, int error, int system_code) {
  int none = 0;
  if (file.error.compare_exchange_strong(none, error, kRelaxed)) {
    file.system_code.store(system_code, kRelaxed);
  }
}

// The only way text enters a drawing. Text that fits in the room left is one copy. A call
// that began while no drawing was open writes nothing (its check reports it), and one that
// began before the drawing it wrote to was closed, or replaced, has its text dropped.
void Put(OutputFile& file, const char* text, size_t length, uint32_t generation) {
  if (!IsOpen(generation) || Error(file) != 0) return;
  if (TakeBuffer(file) == Taken::kInterrupted) [[unlikely]] {
    const platform::FileHandle handle = file.handle.load(kRelaxed);
    if (file.generation.load(kRelaxed) != generation) return;
    PassCompleteText(file, handle);
    WriteToTarget(file, handle, text, static_cast<uint32_t>(length));
    return;
  }
  if (file.generation.load(kRelaxed) == generation) [[likely]] {
    const uint32_t used = file.used.load(kRelaxed);
    if (length < kBufferSize - used && Error(file) == 0) {
      std::memcpy(file.buffer + used, text, length);
      std::atomic_signal_fence(std::memory_order_release);
      file.used.store(used + static_cast<uint32_t>(length), kRelaxed);
    } else {
      AppendInBlocks(file, text, length, generation);
    }
    // A signal handler's open or close overtook this call: what it left is its own.
    if (file.generation.load(kRelaxed) != generation) [[unlikely]] {
      file.used.store(0, kRelaxed);
      file.passed.store(0, kRelaxed);
    }
  }
  GiveBackBuffer(file);
}

// A device receives what the buffer holds at the end of every run of groups, whichever call
// put it there.
void PassRun(OutputFile& file, uint32_t generation) {
  if (!IsOpen(generation) || TakeBuffer(file) == Taken::kInterrupted) return;
  Flush(file, file.generation.load(kRelaxed));
  GiveBackBuffer(file);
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
  length_ = static_cast<uint32_t>(out + CodeLine(code, out) - text_);
  AppendStringRest(value);
}

void Record::AppendStringRest(const char* value) {
  char* out = text_ + length_;
  char* const limit = text_ + kSize - 4;  // room for a caret pair and the line break
  while (value != nullptr) {
    unsigned char byte;
    while ((byte = static_cast<unsigned char>(*value)) >= ' ' && out < limit) {
      *out++ = static_cast<char>(byte);
      ++value;
    }
    if (byte == 0) break;
    if (out >= limit) {
      length_ = static_cast<uint32_t>(out - text_);
      PassPart();
      out = text_;
      continue;
    }
    out[0] = '^';
    out[1] = static_cast<char>(byte + 64);
    out += 2;
    ++value;
  }
  out[0] = '\r';
  out[1] = '\n';
  length_ = static_cast<uint32_t>(out + 2 - text_);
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
    length_ = static_cast<uint32_t>(out + 2 - text_);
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
  Put(file_, text_, length_, generation_);
  length_ = 0;
}

VORMALIN_CHECKS int Record::End() {
  PassPart();
  if (device_) PassRun(file_, generation_);
  return Outcome(file_, generation_, VORMALIN_RETURN_ADDRESS());
}

// The groups that end a drawing, the end of the ENTITIES section and the end-of-file marker;
// then the buffer is passed on and the file closed. Returns the first failure.
int body::DXFCLOSE(OutputFile& file) {
  Record record(file);
  record.Literal(0, "ENDSEC");
  record.Literal(0, "EOF");
  const int ended = record.End();
  const uint32_t generation = record.Generation();
  if (!IsOpen(generation)) return ended;
  CloseTarget(file, generation, Closing::kToClosed);
  return Check(file, generation);
}

}  // namespace vormalin

using vormalin::GlobalDrawing;
using vormalin::OutputFile;

// Begins a drawing: creates (or truncates) FileName, or takes standard output for an empty
// name. A drawing still open is passed on and closed first, without its closing groups; a
// call meanwhile finds a drawing open and writes nothing.
extern "C" VORMALIN_API void VORMALIN_CALL DXFOPEN(const char* FileName) {
  OutputFile& file = GlobalDrawing();
  if (const uint32_t generation = file.generation.load(vormalin::kRelaxed);
      vormalin::IsOpen(generation)) {
    vormalin::CloseTarget(file, generation, vormalin::Closing::kToReplaced);
    vormalin::Check(file, generation);
  }
  file.error.store(0, vormalin::kRelaxed);
  file.system_code.store(0, vormalin::kRelaxed);
  vormalin::SetPen(file, vormalin::kNoPenColor, nullptr);  // each drawing starts without a pen
  vormalin::OpenFile(file, FileName);
  vormalin::Check(file, 1);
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
  vormalin::OpenFile(*drawing, FileName);
  return vormalin::Check(*drawing, 1);
}

// A drawing of the caller's own on the caller's sink.
extern "C" VORMALIN_API int32_t VORMALIN_CALL DXFOPENSINK_R(DXFSINK Sink, void* Context,
                                                            DXFDRAWING** Drawing) {
  if (Drawing == nullptr) return vormalin::kFileNotOpenForOutput;
  DXFDRAWING* const drawing = *Drawing = vormalin::NewDrawing();
  if (drawing == nullptr) return vormalin::kNotEnoughMemory;
  if (Sink == nullptr) {  // nothing to write to
    vormalin::Fail(*drawing, vormalin::kInvalidHandle);
  } else {
    drawing->sink = Sink;
    drawing->context = Context;
    vormalin::OpenTarget(*drawing, vormalin::platform::kNoFile, false);
  }
  return vormalin::Check(*drawing, 1);
}

// Ends the caller's drawing as DXFCLOSE does, unless it failed, and releases it, always.
extern "C" VORMALIN_API int32_t VORMALIN_CALL DXFCLOSE_R(DXFDRAWING* Drawing) {
  if (Drawing == nullptr) return vormalin::kFileNotOpenForOutput;
  const int result = vormalin::body::DXFCLOSE(*Drawing);
  delete Drawing;
  return result;
}

extern "C" VORMALIN_API int32_t VORMALIN_CALL DXFSYSERROR_R(const DXFDRAWING* Drawing) {
  return Drawing == nullptr ? 0 : Drawing->system_code.load(vormalin::kRelaxed);
}

// "Runtime error N at SSSS:OOOO." for the first failure, as the 24 procedures would show it.
extern "C" VORMALIN_API int32_t VORMALIN_CALL DXFREPORT_R(const DXFDRAWING* Drawing, char* Text,
                                                          int32_t Size) {
  char report[vormalin::kMessageSize] = "";
  int32_t length = 0;
  if (Drawing != nullptr) {
    if (const int error = Drawing->error.load(vormalin::kRelaxed); error != 0) {
      length = vormalin::FormatReport(error, Drawing->place.load(vormalin::kRelaxed), report);
    }
  }
  if (Text == nullptr || Size <= 0) return length;
  const int32_t kept = length < Size ? length : Size - 1;
  std::memcpy(Text, report, static_cast<size_t>(kept));
  Text[kept] = '\0';
  return length;
}
