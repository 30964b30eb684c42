// OutputFile: the drawings' state, the checks, and the procedures that begin and end a
// drawing, on both faces. The records' text (reals, points, strings, the pen) is
// record_text.cpp's; the buffer that the records are built in, who may touch it, and the
// target it is passed on to are buffer.cpp's, where the rules of calls that overlap are kept.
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
  return Refused(file, kRangeCheckError, VORMALIN_RETURN_ADDRESS());
}

int Refused(OutputFile& file, int number, const void* place) {
  file.refused_place.store(place, kRelaxed);
  file.refused.store(number, kRelaxed);
  return number;
}

// ---------------------------------------------------------------------------------------
// Opening and closing.
// ---------------------------------------------------------------------------------------

namespace {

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
// without one, for the last call refused; for no drawing at all, 105's.
extern "C" VORMALIN_API int32_t VORMALIN_CALL DXFREPORT_R(const DXFDRAWING* Drawing, char* Text,
                                                          int32_t Size) {
  char report[vormalin::kMessageSize] = "";
  int32_t length = 0;
  if (Drawing == nullptr) {
    length = vormalin::FormatReport(vormalin::kFileNotOpenForOutput, nullptr, report);
  } else if (const int error = Drawing->error.load(vormalin::kRelaxed); error != 0) {
    length = vormalin::FormatReport(error, Drawing->place.load(vormalin::kRelaxed), report);
  } else if (const int refused = Drawing->refused.load(vormalin::kRelaxed); refused != 0) {
    length = vormalin::FormatReport(refused, Drawing->refused_place.load(vormalin::kRelaxed),
                                    report);
  }
  if (Text == nullptr || Size <= 0) return length;
  const int32_t kept = length < Size ? length : Size - 1;
  std::memcpy(Text, report, static_cast<size_t>(kept));
  Text[kept] = '\0';
  return length;
}
