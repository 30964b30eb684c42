// DXFSETDECIMALS and its twin: the number of decimals of the fixed renderings of a drawing.
#include "decimals.h"

#include <cstdint>

#include "failure.h"
#include "output_file.h"
#include "vormalin.h"

// Sets the number of decimals of every real written in fixed notation from now on, in this
// drawing of the 24 procedures and the later ones. The number is kept as given: FormatReal
// counts below 0 as 0 and above 18 as 18. Writes nothing, so it needs no open drawing. Each
// call is one atomic store: any thread may make it; a drawing of a caller's own keeps its own.
extern "C" VORMALIN_API void VORMALIN_CALL DXFSETDECIMALS(int16_t Decimals) {
  vormalin::GlobalDrawing().decimals.store(Decimals, std::memory_order_relaxed);
}

// The same for a drawing of the caller's own, which starts with the default; returns the
// drawing's first failure, as every call on a failed drawing does.
extern "C" VORMALIN_API int32_t VORMALIN_CALL DXFSETDECIMALS_R(DXFDRAWING* Drawing,
                                                               int16_t Decimals) {
  if (Drawing == nullptr) return vormalin::kFileNotOpenForOutput;
  Drawing->decimals.store(Decimals, std::memory_order_relaxed);
  return Drawing->error.load(std::memory_order_relaxed);
}
