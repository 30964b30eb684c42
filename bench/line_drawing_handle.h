/* The LINE drawing of line_drawing.h on a drawing of the caller's own: every group from the
   header to the last LINE, then the close. Returns the results of the calls or'ed together,
   0 when every call succeeded. */
#ifndef BENCH_LINE_DRAWING_HANDLE_H
#define BENCH_LINE_DRAWING_HANDLE_H

#include <stdint.h>

#include "line_drawing.h"
#include "vormalin.h"

static inline int32_t WriteLinesAndClose(DXFDRAWING* d, const struct LineDrawing* lines) {
  int32_t r = DXFHEADER_R(d, 0.0, 0.0, LineMaxX(lines), LineMaxY(lines));
  r |= DXFSTARTTABLES_R(d, 1);
  r |= DXFADDLAYER_R(d, kLineLayer, kLineLayerColor);
  r |= DXFSTARTVIEWTABLE_R(d, 0);
  r |= DXFENDTABLES_R(d);
  for (long i = 0; i < lines->n; ++i) {
    r |= DXFADDLINE_R(d, LineStartX(lines, i), LineStartY(lines, i), 0.0, LineEndX(lines, i),
                      LineEndY(lines, i), 0.0, kLineLayer);
  }
  return r | DXFCLOSE_R(d);
}

#endif
