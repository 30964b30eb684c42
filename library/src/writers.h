// The body of every writer: one ordinary function per procedure, with the procedure's own
// name and parameters after the drawing it writes. Both faces call it (faces.cpp): the
// procedure of the 24 on the global drawing, and its _R twin on the caller's drawing. Each
// returns what Record::End returns: 0, or the drawing's first failure.
//
// A body's failed check names its place in the body itself: Record::End reads its own return
// address, a byte of the body's call of it (output_file.h).
#pragma once

#include <cstdint>

#include "output_file.h"

namespace vormalin::body {

// sections.cpp
int DXFHEADER(OutputFile& file, double MinX, double MinY, double MaxX, double MaxY);
int DXFSTARTTABLES(OutputFile& file, int16_t LayerCount);
int DXFADDLAYER(OutputFile& file, const char* Layer, int16_t Color);
int DXFSTARTVIEWTABLE(OutputFile& file, int16_t ViewCount);
int DXFADDVIEW(OutputFile& file, const char* ViewName, double Height, double Width,
               double CenterX, double CenterY);
int DXFENDTABLES(OutputFile& file);

// entities.cpp
int DXFADDTEXT11(OutputFile& file, double X, double Y, double Z, double Height, double Rotation,
                 int16_t VerticalAlign, int16_t HorizontalJustify, const char* Text,
                 const char* Layer);
int DXFADDTEXT10(OutputFile& file, double X, double Y, double Z, double Height, double Rotation,
                 const char* Text, const char* Layer);
int DXFADDPOINT(OutputFile& file, double X, double Y, double Z, const char* Layer);
int DXFADDARC(OutputFile& file, double X, double Y, double Z, double Radius, double StartAngle,
              double EndAngle, const char* Layer);
int DXFADDSOLID(OutputFile& file, double X1, double Y1, double Z1, double X2, double Y2,
                double Z2, double X3, double Y3, double Z3, double X4, double Y4, double Z4,
                const char* Layer);
int DXFADDLINE(OutputFile& file, double X1, double Y1, double Z1, double X2, double Y2,
               double Z2, const char* Layer);
int DXFADDPOLY(OutputFile& file, const char* Layer);
int DXFADDVERTEX(OutputFile& file, double X, double Y, double Z, double StartWidth,
                 double EndWidth, const char* Layer);
int DXFENDPOLY(OutputFile& file);
int DXFADD3DFACE(OutputFile& file, double X1, double Y1, double Z1, double X2, double Y2,
                 double Z2, double X3, double Y3, double Z3, double X4, double Y4, double Z4,
                 const char* Layer);
int DXFADDCIRCLE(OutputFile& file, double X, double Y, double Z, double Radius,
                 double Thickness, const char* Layer);

// chart.cpp
int DXFADDBAR(OutputFile& file, double X, double Y, double Width, double Height,
              const char* Layer);
int DXFADDXAXIS(OutputFile& file, double XStart, double Y, double XEnd, int16_t Divisions,
                const char* Layer);
int DXFADDYAXIS(OutputFile& file, double X, double YStart, double YEnd, int16_t Divisions,
                const char* Layer);

// output_file.cpp: the groups that end a drawing, then the close of its target.
int DXFCLOSE(OutputFile& file);

// The words beyond the 24. Each returns 201 as well, for an argument it refuses (Refuse,
// output_file.h), with nothing written.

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
