// The number of decimals of every real that the writers put in fixed notation: one unless the
// caller asks for another with DXFSETDECIMALS. The setting belongs to the process and holds
// across drawings; it is read, never locked, on every rendering.
//
//   decimals 1 (the default): FormatDecimals(0.25) -> "0.3"
//   decimals 4: 0.12345 -> "0.1235";  decimals 0: 2.5 -> "3" (no point)
#pragma once

#include <atomic>

#include "extended.h"
#include "format.h"

namespace vormalin {

inline constexpr int kDefaultDecimals = 1;

// The setting itself, as the caller gave it; only DXFSETDECIMALS stores to it.
extern std::atomic<int> chosen_decimals;

// The value in fixed notation with the chosen number of decimals: FormatReal(value, 0, n),
// which counts n below 0 as 0 and above 18 as 18, and for the default FormatFixed, its fast
// form. `out` holds kRealTextSize characters.
inline int FormatDecimals(Extended value, char* out) {
  const int decimals = chosen_decimals.load(std::memory_order_relaxed);
  if (decimals == kDefaultDecimals) [[likely]] return FormatFixed(value, out);
  return FormatReal(value, 0, decimals, out);
}

}  // namespace vormalin
