// The pen of a drawing: the colour and the line type that the entity records written after it
// carry (Record::Entity writes them after the layer). It writes nothing itself.

#include "output_file.h"
#include "writers.h"

namespace vormalin::body {

namespace {
constexpr int kByBlock = 0;
constexpr int kByLayer = 256;
}  // namespace

// Colour -1 (none), 0 (BYBLOCK), 1 to 255 or 256 (BYLAYER); a line type name shorter than 256
// bytes, or null or "" for none. Anything else is refused and the pen stays as it was. Writes
// nothing, so it needs no open drawing; DXFOPEN unsets the global drawing's pen.
int DXFSETPEN(OutputFile& file, int16_t Color, const char* LineType) {
  if (Color != kNoPenColor && (Color < kByBlock || Color > kByLayer)) return Refuse(file);
  if (LineType != nullptr) {
    int n = 0;
    while (n < kPenNameSize && LineType[n] != '\0') ++n;
    if (n == kPenNameSize) return Refuse(file);
  }
  SetPen(file, Color, LineType);
  return file.error.load(std::memory_order_relaxed);  // as every call on a failed drawing
}

}  // namespace vormalin::body
