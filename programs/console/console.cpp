// The console over the C standard streams: output flushed after every text, input read byte
// by byte with getc, which hands on each byte as soon as the terminal delivers its line (a
// block read would wait for a full buffer), with no locale or width conversion.
#include "console.h"

#include <cstdio>

#include "failure.h"

namespace {

constexpr int kDiskReadError = 100;

// Ends the program with `number` when `failed`, naming the place that called the write or
// read as the error address. Not inlined, so that the return address lies in that caller.
[[gnu::noinline]] void CheckConsole(bool failed, int number) {
  if (failed) vormalin::RuntimeError(number, __builtin_return_address(0));
}

}  // namespace

extern "C" void ConsoleWrite(const char* text) {
  CheckConsole(std::fputs(text, stdout) == EOF || std::fflush(stdout) == EOF,
               vormalin::kDiskWriteError);
}

extern "C" void ConsoleWriteLine(const char* text) {
  CheckConsole(std::fputs(text, stdout) == EOF || std::fputc('\n', stdout) == EOF ||
                   std::fflush(stdout) == EOF,
               vormalin::kDiskWriteError);
}

extern "C" int ConsoleReadByte(void) {
  const int c = std::getc(stdin);
  CheckConsole(c == EOF && std::ferror(stdin) != 0, kDiskReadError);
  return c == EOF ? -1 : c;
}
