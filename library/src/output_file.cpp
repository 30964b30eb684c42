// OutputFile: the one drawing file of the library, its 128-byte buffer, the framing of every
// group as two CR LF lines, and the procedures that begin and end a drawing.
#include "output_file.h"

#include <cstring>

#include "decimals.h"
#include "failure.h"
#include "format.h"
#include "platform.h"
#include "vormalin.h"

namespace vormalin {
namespace {

// ---------------------------------------------------------------------------------------
// Private: the file and its buffer.
// ---------------------------------------------------------------------------------------

inline constexpr uint32_t kBufferSize = 128;

struct OutputFile {
  platform::FileHandle handle = platform::kNoFile;
  bool open = false;             // a drawing is open for output
  bool device = false;           // the target is a character device: pass on every run
  bool standard_output = false;  // the drawing goes to standard output, which stays open
  int error = 0;                 // the first failure; once set, nothing more is written
  uint32_t used = 0;
  char buffer[kBufferSize] = {};
};

constinit OutputFile output_file;

// Passes the buffer on to the target. A disk file that takes fewer bytes than offered is
// full; a device may take fewer.
void Flush() {
  OutputFile& file = output_file;
  if (file.used == 0 || file.error != 0) {
    file.used = 0;
    return;
  }
  uint32_t written = 0;
  const int result = platform::Write(file.handle, file.buffer, file.used, &written);
  if (result != 0) {
    file.error = result;
  } else if (written < file.used && !file.device) {
    file.error = kDiskWriteError;
  }
  file.used = 0;
}

// Appends text to the buffer and passes on every buffer that fills: the general path of Put,
// for text that reaches the buffer's end or comes while no drawing is open.
[[gnu::noinline]] void PutSlow(const char* text, size_t length) {
  OutputFile& file = output_file;
  if (!file.open) {
    if (file.error == 0) file.error = kFileNotOpenForOutput;
    return;
  }
  while (length > 0 && file.error == 0) {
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
inline void Put(const char* text, size_t length) {
  OutputFile& file = output_file;
  if (file.open && file.error == 0 && length < kBufferSize - file.used) {
    std::memcpy(file.buffer + file.used, text, length);
    file.used += static_cast<uint32_t>(length);
    return;
  }
  PutSlow(text, length);
}

// Ends a run of groups: a device receives it at once; a failure since the last check ends
// the calling process, with `address` (a place in the library) as the error address.
void CheckAt(const void* address) {
  OutputFile& file = output_file;
  if (file.device && file.open) Flush();
  if (file.error != 0) RuntimeError(file.error, address);
}

// The check of DXFOPEN and DXFCLOSE, whose error address is the place of the call.
[[gnu::noinline]] void Check() { CheckAt(__builtin_return_address(0)); }

// The code line of a group: its digits, then the line break.
inline int CodeLine(int code, char* out) {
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

void PutCode(int code) {
  char text[kIntegerTextSize + 2];
  Put(text, static_cast<size_t>(CodeLine(code, text)));
}

// A group with a rendered value, built in one piece and passed to the buffer at once: the code
// line, the text that `render` writes (returning its length), the line break.
template <typename Render>
void PutRenderedGroup(int code, Render render) {
  char text[kIntegerTextSize + 2 + kRealTextSize + 2];
  int length = CodeLine(code, text);
  length += render(text + length);
  text[length++] = '\r';
  text[length++] = '\n';
  Put(text, static_cast<size_t>(length));
}

// A string up to its NUL as one value line. A control character (1 to 31) would end the line
// early and let the rest of the string pass for groups of its own, so it is written in caret
// notation, a caret and the character 64 higher: "x\r\n0" -> "x^M^J0", a tab -> "^I". Every
// other byte, the caret included, is written as given; runs between control characters go to
// the buffer whole.
void PutString(const char* text) {
  if (text != nullptr) {
    const char* run = text;
    for (const char* at = text;; ++at) {
      const auto byte = static_cast<unsigned char>(*at);
      if (byte >= ' ') continue;
      Put(run, static_cast<size_t>(at - run));
      if (byte == 0) break;
      const char caret[2] = {'^', static_cast<char>(byte + 64)};
      Put(caret, 2);
      run = at + 1;
    }
  }
  Put(LineBreak, 2);
}

// Closes the target (standard output stays open); the drawing is no longer open either way.
void CloseTarget() {
  OutputFile& file = output_file;
  Flush();
  if (!file.standard_output) {
    const int result = platform::Close(file.handle);
    if (result != 0 && file.error == 0) file.error = result;
  }
  file.handle = platform::kNoFile;
  file.open = false;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Public: the groups. Each is out of line so that its check names the writer that called it.
// ---------------------------------------------------------------------------------------

[[gnu::noinline]] void GroupString(int code, const char* value) {
  PutCode(code);
  PutString(value);
  CheckAt(__builtin_return_address(0));
}

[[gnu::noinline]] void GroupFixed(int code, double value) {
  PutRenderedGroup(code, [value](char* out) { return FormatDecimals(FromDouble(value), out); });
  CheckAt(__builtin_return_address(0));
}

[[gnu::noinline]] void GroupFixed(int code, Extended value) {
  PutRenderedGroup(code, [value](char* out) { return FormatDecimals(value, out); });
  CheckAt(__builtin_return_address(0));
}

[[gnu::noinline]] void GroupWhole(int code, Extended value) {
  PutRenderedGroup(code, [value](char* out) { return FormatWhole(value, out); });
  CheckAt(__builtin_return_address(0));
}

[[gnu::noinline]] void GroupScientific(int code, Extended value) {
  PutRenderedGroup(code, [value](char* out) { return FormatScientific(value, out); });
  CheckAt(__builtin_return_address(0));
}

[[gnu::noinline]] void GroupInteger(int code, int32_t value) {
  PutRenderedGroup(code, [value](char* out) { return FormatInteger(value, out); });
  CheckAt(__builtin_return_address(0));
}

}  // namespace vormalin

using vormalin::output_file;

// Begins a drawing: creates (or truncates) FileName, or takes standard output for an empty
// name. A drawing still open is passed on and closed first, without its closing groups.
extern "C" VORMALIN_API void VORMALIN_CALL DXFOPEN(const char* FileName) {
  vormalin::OutputFile& file = output_file;
  if (file.open) vormalin::CloseTarget();
  vormalin::Check();

  file.used = 0;
  file.error = 0;
  file.standard_output = FileName == nullptr || FileName[0] == '\0';
  int result = 0;
  if (file.standard_output) {
    file.handle = vormalin::platform::StandardOutput();
  } else {
    result = vormalin::platform::CreateFile(FileName, &file.handle);
  }
  if (result != 0) {
    file.error = result;
  } else {
    file.device = vormalin::platform::IsCharacterDevice(file.handle);
    file.open = true;
  }
  vormalin::Check();
}

// Ends the drawing: the end of the ENTITIES section and the end-of-file marker; then passes
// on the buffer and closes the file.
extern "C" VORMALIN_API void VORMALIN_CALL DXFCLOSE(void) {
  vormalin::GroupString(0, "ENDSEC");
  vormalin::GroupString(0, "EOF");
  vormalin::CloseTarget();
  vormalin::Check();
}

// The unload notification writes nothing: a drawing not ended by DXFCLOSE stays unfinished.
extern "C" VORMALIN_API int16_t VORMALIN_CALL WEP(int16_t Reason) {
  (void)Reason;
  return 1;
}
