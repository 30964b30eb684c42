// DXFSETDECIMALS: the number of decimals of the fixed renderings, for the whole process.
#include "decimals.h"

#include <cstdint>

#include "vormalin.h"

namespace vormalin {

// The most decimals that FormatReal writes.
inline constexpr int kMostDecimals = 18;

constinit std::atomic<int> chosen_decimals{kDefaultDecimals};

}  // namespace vormalin

// Sets the number of decimals of every real written in fixed notation from now on, in this
// drawing and the later ones: below 0 counts as 0, above 18 as 18. Writes nothing, so it needs
// no open drawing. Each call is one atomic store: any thread may make it.
extern "C" VORMALIN_API void VORMALIN_CALL DXFSETDECIMALS(int16_t Decimals) {
  int decimals = Decimals;
  if (decimals < 0) decimals = 0;
  if (decimals > vormalin::kMostDecimals) decimals = vormalin::kMostDecimals;
  vormalin::chosen_decimals.store(decimals, std::memory_order_relaxed);
}
