// OutputFile, the library's one drawing file, and the framing of every DXF group as two
// lines: the group code, then the value, each ended by CR LF. Each Group function writes one
// group and then checks the outcome: after a failed output request, or when no drawing is
// open, it ends the calling process with the runtime error report, naming as the error
// address the place in the library that wrote the group.
#pragma once

#include <cstdint>

#include "extended.h"

namespace vormalin {

inline constexpr char LineBreak[] = "\r\n";

// Value written as stored (a literal) or byte for byte (a caller's string), except that a
// control character is written in caret notation ("\t" -> "^I"), so that no string can end
// its line early; null writes an empty value line.
void GroupString(int code, const char* value);

// Value rendered from a real: FormatDecimals (one decimal unless the caller chose another
// number), FormatWhole or FormatScientific.
void GroupFixed(int code, double value);
void GroupFixed(int code, Extended value);
void GroupWhole(int code, Extended value);
void GroupScientific(int code, Extended value);

// Value rendered by FormatInteger.
void GroupInteger(int code, int32_t value);

// Group 0 with the entity's type name, then group 8 with the layer: the start of every entity
// record but SEQEND. Inline, so that the error address of its checks lies in the writer.
[[gnu::always_inline]] inline void EntityStart(const char* type, const char* layer) {
  GroupString(0, type);
  GroupString(8, layer);
}

}  // namespace vormalin
