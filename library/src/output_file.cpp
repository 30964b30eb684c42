// OutputFile: the one drawing file of the library, its 128-byte buffer, the framing of every
// group as two CR LF lines, and the procedures that begin and end a drawing.
#include "output_file.h"

#include <atomic>
#include <cstring>

#include "failure.h"
#include "format.h"
#include "platform.h"
#include "vormalin.h"

namespace vormalin {
namespace {

// ---------------------------------------------------------------------------------------
// Private: the file and its buffer.
//
// Calls must come one at a time, but a caller that breaks the rule (two threads, a signal
// handler that calls in while the program is inside a call) must not break memory or the file.
// So the buffer has an owner: a call that passes text takes it with one atomic exchange and
// gives it back at once, and never waits for it. A call that finds it taken writes its text
// straight to the file, in one request, ahead of the owner's buffered text. Only the owner
// touches the buffer and its fill count; what every call reads (the file, whether it is open,
// the first failure) are atomic values.
// ---------------------------------------------------------------------------------------

inline constexpr uint32_t kBufferSize = 128;

struct OutputFile {
  std::atomic<platform::FileHandle> handle = platform::kNoFile;
  std::atomic<bool> open = false;             // a drawing is open for output
  std::atomic<bool> standard_output = false;  // the drawing goes to standard output
  std::atomic<int> error = 0;  // the first failure; once set, nothing more is written
  std::atomic<bool> busy = false;  // a call owns the buffer
  uint32_t used = 0;
  char buffer[kBufferSize] = {};
};

constinit OutputFile output_file;

constexpr auto kRelaxed = std::memory_order_relaxed;

int Error() { return output_file.error.load(kRelaxed); }

// Records the first failure; a later one changes nothing.
void Fail(int error) {
  int none = 0;
  output_file.error.compare_exchange_strong(none, error, kRelaxed);
}

bool TakeBuffer() { return !output_file.busy.exchange(true, std::memory_order_acquire); }
void GiveBackBuffer() { output_file.busy.store(false, std::memory_order_release); }

// Passes `size` bytes to the target. A disk file that takes fewer bytes than offered is full;
// a device may take fewer.
void WriteToTarget(const char* data, uint32_t size) {
  if (size == 0 || Error() != 0) return;
  uint32_t written = 0;
  const int result =
      platform::Write(output_file.handle.load(kRelaxed), data, size, &written);
  if (result != 0) {
    Fail(result);
  } else if (written < size && !target_is_device.load(kRelaxed)) {
    Fail(kDiskWriteError);
  }
}

// Passes on the buffer and empties it; the caller owns it.
void Flush() {
  OutputFile& file = output_file;
  const uint32_t used = file.used;
  file.used = 0;
  WriteToTarget(file.buffer, used);
}

// Appends text to the owned buffer and passes on every buffer that fills.
[[gnu::noinline]] void AppendInBlocks(const char* text, size_t length) {
  OutputFile& file = output_file;
  while (length > 0 && Error() == 0) {
    const size_t room = kBufferSize - file.used;
    const size_t part = length < room ? length : room;
    std::memcpy(file.buffer + file.used, text, part);
    file.used += static_cast<uint32_t>(part);
    text += part;
    length -= part;
    if (file.used == kBufferSize) Flush();
  }
}

// The only way text enters the file. Text that fits in the room left is one copy.
void Put(const char* text, size_t length) {
  OutputFile& file = output_file;
  if (!file.open.load(kRelaxed)) {
    Fail(kFileNotOpenForOutput);
    return;
  }
  if (!TakeBuffer()) {  // another call owns the buffer: past it, at once
    WriteToTarget(text, static_cast<uint32_t>(length));
    return;
  }
  if (length < kBufferSize - file.used && Error() == 0) {
    std::memcpy(file.buffer + file.used, text, length);
    file.used += static_cast<uint32_t>(length);
  } else {
    AppendInBlocks(text, length);
  }
  GiveBackBuffer();
}

// Ends a run of groups: a device receives it at once; a failure since the last check ends
// the calling process, with `place` (the return address of a check in the library) as the
// error address.
void PassRunAndCheck(const void* place) {
  OutputFile& file = output_file;
  if (target_is_device.load(kRelaxed) && file.open.load(kRelaxed) && TakeBuffer()) {
    Flush();
    GiveBackBuffer();
  }
  if (const int error = Error(); error != 0) RuntimeError(error, place);
}

// The check of DXFOPEN and DXFCLOSE, whose error address is the place of the call.
VORMALIN_CHECKS void Check() { PassRunAndCheck(VORMALIN_RETURN_ADDRESS()); }

// Closes the target (standard output stays open); the drawing is no longer open either way.
void CloseTarget() {
  OutputFile& file = output_file;
  if (TakeBuffer()) {
    Flush();
    GiveBackBuffer();
  }
  if (!file.standard_output.load(kRelaxed)) {
    const int result = platform::Close(file.handle.load(kRelaxed));
    if (result != 0) Fail(result);
  }
  file.handle.store(platform::kNoFile, kRelaxed);
  file.open.store(false, kRelaxed);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Public: the records.
// ---------------------------------------------------------------------------------------

constinit std::atomic<bool> target_is_device = false;

// A string, in parts where it is longer than the record takes. A control character (1 to 31)
// would end the line early and let the rest of the string pass for groups of its own, so it
// is written in caret notation, a caret and the character 64 higher: "x\r\n0" -> "x^M^J0", a
// tab -> "^I". Every other byte, the caret included, is written as given.
void Record::AppendString(int code, const char* value) {
  char* out = Reserve(kCodeLineSize + 2);
  out += CodeLine(code, out);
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

void Record::PassPart() {
  Put(text_, length_);
  length_ = 0;
}

VORMALIN_CHECKS void Record::End() {
  PassPart();
  PassRunAndCheck(VORMALIN_RETURN_ADDRESS());
}

}  // namespace vormalin

using vormalin::output_file;

// Begins a drawing: creates (or truncates) FileName, or takes standard output for an empty
// name. A drawing still open is passed on and closed first, without its closing groups.
extern "C" VORMALIN_API void VORMALIN_CALL DXFOPEN(const char* FileName) {
  vormalin::OutputFile& file = output_file;
  if (file.open.load(vormalin::kRelaxed)) vormalin::CloseTarget();
  vormalin::Check();

  // Nothing enters the buffer while no drawing is open; it is emptied all the same, should a
  // call that overlapped the closing have left text in it.
  if (vormalin::TakeBuffer()) {
    file.used = 0;
    vormalin::GiveBackBuffer();
  }
  file.error.store(0, vormalin::kRelaxed);
  const bool standard_output = FileName == nullptr || FileName[0] == '\0';
  vormalin::platform::FileHandle handle = vormalin::platform::kNoFile;
  int result = 0;
  if (standard_output) {
    handle = vormalin::platform::StandardOutput();
  } else {
    result = vormalin::platform::OpenDrawingFile(FileName, &handle);
  }
  if (result != 0) {
    vormalin::Fail(result);
  } else {
    file.standard_output.store(standard_output, vormalin::kRelaxed);
    file.handle.store(handle, vormalin::kRelaxed);
    vormalin::target_is_device.store(vormalin::platform::IsCharacterDevice(handle),
                                     vormalin::kRelaxed);
    file.open.store(true, vormalin::kRelaxed);
  }
  vormalin::Check();
}

// Ends the drawing: the end of the ENTITIES section and the end-of-file marker; then passes
// on the buffer and closes the file.
extern "C" VORMALIN_API void VORMALIN_CALL DXFCLOSE(void) {
  vormalin::Record record;
  record.Literal(0, "ENDSEC");
  record.Literal(0, "EOF");
  record.End();
  vormalin::CloseTarget();
  vormalin::Check();
}

// The unload notification writes nothing: a drawing not ended by DXFCLOSE stays unfinished.
extern "C" VORMALIN_API int16_t VORMALIN_CALL WEP(int16_t Reason) {
  (void)Reason;
  return 1;
}
