/* The sample drawing of ZORBAN1, written through the _R twins on the calling thread's
   drawing: the same source as the program's (on_handle.h). */
#include "vormalin.h"

_Thread_local DXFDRAWING *on_handle_drawing;
#include "on_handle.h"

#define SampleDrawingTables SampleDrawingTablesOnHandle
#define SampleDrawingEntities SampleDrawingEntitiesOnHandle
#include "sample_drawing.c"
