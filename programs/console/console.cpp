// The console over the C standard streams: output flushed after every text, input read byte
// by byte with getc, which hands on each byte as soon as the terminal delivers its line (a
// block read would wait for a full buffer), with no locale or width conversion.
#include "console.h"

#include <cstdio>

#include "failure.h"

namespace {

constexpr int kDiskReadError = 100;

// Ends the program with `number` when `failed`, naming `caller`, the place in the program
// that called the console, as the error address.
void CheckConsole(bool failed, int number, const void* caller) {
  if (failed) vormalin::RuntimeError(number, caller);
}

}  // namespace

// Each entry point is called from the program's code in another file, so its return address
// lies there.
extern "C" void ConsoleWrite(const char* text) {
  CheckConsole(std::fputs(text, stdout) == EOF || std::fflush(stdout) == EOF,
               vormalin::kDiskWriteError, VORMALIN_RETURN_ADDRESS());
}

extern "C" void ConsoleWriteLine(const char* text) {
  CheckConsole(std::fputs(text, stdout) == EOF || std::fputc('\n', stdout) == EOF ||
                   std::fflush(stdout) == EOF,
               vormalin::kDiskWriteError, VORMALIN_RETURN_ADDRESS());
}

extern "C" int ConsoleReadByte(void) {
  const int c = std::getc(stdin);
  CheckConsole(c == EOF && std::ferror(stdin) != 0, kDiskReadError, VORMALIN_RETURN_ADDRESS());
  return c == EOF ? -1 : c;
}
