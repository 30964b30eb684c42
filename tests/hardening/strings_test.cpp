// A caller's string cannot break the structure of the file: control characters are written in
// caret notation, so every string stays one value line, whatever it holds.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dxf_test.h"

#if !defined(_WIN32)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

using vormalin_test::SameText;

// Bytes 1 to 255 in order, and how they are written: 1 to 31 as "^A" to "^_".
std::string EveryByte() {
  std::string bytes;
  for (int byte = 1; byte < 256; ++byte) bytes += static_cast<char>(byte);
  return bytes;
}
std::string EveryByteWritten() {
  std::string bytes;
  for (int byte = 1; byte < 32; ++byte) bytes += {'^', static_cast<char>('@' + byte)};
  return bytes + EveryByte().substr(31);
}

struct StringCase {
  const char* name;
  std::string given;
  std::string written;
};

const StringCase kStringCases[] = {
    {"LineBreaksThatWouldEndTheDrawing", "x\r\n0\r\nEOF", "x^M^J0^M^JEOF"},
    {"Tab", "A\tB", "A^IB"},
    {"FirstAndLastControlCharacters", "\x01-\x1F", "^A-^_"},
    {"EscapeAndBackspace", "\x1b[0m\b", "^[[0m^H"},
    {"OnlyControlCharacters", "\n\n", "^J^J"},
    // Everything else is written as given: the caret itself, a caret form typed by the caller,
    // DEL, and the bytes above 127.
    {"CaretAsGiven", "^", "^"},
    {"CaretFormAsGiven", "a^Jb", "a^Jb"},
    {"DeleteAndHighBytes", "\x7F\x80\xE9\xFF", "\x7F\x80\xE9\xFF"},
    {"EveryByte", EveryByte(), EveryByteWritten()},
    {"Plain", "WALLS 2", "WALLS 2"},
    {"Empty", "", ""},
    // Longer than a record holds: passed on in parts, with a control character on both sides
    // of the place where the first part ends.
    {"LongerThanTheRecord", std::string(490, 'L') + "\t" + std::string(30, 'x') + "\n" +
                                std::string(600, 'y'),
     std::string(490, 'L') + "^I" + std::string(30, 'x') + "^J" + std::string(600, 'y')},
};

// The drawing that `write` makes with `value` as each of its strings.
std::string WrittenWith(void (*write)(const char*), const std::string& value) {
  const char* text = value.c_str();
  return vormalin_test::Written([write, text] { write(text); });
}

// The same drawing with each value line "@" replaced by `value`.
std::string Replaced(const std::string& drawing, const std::string& value) {
  std::string result;
  size_t from = 0;
  for (size_t at; (at = drawing.find("\r\n", from)) != std::string::npos; from = at + 2) {
    const std::string line = drawing.substr(from, at - from);
    result += (line == "@" ? value : line) + "\r\n";
  }
  return result;
}

// Every procedure that takes a string writes it through the same value path: a layer's name,
// a view's name, a text and an entity's layer. Each case gives the drawing written with the
// marker "@" in place of the string, the value line alone changed.
TEST(Strings, ControlCharactersAreWrittenInCaretNotation) {
  void (*const writers[])(const char*) = {
      [](const char* s) { DXFADDLAYER(s, 7); },
      [](const char* s) { DXFADDVIEW(s, 1, 2, 3, 4); },
      [](const char* s) { DXFADDTEXT10(1, 2, 0, 0.5, 0, s, "L"); },
      [](const char* s) { DXFADDTEXT11(1, 2, 0, 0.5, 0, 1, 2, s, "L"); },
      [](const char* s) { DXFADDPOINT(1, 2, 3, s); },
      [](const char* s) { DXFADDXAXIS(0, 0, 1, 1, s); },
  };
  for (const StringCase& c : kStringCases) {
    SCOPED_TRACE(c.name);
    for (auto* write : writers) {
      const std::string marked = WrittenWith(write, "@");
      ASSERT_NE(marked.find("\r\n@\r\n"), std::string::npos);
      EXPECT_TRUE(SameText(Replaced(marked, c.written), WrittenWith(write, c.given)));
    }
  }
}

#if !defined(_WIN32)
// A layer is read eight bytes at a time where the read stays within its page: a layer whose NUL
// is the last byte before a page that may not be read, at every length and so at every
// alignment, and one with a control character near that end, is written whole, and no read
// strays into the next page (which would end the test with a fault).
TEST(Strings, LayersThatEndAtAPageThatCannotBeReadAreWrittenWhole) {
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  void* const pages = mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE,
                           MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(pages, MAP_FAILED);
  char* const end = static_cast<char*>(pages) + page;
  ASSERT_EQ(mprotect(end, page, PROT_NONE), 0);
  const std::string marked = WrittenWith([](const char* s) { DXFADDPOINT(1, 2, 3, s); }, "@");
  for (size_t length = 0; length <= 24; ++length) {
    for (const bool control : {false, true}) {
      SCOPED_TRACE(std::to_string(length) + (control ? " with a tab" : ""));
      std::string given;
      for (size_t i = 0; i < length; ++i) given += static_cast<char>('A' + i);
      std::string written = given;
      if (control && length > 0) {
        given[length - 1] = '\t';
        written.replace(length - 1, 1, "^I");
      }
      char* const layer = end - length - 1;
      std::memcpy(layer, given.c_str(), length + 1);
      const std::string drawing =
          vormalin_test::Written([layer] { DXFADDPOINT(1, 2, 3, layer); });
      EXPECT_TRUE(SameText(Replaced(marked, written), drawing));
    }
  }
  munmap(pages, 2 * page);
}
#endif

}  // namespace
