// The body of every writer: one ordinary function per procedure, with the procedure's own
// name and parameters after the drawing it writes. Both faces call it: the procedure on the
// global drawing, and its _R twin on the caller's drawing. Each returns what Record::End
// returns: 0, or the drawing's first failure; the words beyond the 24 return 201 as well, for
// an argument they refuse (Refuse, output_file.h), with nothing written.
//
// A writer's body is declared and its faces are defined by library/cmake/exports.cmake, made
// from its declaration in vormalin.h (bodies.h and faces.cpp in the build): a new writer needs
// its prototype in the header and its body in the source of its kind (sections.cpp,
// entities.cpp, chart.cpp, pen.cpp, tables.cpp, blocks.cpp, outlines.cpp, groups.cpp),
// nothing else here.
//
// A body's failed check names its place in the body itself: Record::End reads its own return
// address, a byte of the body's call of it (output_file.h).
#pragma once

#include <cstdint>

#include "bodies.h"
#include "output_file.h"

namespace vormalin::body {

// Its faces are written by hand (output_file.cpp), as the open's: the groups that end a
// drawing, then the close of its target.
int DXFCLOSE(OutputFile& file);

// Groups that the fixed section procedures and the words' write alike (sections.cpp), each
// into the caller's record, whose End is the check: the HEADER up to its extents; TABLES up
// to the LTYPE table's count; the LTYPE entry CONTINUOUS.
void HeaderWithExtents(Record& record, double MinX, double MinY, double MaxX, double MaxY);
void TablesWithLineTypes(Record& record);
void ContinuousLineType(Record& record);

}  // namespace vormalin::body
