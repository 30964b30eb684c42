// OutputFile, the library's one drawing file, and the framing of every DXF group as two
// lines: the group code, then the value, each ended by CR LF. Each Group function writes one
// group and then checks the outcome: after a failed output request, or when no drawing is
// open, it ends the calling process with the runtime error report, naming as the error
// address the place in the library that wrote the group.
#pragma once

#include <cstdint>

#include "extended.h"

// Error addresses, the one rule. A failed check names its place by the return address of the
// call that made the check (RuntimeError in failure.h reports the byte before it, inside the
// call instruction). For that place to lie in the exported procedure the caller called:
// - a function that checks is a call of its own, never expanded where it is used
//   (VORMALIN_CHECKS), and reads its own return address;
// - every function between an exported procedure and such a call is expanded into the
//   procedure (VORMALIN_IN_PROCEDURE);
// - no such call is made a tail call, a jump that would leave the caller's return address
//   instead: the writers are built with -fno-optimize-sibling-calls (library/CMakeLists.txt).
#define VORMALIN_CHECKS [[gnu::noinline]]
#define VORMALIN_IN_PROCEDURE [[gnu::always_inline]] inline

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
// record but SEQEND.
VORMALIN_IN_PROCEDURE void EntityStart(const char* type, const char* layer) {
  GroupString(0, type);
  GroupString(8, layer);
}

}  // namespace vormalin
