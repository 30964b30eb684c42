// The platform layer: the only code that talks to the operating system. Another platform
// replaces only its implementation (platform_posix.cpp, platform_windows.cpp).
#pragma once

#include <atomic>
#include <cstdint>

#if !defined(_WIN32)
#include <unistd.h>
#endif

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
#if defined(_WIN32)
int Write(FileHandle file, const char* data, uint32_t size, uint32_t* written);
#else
// The rest of a write after its first request, which returned `result`.
int WriteRest(int descriptor, const char* data, uint32_t size, ssize_t result, uint32_t* written);
// Inline, so that the usual case, all of it taken by the first request, is one call.
inline int Write(FileHandle file, const char* data, uint32_t size, uint32_t* written) {
  const int descriptor = static_cast<int>(file);
  if (size == 0) {
    *written = 0;
    return 0;
  }
  const ssize_t result = write(descriptor, data, size);
  if (result == static_cast<ssize_t>(size)) [[likely]] {  // all of it at once, the usual case
    *written = size;
    return 0;
  }
  return WriteRest(descriptor, data, size, result, written);
}
#endif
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
// ends the process at once with `status`. One report for the process: a failure on another
// thread while a report is shown waits for the end; one on the reporting thread itself (a
// signal handler that interrupted the report) ends the process at once with its own status,
// showing nothing more; a child of fork shows its own.
[[noreturn]] void ShowErrorAndExit(const char* message, int status);

// The caller of a call: its thread's number (never 0) in the low half, in the high half the
// number of forks that made this process, so that a child tells the threads of its parent,
// which it does not have, from its own. Thread numbers are handed out once per thread and are
// not reused (2^32 threads wrap). A signal handler may ask for it.
#if defined(_WIN32)
uint64_t CallerTag();
#else
// The calling thread's tag once made, 0 before; a child of fork makes it again.
[[gnu::tls_model("initial-exec")]] extern constinit thread_local uint64_t caller_tag;
uint64_t NewCallerTag();
inline uint64_t CallerTag() {
  const uint64_t tag = caller_tag;
  return tag != 0 ? tag : NewCallerTag();
}
#endif
// The calling thread's tag where it is made already and can be read at once, else 0.
inline uint64_t MadeCallerTag() {
#if defined(_WIN32)
  return CallerTag();
#else
  return caller_tag;
#endif
}
inline uint32_t ThreadOf(uint64_t tag) { return static_cast<uint32_t>(tag); }
inline uint32_t ForkOf(uint64_t tag) { return static_cast<uint32_t>(tag >> 32); }
// How many forks made the calling process (0 where there is no fork).
uint32_t Forks();

// Blocks the calling thread while `word` holds `value` (it may also return early), and wakes
// every thread blocked on `word`: the waits of a call for the buffer that another thread's call
// holds. No spinning: the waiter sleeps in the system until woken.
void WaitWhile(const std::atomic<uint32_t>& word, uint32_t value);
void WakeAll(std::atomic<uint32_t>& word);

// The position of a disk file: where its next byte goes. False for a target without one (a
// pipe, a device).
bool Position(FileHandle file, int64_t* position);
// A second handle on the file, kNoFile if none can be had.
FileHandle Duplicate(FileHandle file);
// Points `file` at nothing, so that a write request still to come on it goes nowhere and
// lands in no other file; it stays to be closed. False where that cannot be done.
bool PointAtNothing(FileHandle file);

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
