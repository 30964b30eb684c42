/* vormalin.h - write drawings in the ASCII DXF format, one call at a time.

   USAGE

     DXFSETDECIMALS(3);                    optional: reals with 3 decimals from now on (default 1)
     DXFOPEN("PLAN.DXF");                  create (or truncate) the file; "" writes to stdout
     DXFHEADER(0, 0, 10, 10);              HEADER section: drawing extents
     DXFSTARTTABLES(1);                    TABLES: line type CONTINUOUS, LAYER table head
     DXFADDLAYER("WALLS", 7);              one layer entry, any number of times
     DXFSTARTVIEWTABLE(0);                 end of the layers, VIEW table head
     DXFADDVIEW("ALL", 10, 10, 5, 5);      one view entry, any number of times
     DXFENDTABLES();                       end of the tables, start of the ENTITIES section
     DXFADDLINE(0, 0, 0, 10, 10, 0, "WALLS");
     ...                                   entities and chart elements, any number and order
     DXFCLOSE();                           end of the ENTITIES section, EOF; closes the file

   Every procedure writes its groups at once, in the order of the calls; the library keeps
   nothing of the drawing and checks neither its arguments nor the order of the calls. One
   drawing is open at a time. Every group is two lines, code then value, each ended by CR LF.
   Every real is written with one decimal, rounded half away from zero from its 18-digit
   decimal value: 0.25 -> "0.3", 0.15 -> "0.1" (the double lies below the tie), -0.04 -> "-0.0";
   from 10^36 up, and for the axis labels' positions and heights, in scientific notation.
   DXFSETDECIMALS chooses another number of decimals, 0 to 18, for the whole process.

   Strings are read only during the call and written byte for byte, except that a control
   character (1 to 31) is written in caret notation, "a\nb" -> "a^Jb"; a null string writes an
   empty value line. No procedure returns an error: an output failure, a call while no drawing
   is open, or an unmasked floating-point fault in the library's own arithmetic ends the
   calling process with the report "Runtime error N at SSSS:OOOO." and exit status N
   (3 path not found, 4 too many open files, 5 access denied, 6 invalid handle, 101 disk
   write error, 105 file not open for output, 200 division by zero, 205 overflow,
   206 underflow, 207 invalid operation).

   Every procedure is exported under its name and, on Windows, under the ordinal noted beside
   it. */
#ifndef VORMALIN_H
#define VORMALIN_H

#include <stdint.h>

#if defined(_WIN32)
#  define VORMALIN_API
#elif defined(__GNUC__)
#  define VORMALIN_API __attribute__((visibility("default")))
#else
#  define VORMALIN_API
#endif

/* The calling convention: on 32-bit Windows the one its callers expect of a DLL (the callee
   pops its arguments), the platform's only one everywhere else. */
#if defined(_WIN32) && !defined(_WIN64)
#  define VORMALIN_CALL __stdcall
#else
#  define VORMALIN_CALL
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The drawing file. */
VORMALIN_API void VORMALIN_CALL DXFOPEN(const char *FileName);                    /*  1 */
VORMALIN_API void VORMALIN_CALL DXFCLOSE(void);                                   /* 19 */

/* HEADER and TABLES sections, opening the ENTITIES section. */
VORMALIN_API void VORMALIN_CALL DXFHEADER(double MinX, double MinY,               /*  2 */
                                          double MaxX, double MaxY);
VORMALIN_API void VORMALIN_CALL DXFSTARTTABLES(int16_t LayerCount);               /*  3 */
VORMALIN_API void VORMALIN_CALL DXFADDLAYER(const char *Layer, int16_t Color);    /*  4 */
VORMALIN_API void VORMALIN_CALL DXFSTARTVIEWTABLE(int16_t ViewCount);             /*  5 */
VORMALIN_API void VORMALIN_CALL DXFADDVIEW(const char *ViewName, double Height,   /*  6 */
                                           double Width, double CenterX,
                                           double CenterY);
