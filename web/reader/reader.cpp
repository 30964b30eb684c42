// ZORBAN2's number reader (programs/barchart/number_reader.cpp) as a WebAssembly module of its
// own, for the example page: the page reads each answer as the program reads it. The page
// puts an answer's bytes at reader_line() and calls reader_read(length); the value of a
// number is then reader_value(). Built by web/build-reader.
#include <cstddef>
#include <cstdint>

#include "number_reader.h"

namespace {

// Room for a line of the page's: more than any answer can use (the reader counts the first
// 64 characters of the number alone).
constexpr int32_t kLineSize = 4096;
char line[kLineSize];
double value = 0.0;

}  // namespace

extern "C" {

[[clang::export_name("reader_line")]] char* ReaderLine() { return line; }

[[clang::export_name("reader_line_size")]] int32_t ReaderLineSize() { return kLineSize; }

// What the line of `length` bytes holds: 0 nothing (only blanks and control characters),
// 1 a number, 2 anything else.
[[clang::export_name("reader_read")]] int32_t ReaderRead(int32_t length) {
  const auto size = static_cast<size_t>(length < 0 ? 0 : length > kLineSize ? kLineSize : length);
  const zorban::LineValue answer = zorban::ReadValue({line, size});
  value = answer.value;
  switch (answer.content) {
    case zorban::LineContent::kNothing: return 0;
    case zorban::LineContent::kNumber: return 1;
    case zorban::LineContent::kNotANumber: return 2;
  }
  return 2;
}

[[clang::export_name("reader_value")]] double ReaderValue() { return value; }

}  // extern "C"
