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

}  // namespace vormalin::body
