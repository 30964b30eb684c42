// The number of decimals of every real that the writers put in fixed notation: one unless the
// caller asks for another, with DXFSETDECIMALS for the drawing of the 24 procedures (the
// setting then holds across its drawings) or DXFSETDECIMALS_R for a drawing of its own. A
// Record reads its drawing's setting once, when it begins.
//
//   decimals 1 (the default): FormatDecimals(0.25, 1) -> "0.3"
//   decimals 4: 0.12345 -> "0.1235";  decimals 0: 2.5 -> "3" (no point)
#pragma once

#include "extended.h"
#include "format.h"

namespace vormalin {

inline constexpr int kDefaultDecimals = 1;

// The value in fixed notation with `decimals` decimals: FormatReal(value, 0, decimals), which
// counts below 0 as 0 and above 18 as 18, and for the default FormatFixed, its fast form.
// `out` holds kRealTextSize characters.
inline int FormatDecimals(Extended value, int decimals, char* out) {
  if (decimals == kDefaultDecimals) [[likely]] return FormatFixed(value, out);
  return FormatReal(value, 0, decimals, out);
}
// The same for a Double, whose every form starts from its own bits (format.h); returns the
// end of the text.
[[gnu::always_inline]] inline char* AppendDecimals(double value, int decimals, char* out) {
  if (decimals == kDefaultDecimals) [[likely]] return AppendFixed(value, out);
  return AppendDecimalsOutOfLine(value, decimals, out);
}

}  // namespace vormalin
