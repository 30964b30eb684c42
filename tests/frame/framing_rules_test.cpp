// The fuzzer's framing checker (tests/support/framing.h) keeps the rules of framing.rules: it
// accepts and rejects the drawings of tests/support/framing.cases as the table says, as
// framing.py does for the same table (framing_rules.py).
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "framing.h"

namespace {

// "A\\tB\\r\\n" -> "A\tB\r\n": the table's escapes \r, \n, \t and \xHH.
std::string Unescaped(const std::string& text) {
  std::string bytes;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 >= text.size()) {
      bytes += text[i];
      continue;
    }
    const char kind = text[++i];
    if (kind == 'x' && i + 2 < text.size()) {
      bytes += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      bytes += kind == 'r' ? '\r' : kind == 'n' ? '\n' : kind == 't' ? '\t' : kind;
    }
  }
  return bytes;
}

TEST(FramingRules, TheFuzzersCheckerFollowsTheTable) {
  const vormalin_test::Framing framing(VORMALIN_FRAMING_RULES);
  std::ifstream table(VORMALIN_FRAMING_CASES);
  ASSERT_TRUE(table) << VORMALIN_FRAMING_CASES;
  int cases = 0;
  for (std::string line; std::getline(table, line);) {
    if (line.empty() || line[0] == '#') continue;
    const size_t first = line.find(' ');
    const size_t second = line.find(' ', first + 1);
    ASSERT_NE(second, std::string::npos) << line;
    const bool accepted = line.substr(0, first) == "accept";
    const bool begins_with_header = line.substr(first + 1, second - first - 1) == "header";
    const auto problem = framing.Check(Unescaped(line.substr(second + 1)), begins_with_header);
    EXPECT_EQ(!problem.has_value(), accepted) << line << (problem ? ": " + problem->what : "");
    ++cases;
  }
  EXPECT_GT(cases, 0);
}

}  // namespace
