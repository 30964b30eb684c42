// The bodies of the writers of real drawings' words: the pen, units, line types, layers with a
// line type and a state, blocks and inserts, closed polylines with bulges, and single groups.
// Each has the procedure's own name and parameters after the drawing it writes; both faces
// call it (words_faces.cpp). Each returns 0, the drawing's first failure (what Record::End
// returns), or 201 for an argument it refuses, with nothing written.
#pragma once

#include <cstdint>

#include "output_file.h"

namespace vormalin::body {

// pen.cpp
int DXFSETPEN(OutputFile& file, int16_t Color, const char* LineType);

// tables.cpp
int DXFHEADERUNITS(OutputFile& file, double MinX, double MinY, double MaxX, double MaxY,
                   int16_t Units);
int DXFSTARTLTYPETABLE(OutputFile& file, int16_t LineTypeCount);
int DXFADDLINETYPE(OutputFile& file, const char* Name, const char* Description,
                   int16_t ElementCount, const double* Elements);
int DXFADDSTDLINETYPE(OutputFile& file, const char* Name, double DashLength);
int DXFSTARTLAYERTABLE(OutputFile& file, int16_t LayerCount);
int DXFADDLAYERLTYPE(OutputFile& file, const char* Layer, int16_t Color, const char* LineType,
                     int16_t State);

// blocks.cpp
int DXFSTARTBLOCKS(OutputFile& file);
int DXFSTARTBLOCK(OutputFile& file, const char* Name, double X, double Y, double Z,
                  const char* Layer);
int DXFENDBLOCK(OutputFile& file);
int DXFENDBLOCKS(OutputFile& file);
int DXFADDINSERT(OutputFile& file, const char* Name, double X, double Y, double Z,
                 double XScale, double YScale, double ZScale, double Rotation, const char* Layer);
int DXFADDINSERTARRAY(OutputFile& file, const char* Name, double X, double Y, double Z,
                      double XScale, double YScale, double ZScale, double Rotation,
                      int16_t Columns, int16_t Rows, double ColumnSpacing, double RowSpacing,
                      const char* Layer);

// outlines.cpp
int DXFADDPOLYFLAGS(OutputFile& file, int16_t Flags, const char* Layer);
int DXFADDBULGEVERTEX(OutputFile& file, double X, double Y, double Z, double StartWidth,
                      double EndWidth, double Bulge, const char* Layer);

// groups.cpp
int DXFADDGROUP(OutputFile& file, int16_t Code, const char* Value);
int DXFADDREALGROUP(OutputFile& file, int16_t Code, double Value);
int DXFADDINTGROUP(OutputFile& file, int16_t Code, int32_t Value);

}  // namespace vormalin::body
