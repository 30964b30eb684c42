// The framing of a drawing, checked by the rules of framing.rules (beside this file), which
// framing.py follows for the Python tests too; the patterns are read from that file.
#pragma once

#include <cstddef>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vormalin_test {

class Framing {
 public:
  // The first rule that a drawing breaks: the byte where it shows, and what is wrong there.
  struct Problem {
    size_t at;
    std::string what;
  };

  explicit Framing(const std::string& rules_path) {
    std::ifstream in(rules_path);
    if (!in) throw std::runtime_error("cannot read " + rules_path);
    std::map<std::string, std::string> rules;
    for (std::string line; std::getline(in, line);) {
      const size_t space = line.find(' ');
      if (line.empty() || line[0] == '#' || space == std::string::npos) continue;
      rules[line.substr(0, space)] = line.substr(space + 1);
    }
    code_pattern_ = rules.at("code");
    code_ = std::regex(code_pattern_);
    first_ = Lines(rules.at("first"));
    last_ = Lines(rules.at("last"));
  }

  // The problem of a whole drawing, or none. `begins_with_header`: its first writing call was
  // DXFHEADER, so that its first groups are checked too.
  std::optional<Problem> Check(std::string_view text, bool begins_with_header) const {
    size_t lines = 0;
    size_t start = 0;
    for (size_t at = 0; at < text.size(); ++at) {
      if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') {
        if (lines % 2 == 0 && !IsCode(text.substr(start, at - start))) {
          return Problem{start, "a group code that is not " + code_pattern_};
        }
        ++lines;
        start = ++at + 1;
      } else if (static_cast<unsigned char>(text[at]) < ' ') {
        return Problem{at, "a control character within a line"};
      }
    }
    if (start != text.size()) return Problem{start, "a last line without CR LF"};
    if (lines % 2 != 0) return Problem{text.size(), "an odd number of lines"};
    if (!EndsWithLines(text, last_)) return Problem{text.size(), "not the last groups at the end"};
    if (begins_with_header && text.substr(0, first_.size()) != first_) {
      return Problem{0, "not the first groups at the start"};
    }
    return std::nullopt;
  }

 private:
  // The line matches the code pattern. The library writes few distinct codes, so each is
  // matched once and remembered: the regular expression alone would slow the fuzzer fivefold.
  bool IsCode(std::string_view line) const {
    const auto [known, added] = codes_.try_emplace(std::string(line), false);
    if (added) known->second = std::regex_match(known->first, code_);
    return known->second;
  }

  // "0 EOF" -> "0\r\nEOF\r\n"
  static std::string Lines(const std::string& words) {
    std::istringstream in(words);
    std::string text;
    for (std::string word; in >> word;) text += word + "\r\n";
    return text;
  }

  // The text ends with those whole lines.
  static bool EndsWithLines(std::string_view text, std::string_view lines) {
    if (text.size() < lines.size() || text.substr(text.size() - lines.size()) != lines) {
      return false;
    }
    return text.size() == lines.size() || text[text.size() - lines.size() - 1] == '\n';
  }

  std::string code_pattern_;
  std::regex code_;
  mutable std::unordered_map<std::string, bool> codes_;
  std::string first_;
  std::string last_;
};

}  // namespace vormalin_test
