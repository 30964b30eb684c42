// DXFSETDECIMALS: the number of decimals of the fixed renderings, for the whole process.
#include "decimals.h"

#include <cstdint>

#include "vormalin.h"

namespace vormalin {

constinit std::atomic<int> chosen_decimals{kDefaultDecimals};

}  // namespace vormalin

// Sets the number of decimals of every real written in fixed notation from now on, in this
// drawing and the later ones. The number is kept as given: FormatReal counts below 0 as 0 and
// above 18 as 18. Writes nothing, so it needs no open drawing. Each call is one atomic store:
// any thread may make it.
extern "C" VORMALIN_API void VORMALIN_CALL DXFSETDECIMALS(int16_t Decimals) {
  vormalin::chosen_decimals.store(Decimals, std::memory_order_relaxed);
}
