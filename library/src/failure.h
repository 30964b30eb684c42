// The runtime error report: "Runtime error N at SSSS:OOOO.", shown to the user, after which the
// calling process ends with N as its exit status. Nothing of the caller runs afterwards.
#pragma once

#include <cstdint>

namespace vormalin {

// Error numbers of the report. Numbers below 100 are the system's refusals of a file request,
// in the numbering of the DOS error table; the names are those a platform layer maps onto
// (Windows passes its own codes below 100 through as they are).
enum RuntimeErrorNumber : int {
  kPathNotFound = 3,
  kTooManyOpenFiles = 4,
  kAccessDenied = 5,
  kInvalidHandle = 6,
  kNotEnoughMemory = 8,
  kWriteProtected = 19,
  kWriteFault = 29,
  // Not the system's: a call on a drawing while a call of the same thread is inside it (a
  // sink's, a signal handler's), refused.
  kCallInProgress = 33,
  kDiskWriteError = 101,
  kFileNotOpenForOutput = 105,
  kInvalidNumericFormat = 106,
  kDivisionByZero = 200,
  // An argument outside what the procedure takes (a colour above 256, a group code above
  // 1071): the call writes nothing.
  kRangeCheckError = 201,
  kFloatingPointOverflow = 205,
  kFloatingPointUnderflow = 206,
  kInvalidFloatingPointOperation = 207,
};

// "Runtime error 105 at 0001:2A3C." needs 32 characters with its NUL.
inline constexpr int kMessageSize = 40;

// Writes the report's text for `number` at section:offset into `out`; returns its length.
int FormatRuntimeError(int number, uint16_t section, uint16_t offset, char* out);

// The report of `number` at the place of a check. `address` is the return address of the call
// that made the check; the place reported is the byte before it, inside the call instruction
// itself, so that a symboliser (addr2line, a debugger) given SSSS:OOOO names the check, not
// the statement after it. The place is numbered in the check's code image: section 1 holds
// its first 64 KiB, section 2 the next, and so on. A null address, an arithmetic fault's,
// which has no place of its own, reads FFFF:FFFF. Returns the length of the text in `out`.
int FormatReport(int number, const void* address, char* out);

// Shows the report of `number` at the place of a check, then ends the process with `number`
// as its exit status.
[[noreturn]] void RuntimeError(int number, const void* address);

// The return address that a check passes on as its place: that of the function using it.
// WebAssembly code has no address in the module's memory; the engine tells a place in the
// module's bytes only through emscripten's offset converter, a part of the JavaScript runtime
// that the module does without, and slow besides. There every check passes the null address
// (FFFF:FFFF), and the error number alone tells the failure.
#if defined(__EMSCRIPTEN__)
#define VORMALIN_RETURN_ADDRESS() nullptr
#else
#define VORMALIN_RETURN_ADDRESS() __builtin_return_address(0)
#endif

// The error number of the first fault in `flags` (FpuFlag bits) that the calling program has
// unmasked in its floating-point environment, or 0. Faults left masked pass: their results
// (an infinity, a NaN) are rendered as they are.
int UnmaskedFault(unsigned flags);

// Ends the process with the report of UnmaskedFault(flags), at FFFF:FFFF, if there is one.
void CheckArithmetic(unsigned flags);

}  // namespace vormalin
