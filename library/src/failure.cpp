// The runtime error report, formed here and shown by the platform layer.
#include "failure.h"

#include "extended.h"
#include "platform.h"

namespace vormalin {
namespace {

// The error address of an arithmetic fault, which has no place of its own.
inline constexpr uint16_t kNoAddress = 0xFFFF;

char* PutText(char* out, const char* text) {
  while (*text != '\0') *out++ = *text++;
  return out;
}

char* PutDecimal(char* out, unsigned value) {
  char digits[10];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (count > 0) *out++ = digits[--count];
  return out;
}

// Exactly four upper-case digits: 0x2A -> "002A".
char* PutHex4(char* out, uint16_t value) {
  static constexpr char kHexDigits[] = "0123456789ABCDEF";
  for (int shift = 12; shift >= 0; shift -= 4) *out++ = kHexDigits[(value >> shift) & 0xF];
  return out;
}

}  // namespace

// FormatRuntimeError(105, 1, 0x2A3C) -> "Runtime error 105 at 0001:2A3C."
int FormatRuntimeError(int number, uint16_t section, uint16_t offset, char* out) {
  char* end = PutText(out, "Runtime error ");
  end = PutDecimal(end, static_cast<unsigned>(number));
  end = PutText(end, " at ");
  end = PutHex4(end, section);
  *end++ = ':';
  end = PutHex4(end, offset);
  *end++ = '.';
  *end = '\0';
  return static_cast<int>(end - out);
}

int FormatReport(int number, const void* address, char* out) {
  if (address == nullptr) return FormatRuntimeError(number, kNoAddress, kNoAddress, out);
  const platform::CodeAddress place =
      platform::LocateCode(static_cast<const char*>(address) - 1);
  return FormatRuntimeError(number, place.section, place.offset, out);
}

void RuntimeError(int number, const void* address) {
  char message[kMessageSize];
  FormatReport(number, address, message);
  platform::ShowErrorAndExit(message, number);
}

int UnmaskedFault(unsigned flags) {
  if (flags == 0) return 0;
  const unsigned faults = flags & platform::UnmaskedFaults();
  if (faults == 0) return 0;
  int number = kInvalidFloatingPointOperation;  // invalid operation, and every other fault
  if ((faults & kFlagInvalid) == 0) {
    if ((faults & kFlagDivideByZero) != 0) {
      number = kDivisionByZero;
    } else if ((faults & kFlagOverflow) != 0) {
      number = kFloatingPointOverflow;
    } else if ((faults & kFlagUnderflow) != 0) {
      number = kFloatingPointUnderflow;
    }
  }
  return number;
}

void CheckArithmetic(unsigned flags) {
  if (const int number = UnmaskedFault(flags); number != 0) RuntimeError(number, nullptr);
}

}  // namespace vormalin
