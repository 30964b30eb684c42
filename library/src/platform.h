// The platform layer: the only code that talks to the operating system. Another platform
// replaces only its implementation (platform_posix.cpp, platform_windows.cpp).
#pragma once

#include <cstdint>

namespace vormalin::platform {

using FileHandle = intptr_t;
inline constexpr FileHandle kNoFile = -1;

// Each of these returns 0, or the system's own code for its refusal of the request (errno;
// GetLastError on Windows), which ErrorNumber maps onto the report's numbering.

// Creates `name` for writing with ordinary attributes, truncating an existing file. The
// handle is none of the standard streams' and is not inherited by programs the caller runs.
int OpenDrawingFile(const char* name, FileHandle* file);
// Passes `size` bytes to the file, retrying interrupted requests and waiting on a target
// that is not ready; `written` tells how many were accepted.
int Write(FileHandle file, const char* data, uint32_t size, uint32_t* written);
int Close(FileHandle file);

// The error number of the runtime error report (failure.h) for a system code.
int ErrorNumber(int code);
// The system code of a disk file that took fewer bytes than offered: the disk is full.
extern const int kDiskFullCode;

FileHandle StandardOutput();
// A console, a printer and the like, as opposed to a disk file or a pipe.
bool IsCharacterDevice(FileHandle file);

// The place of a code address in its image: 64 KiB sections numbered from 1.
struct CodeAddress {
  uint16_t section;
  uint16_t offset;
};
CodeAddress LocateCode(const void* address);

// Shows `message` to the user (a system-modal message box with a stop icon and an OK button
// where the platform has one, the standard error stream otherwise) and, once acknowledged,
// ends the process at once with `status`.
[[noreturn]] void ShowErrorAndExit(const char* message, int status);

// A number that tells the calling thread from every other live thread; never 0.
uintptr_t ThreadToken();
// Lets another thread run: the wait of a call for the buffer that another thread holds.
void Pause();

// The calling thread's signals held back while a drawing is opened or closed, so that a
// handler that calls in never finds that half done; what HoldSignals returns is given back to
// RestoreSignals. The faults of the program itself (a bad access, say) are not held back.
// A no-op where there are no signals.
struct HeldSignals {
  alignas(8) unsigned char saved[128];
};
HeldSignals HoldSignals();
void RestoreSignals(const HeldSignals& held);

// The floating-point faults (FpuFlag bits) that the calling program has unmasked.
unsigned UnmaskedFaults();

}  // namespace vormalin::platform
