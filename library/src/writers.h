// The body of every writer: one ordinary function per procedure, with the procedure's own
// name and parameters after the drawing it writes. Both faces call it: the procedure of the 24
// on the global drawing, and its _R twin on the caller's drawing. Each returns what
// Record::End returns: 0, or the drawing's first failure.
//
// A writer's body is declared and its faces are defined by library/cmake/exports.cmake, made
// from its declaration in vormalin.h (bodies.h and faces.cpp in the build): a new writer needs
// its prototype in the header and its body in the source of its kind (sections.cpp,
// entities.cpp, chart.cpp), nothing else here.
//
// A body's failed check names its place in the body itself: Record::End reads its own return
// address, a byte of the body's call of it (output_file.h).
#pragma once

#include <cstdint>

#include "output_file.h"

#include "bodies.h"

namespace vormalin::body {

// Faces by hand (output_file.cpp), as the open's: the groups that end a drawing, then the close of its target.
int DXFCLOSE(OutputFile& file);

}  // namespace vormalin::body
