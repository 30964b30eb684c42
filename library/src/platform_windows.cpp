// The platform layer on Windows: files through the system's handles (raw bytes, so a drawing
// on the standard output keeps its CR LF line ends), the report in a system-modal message
// box, and the floating-point environment through the control words of the units. The
// load and unload notifications are in platform_windows_dll.cpp: these objects also go into
// the programs, which must not carry the library's entry point.
#include <windows.h>

#include <float.h>

#include <atomic>

#include "extended.h"
#include "failure.h"
#include "platform.h"

namespace vormalin::platform {
namespace {

HANDLE ToHandle(FileHandle file) { return reinterpret_cast<HANDLE>(file); }

// A failed request's code; never 0, so that it always reads as a refusal.
int LastError() {
  const DWORD error = GetLastError();
  return error == 0 ? ERROR_GEN_FAILURE : static_cast<int>(error);
}

}  // namespace

const int kDiskFullCode = ERROR_DISK_FULL;

// The system's refusals in the numbering of the report. The system's own error codes below
// 100 already are that numbering (3 path not found, 4 too many open files, 5 access denied,
// 6 invalid handle, ...); the later ones are mapped onto it.
int ErrorNumber(int code) {
  const DWORD error = static_cast<DWORD>(code);
  switch (error) {
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL:
      return kDiskWriteError;
    case ERROR_INVALID_NAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY:
    case ERROR_BAD_PATHNAME:
      return kPathNotFound;
    default:
      break;
  }
  if (error == 0 || error >= 100) return kWriteFault;
  return static_cast<int>(error);
}

// The name goes to the system as it is: its narrow file functions take names in the same
// character set as the calling programs' strings, so there is nothing to convert.
int OpenDrawingFile(const char* name, FileHandle* file) {
  const HANDLE handle = CreateFileA(name, GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return LastError();
  *file = reinterpret_cast<FileHandle>(handle);
  return 0;
}

int Write(FileHandle file, const char* data, uint32_t size, uint32_t* written) {
  uint32_t done = 0;
  while (done < size) {
    DWORD result = 0;
    if (WriteFile(ToHandle(file), data + done, size - done, &result, nullptr) == FALSE) {
      *written = done;
      return LastError();
    }
    if (result == 0) break;
    done += result;
  }
  *written = done;
  return 0;
}

int Close(FileHandle file) {
  if (CloseHandle(ToHandle(file)) == FALSE) return LastError();
  return 0;
}

// The process's standard output handle; a process without one gets a handle that every
// write refuses (invalid handle).
FileHandle StandardOutput() {
  return reinterpret_cast<FileHandle>(GetStdHandle(STD_OUTPUT_HANDLE));
}

bool IsCharacterDevice(FileHandle file) { return GetFileType(ToHandle(file)) == FILE_TYPE_CHAR; }

CodeAddress LocateCode(const void* address) {
  uintptr_t offset = reinterpret_cast<uintptr_t>(address);
  HMODULE module = nullptr;
  if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                             GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         static_cast<LPCSTR>(address), &module) != FALSE &&
      module != nullptr) {
    offset -= reinterpret_cast<uintptr_t>(module);
  }
  return {static_cast<uint16_t>(1 + (offset >> 16)),
          static_cast<uint16_t>(offset & 0xFFFF)};
}

// No fork on Windows: the high half of the tag stays 0.
uint32_t Forks() { return 0; }
uint64_t CallerTag() { return GetCurrentThreadId(); }

void WaitWhile(const std::atomic<uint32_t>& word, uint32_t value) {
  WaitOnAddress(const_cast<std::atomic<uint32_t>*>(&word), &value, sizeof value, INFINITE);
}
void WakeAll(std::atomic<uint32_t>& word) { WakeByAddressAll(&word); }

bool Position(FileHandle file, int64_t* position) {
  if (GetFileType(reinterpret_cast<HANDLE>(file)) != FILE_TYPE_DISK) return false;
  LARGE_INTEGER at;
  if (!SetFilePointerEx(reinterpret_cast<HANDLE>(file), LARGE_INTEGER{}, &at, FILE_CURRENT)) {
    return false;
  }
  *position = at.QuadPart;
  return true;
}

FileHandle Duplicate(FileHandle) { return kNoFile; }
// Never needed: no signal handler interrupts a thread on Windows.
bool PointAtNothing(FileHandle) { return false; }

// A console's Ctrl+C handler runs on a thread of its own, which waits for the buffer.
HeldSignals HoldSignals() { return {}; }
void RestoreSignals(const HeldSignals&) {}

// No owner window and no caption: the system shows its own caption for errors. One report
// for the process: a second thread that fails meanwhile waits for the end.
void ShowErrorAndExit(const char* message, int status) {
  static constinit std::atomic<uint64_t> reporter = 0;
  uint64_t none = 0;
  if (!reporter.compare_exchange_strong(none, CallerTag())) {
    for (;;) Sleep(INFINITE);
  }
  MessageBoxA(nullptr, message, nullptr, MB_SYSTEMMODAL | MB_ICONHAND | MB_OK);
  ExitProcess(static_cast<UINT>(status));
}

#if defined(__i386__)
// A 32-bit caller computes with the x87 unit and sets its control word (a common default,
// 0x1332, unmasks invalid operation, division by zero and overflow); code compiled for SSE
// sets MXCSR. A fault counts as unmasked when either unit has it unmasked. Both are read
// directly: the run-time library's _controlfp may report only what both unmask. The mask bits
// of both come in the order of the FpuFlag bits: the x87 word's bits 0 to 5, MXCSR's 7 to 12.
unsigned UnmaskedFaults() {
  constexpr unsigned kMasks = kFlagInvalid | kFlagDenormal | kFlagDivideByZero | kFlagOverflow |
                              kFlagUnderflow | kFlagInexact;
  constexpr int kMxcsrMaskShift = 7;
  static_assert(kFlagInvalid == 0x01 && kFlagDenormal == 0x02 && kFlagDivideByZero == 0x04 &&
                    kFlagOverflow == 0x08 && kFlagUnderflow == 0x10 && kFlagInexact == 0x20,
                "the flags in the order of the units' mask bits");
  uint16_t control = 0;
  uint32_t mxcsr = 0;
  __asm__ volatile("fnstcw %0" : "=m"(control));
  __asm__ volatile("stmxcsr %0" : "=m"(mxcsr));
  return (~control | ~(mxcsr >> kMxcsrMaskShift)) & kMasks;
}
#else
// A set bit of the control word masks its fault.
unsigned UnmaskedFaults() {
  struct Fault {
    unsigned mask;
    unsigned flag;
  };
  static constexpr Fault kFaults[] = {
      {_EM_INVALID, kFlagInvalid},     {_EM_DENORMAL, kFlagDenormal},
      {_EM_ZERODIVIDE, kFlagDivideByZero}, {_EM_OVERFLOW, kFlagOverflow},
      {_EM_UNDERFLOW, kFlagUnderflow}, {_EM_INEXACT, kFlagInexact},
  };
  const unsigned control = _controlfp(0, 0);
  unsigned faults = 0;
  for (const Fault& fault : kFaults) {
    if ((control & fault.mask) == 0) faults |= fault.flag;
  }
  return faults;
}
#endif

}  // namespace vormalin::platform
