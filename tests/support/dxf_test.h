// Helpers shared by the tests: expected text laid out as lines, drawings written to a
// temporary file, and a comparison that reports only the first difference.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <string_view>

#include "vormalin.h"

namespace vormalin_test {

// The lines, each ended by CR LF: Crlf({"0", "EOF"}) -> "0\r\nEOF\r\n".
inline std::string Crlf(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) {
    text.append(line);
    text.append("\r\n");
  }
  return text;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A fresh path in the test's temporary directory, unique to this process: its names carry a
// random prefix drawn once, not the process id, which is the same for every process under
// WebAssembly (and so for two test runs at once).
inline std::string TempPath(std::string_view name) {
  static const std::string prefix = [] {
    std::random_device device;
    std::ostringstream text;
    text << std::hex << device() << device();
    return text.str();
  }();
  const char* dir = std::getenv("TMPDIR");
  std::ostringstream path;
  path << (dir != nullptr && *dir != '\0' ? dir : "/tmp") << "/vormalin-" << prefix << "-"
       << name;
  return path.str();
}

// The whole file that DXFOPEN, `body` and DXFCLOSE write.
inline std::string Drawing(const std::function<void()>& body) {
  const std::string path = TempPath("drawing.dxf");
  DXFOPEN(path.c_str());
  body();
  DXFCLOSE();
  std::string text = ReadFile(path);
  std::remove(path.c_str());
  return text;
}

// What `body` alone writes: the drawing without the closing groups of DXFCLOSE.
inline std::string Written(const std::function<void()>& body) {
  static constexpr std::string_view kClosing = "0\r\nENDSEC\r\n0\r\nEOF\r\n";
  std::string text = Drawing(body);
  if (text.size() >= kClosing.size() &&
      std::string_view(text).substr(text.size() - kClosing.size()) == kClosing) {
    text.resize(text.size() - kClosing.size());
  }
  return text;
}

inline std::string Visible(std::string_view line) {
  std::string shown;
  for (char c : line) {
    if (c == '\r') {
      shown += "\\r";
    } else if (c == '\n') {
      shown += "\\n";
    } else {
      shown += c;
    }
  }
  return shown;
}

// Equal texts, or the first differing line (1-based) of each, with its line end shown.
inline ::testing::AssertionResult SameText(std::string_view expected, std::string_view actual) {
  if (expected == actual) return ::testing::AssertionSuccess();
  size_t at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
  const size_t line_start = std::string_view(expected.data(), at).rfind('\n');
  const size_t from = line_start == std::string_view::npos ? 0 : line_start + 1;
  const size_t line = static_cast<size_t>(std::count(expected.begin(), expected.begin() +
                                                      static_cast<std::ptrdiff_t>(from), '\n')) + 1;
  auto line_at = [from](std::string_view text) {
    if (from >= text.size()) return std::string("<end of text>");
    size_t end = text.find('\n', from);
    end = end == std::string_view::npos ? text.size() : end + 1;
    return Visible(text.substr(from, end - from));
  };
  return ::testing::AssertionFailure()
         << "texts differ at line " << line << " (byte " << at << ")\n  expected: "
         << line_at(expected) << "\n  actual:   " << line_at(actual)
         << "\n  sizes: expected " << expected.size() << ", actual " << actual.size();
}

}  // namespace vormalin_test
