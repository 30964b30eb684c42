// Single groups, for a record the library has no writer for (a TEXT with a style, a TRACE, an
// ATTDEF): a code from 0 to 1071 and a value written by the rules of every group, a string
// with its control characters in caret notation, a real with the drawing's decimals, an
// integer as FormatInteger writes it. A code outside 0 to 1071 is refused. Each group goes to
// the drawing as a record of its own: what it belongs to is the caller's.

#include "output_file.h"
#include "writers.h"

namespace vormalin::body {

namespace {
constexpr int kLastCode = 1071;
bool InRange(int code) { return code >= 0 && code <= kLastCode; }
}  // namespace

int DXFADDGROUP(OutputFile& file, int16_t Code, const char* Value) {
  if (!InRange(Code)) return Refuse(file);
  Record record(file);
  record.String(Code, Value);
  return record.End();
}

int DXFADDREALGROUP(OutputFile& file, int16_t Code, double Value) {
  if (!InRange(Code)) return Refuse(file);
  Record record(file);
  record.Fixed(Code, Value);
  return record.End();
}

int DXFADDINTGROUP(OutputFile& file, int16_t Code, int32_t Value) {
  if (!InRange(Code)) return Refuse(file);
  Record record(file);
  record.Integer(Code, Value);
  return record.End();
}

}  // namespace vormalin::body
