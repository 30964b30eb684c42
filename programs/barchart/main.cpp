// ZORBAN2 - asks for ten values, for the point numbers 0 to 9, and writes them as a bar chart
// into ZORBAN2.DXF in the current directory: one bar per value, a horizontal and a vertical
// axis, and a title one unit above the largest value (or at height 1 when none is above 0).
//
// The drawing is written while the user answers: the header and tables before the first
// question, each bar as soon as its value is read, the axes and the title after the last.
// An answer that is not a number ends the program with runtime error 106; the drawing then
// stays unfinished.
#include <cstddef>
#include <cstdint>

#include "console.h"
#include "failure.h"
#include "number_reader.h"
#include "vormalin.h"

namespace {

constexpr char kFileName[] = "ZORBAN2.DXF";
constexpr char kTitleLayer[] = "TITLE";
constexpr char kBarLayer[] = "BARS";
constexpr char kAxisLayer[] = "AXES";
constexpr char kTitle[] = "Vormalin Bar Chart Demo";
constexpr int16_t kPoints = 10;

// Ends the program with runtime error 106 for an answer that is not a number. Not inlined, so
// that the error address, its return address, is the place in the program that read the
// answer.
[[gnu::noinline]] void CheckNumber(zorban::LineContent content) {
  if (content == zorban::LineContent::kNotANumber) {
    vormalin::RuntimeError(vormalin::kInvalidNumericFormat, VORMALIN_RETURN_ADDRESS());
  }
}

// What an answer can use of one input line: the separators before the number are passed
// over, and of the rest only the first characters that can count are kept, so that a line of
// any length takes this fixed buffer.
struct AnswerLine {
  char text[zorban::kNumberTextLimit];
  size_t length;
};

// The next input line without its line feed; false once the input has ended and no byte of
// it is left.
bool ReadLine(AnswerLine& line) {
  line.length = 0;
  bool read = false;
  for (int c; (c = ConsoleReadByte()) >= 0;) {
    read = true;
    if (c == '\n') return true;
    const char byte = static_cast<char>(c);
    if (line.length == 0 && zorban::IsSeparator(byte)) continue;
    if (line.length < sizeof line.text) line.text[line.length++] = byte;
  }
  return read;
}

// The answer to one prompt. A line of blanks and control characters gets no new prompt: the
// answer is on a later line. When the input ends before a number, the answer is 0.
double ReadAnswer() {
  AnswerLine line;
  while (ReadLine(line)) {
    const zorban::LineValue answer = zorban::ReadValue({line.text, line.length});
    CheckNumber(answer.content);
    if (answer.content == zorban::LineContent::kNumber) return answer.value;
  }
  return 0.0;
}

}  // namespace

int main() {
  ConsoleWrite("Testing VORMALIN DLL. Creating DXF file: ");
  ConsoleWriteLine(kFileName);

  // The maximum starts at 0, not at the first value, so the title never stands below y = 1.
  double maximum = 0.0;

  DXFOPEN(kFileName);
  DXFHEADER(1.0, 1.0, 10.0, 10.0);
  DXFSTARTTABLES(3);
  DXFADDLAYER(kTitleLayer, 3);
  DXFADDLAYER(kBarLayer, 7);
  DXFADDLAYER(kAxisLayer, 1);
  DXFSTARTVIEWTABLE(0);
  DXFENDTABLES();

  double values[kPoints];
  for (int16_t n = 0; n < kPoints; ++n) {
    char prompt[] = "Enter the Y value for point number 0 ";
    prompt[sizeof prompt - 3] = static_cast<char>('0' + n);
    ConsoleWrite(prompt);
    values[n] = ReadAnswer();
    if (values[n] > maximum) maximum = values[n];
    DXFADDBAR(static_cast<double>(n), 0.0, 1.0, values[n], kBarLayer);
  }

  DXFADDXAXIS(0.0, 0.0, 10.0, kPoints, kAxisLayer);
  DXFADDYAXIS(0.0, 0.0, maximum, 10, kAxisLayer);
  DXFADDTEXT10(2.0, maximum + 1.0, 0.0, 0.25, 0.0, kTitle, kTitleLayer);
  DXFCLOSE();

  ConsoleWriteLine("Test Complete. DXF file closed.");
  ConsoleWriteLine("Use Corel Draw, Micrografx Designer etc to view.");
  return 0;
}