VORMALIN_API void VORMALIN_CALL DXFENDTABLES(void);                               /*  7 */

/* Entities. */
VORMALIN_API void VORMALIN_CALL DXFADDTEXT11(double X, double Y, double Z,        /*  8 */
                                             double Height, double Rotation,
                                             int16_t VerticalAlign,
                                             int16_t HorizontalJustify,
                                             const char *Text, const char *Layer);
VORMALIN_API void VORMALIN_CALL DXFADDTEXT10(double X, double Y, double Z,        /*  9 */
                                             double Height, double Rotation,
                                             const char *Text, const char *Layer);
VORMALIN_API void VORMALIN_CALL DXFADDPOINT(double X, double Y, double Z,         /* 10 */
                                            const char *Layer);
VORMALIN_API void VORMALIN_CALL DXFADDARC(double X, double Y, double Z,           /* 11 */
                                          double Radius, double StartAngle,
                                          double EndAngle, const char *Layer);
VORMALIN_API void VORMALIN_CALL DXFADDSOLID(double X1, double Y1, double Z1,      /* 12 */
                                            double X2, double Y2, double Z2,
                                            double X3, double Y3, double Z3,
                                            double X4, double Y4, double Z4,
                                            const char *Layer);
VORMALIN_API void VORMALIN_CALL DXFADDLINE(double X1, double Y1, double Z1,       /* 13 */
                                           double X2, double Y2, double Z2,
                                           const char *Layer);
VORMALIN_API void VORMALIN_CALL DXFADDPOLY(const char *Layer);                    /* 14 */
VORMALIN_API void VORMALIN_CALL DXFADDVERTEX(double X, double Y, double Z,        /* 15 */
                                             double StartWidth, double EndWidth,
                                             const char *Layer);
VORMALIN_API void VORMALIN_CALL DXFENDPOLY(void);                                 /* 16 */
VORMALIN_API void VORMALIN_CALL DXFADD3DFACE(double X1, double Y1, double Z1,     /* 17 */
                                             double X2, double Y2, double Z2,
                                             double X3, double Y3, double Z3,
                                             double X4, double Y4, double Z4,
                                             const char *Layer);
VORMALIN_API void VORMALIN_CALL DXFADDCIRCLE(double X, double Y, double Z,        /* 18 */
                                             double Radius, double Thickness,
                                             const char *Layer);

/* Chart elements. */
VORMALIN_API void VORMALIN_CALL DXFADDBAR(double X, double Y, double Width,       /* 20 */
                                          double Height, const char *Layer);
VORMALIN_API void VORMALIN_CALL DXFADDXAXIS(double XStart, double Y, double XEnd, /* 21 */
                                            int16_t Divisions, const char *Layer);
VORMALIN_API void VORMALIN_CALL DXFADDYAXIS(double X, double YStart, double YEnd, /* 22 */
                                            int16_t Divisions, const char *Layer);

/* Unload notification: writes nothing (an unclosed drawing stays unfinished), returns 1. */
VORMALIN_API int16_t VORMALIN_CALL WEP(int16_t Reason);                           /* 23 */

/* The number of decimals of every real written in fixed notation (coordinates, sizes, widths,
   angles, the axis labels' texts), 1 until set: 0 to 18, below 0 counts as 0, above 18 as 18.
   With 0 the text has no point. Holds for the process, across DXFCLOSE and DXFOPEN, until set
   again; writes nothing, so it needs no open drawing. Safe to call from any thread.
   With 4: 0.12345 -> "0.1235"; with 2: 2.675 -> "2.67" (the double lies below the tie);
   with 0: 2.5 -> "3". */
VORMALIN_API void VORMALIN_CALL DXFSETDECIMALS(int16_t Decimals);                 /* 24 */

#ifdef __cplusplus
}
#endif

#endif /* VORMALIN_H */
