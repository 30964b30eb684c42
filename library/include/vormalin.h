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

   DRAWINGS OF THEIR OWN

     DXFDRAWING *d;
     if (DXFOPEN_R("PLAN.DXF", &d) != 0) { ...DXFREPORT_R(d, text, 40)...; DXFCLOSE_R(d); }
     DXFSETDECIMALS_R(d, 3);               optional, for this drawing alone (default 1)
     DXFHEADER_R(d, 0, 0, 10, 10);         the same writers, the handle first: DXFxxx_R
     ...
     int error = DXFCLOSE_R(d);            ends the drawing, releases the handle: 0 or the error

   Beside the one drawing of the 24 procedures, a caller may open any number of drawings of its
   own, each on a file (DXFOPEN_R) or on its own sink (DXFOPENSINK_R: memory, a socket, a
   script's file object). Their writers are the twins of the procedures, with the same
   parameters after the handle, and write the same bytes; but nothing here ends the process:
   each returns 0 or the number the report would carry (8 when memory is lacking, 105 for a
   null handle). After the first failure a drawing writes nothing more and every call returns
   that number: the file holds exactly the bytes written before it. DXFSYSERROR_R gives the
   system's own code of the failure (errno; GetLastError on Windows; a sink's result) and
   DXFREPORT_R its report. An unmasked floating-point fault in a chart helper is returned
   (200, 205, 206, 207), with nothing written for that call and the drawing still usable; the
   caller's floating-point environment is only read, never changed.

   Threads: a drawing is used by one thread at a time, and different drawings by any threads
   at once, without locks. A drawing used by two threads at once stays memory-safe, its groups
   mixed. The library installs no signal handler: a program that writes to a pipe or a socket
   should ignore SIGPIPE, and then gets 29 from the write that fails. A handle is not to be
   used after DXFCLOSE_R.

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

/* Each procedure is exported under the symbol version named by the last "Symbol version" line
   above it: the version node of the release that brought it, which it keeps. */

/* Symbol version VORMALIN_1.0: the procedures of release 1.0.0. */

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

/* Symbol version VORMALIN_1.1: the drawings of their own, release 1.1.0. */

/* A drawing of the caller's own, from DXFOPEN_R or DXFOPENSINK_R until DXFCLOSE_R. */
typedef struct DXFDRAWING DXFDRAWING;

/* The caller's sink: receives the drawing's bytes in order, in the blocks a disk file gets
   (128 bytes, the last one shorter, at DXFCLOSE_R). Returns 0 when it took all Size bytes; any
   other result is a write failure: the drawing fails with 29 and keeps the result as its
   system code. */
typedef int32_t(VORMALIN_CALL *DXFSINK)(void *Context, const char *Data, int32_t Size);

/* Opens a drawing on FileName by the rules of DXFOPEN ("" is standard output) and stores its
   handle in *Drawing, also when the open failed (the result says so, DXFSYSERROR_R and
   DXFREPORT_R tell more, DXFCLOSE_R releases it); only when memory is lacking is *Drawing
   NULL, with the result 8. A new drawing has 1 decimal, whatever DXFSETDECIMALS set. */
VORMALIN_API int32_t VORMALIN_CALL DXFOPEN_R(const char *FileName,                /* 25 */
                                             DXFDRAWING **Drawing);
/* The same on the caller's Sink, called with Context; a null Sink fails with 6. */
VORMALIN_API int32_t VORMALIN_CALL DXFOPENSINK_R(DXFSINK Sink, void *Context,     /* 26 */
                                                 DXFDRAWING **Drawing);
/* Ends the drawing as DXFCLOSE does (nothing more after a failure), passes on what is
   buffered, closes the file (never standard output) and releases the handle, always. Returns
   the first failure. */
VORMALIN_API int32_t VORMALIN_CALL DXFCLOSE_R(DXFDRAWING *Drawing);               /* 27 */
/* DXFSETDECIMALS for this drawing alone. */
VORMALIN_API int32_t VORMALIN_CALL DXFSETDECIMALS_R(DXFDRAWING *Drawing,          /* 28 */
                                                    int16_t Decimals);
/* The system's own code of the first failure, 0 when there is none or the library found it
   (105, 106, 200 to 207). */
VORMALIN_API int32_t VORMALIN_CALL DXFSYSERROR_R(const DXFDRAWING *Drawing);      /* 29 */
/* The report of the first failure, "Runtime error N at SSSS:OOOO.", NUL-terminated into Text
   of Size bytes (40 always suffice; a shorter one gets the start). Returns the length of the
   whole report, 0 (and "") when there is no failure. */
VORMALIN_API int32_t VORMALIN_CALL DXFREPORT_R(const DXFDRAWING *Drawing,         /* 30 */
                                               char *Text, int32_t Size);

/* The twins of the writers. */
VORMALIN_API int32_t VORMALIN_CALL DXFHEADER_R(DXFDRAWING *Drawing,               /* 31 */
                                               double MinX, double MinY,
                                               double MaxX, double MaxY);
VORMALIN_API int32_t VORMALIN_CALL DXFSTARTTABLES_R(DXFDRAWING *Drawing,          /* 32 */
                                                    int16_t LayerCount);
VORMALIN_API int32_t VORMALIN_CALL DXFADDLAYER_R(DXFDRAWING *Drawing,             /* 33 */
                                                 const char *Layer, int16_t Color);
VORMALIN_API int32_t VORMALIN_CALL DXFSTARTVIEWTABLE_R(DXFDRAWING *Drawing,       /* 34 */
                                                       int16_t ViewCount);
VORMALIN_API int32_t VORMALIN_CALL DXFADDVIEW_R(DXFDRAWING *Drawing,              /* 35 */
                                                const char *ViewName, double Height,
                                                double Width, double CenterX,
                                                double CenterY);
VORMALIN_API int32_t VORMALIN_CALL DXFENDTABLES_R(DXFDRAWING *Drawing);           /* 36 */
VORMALIN_API int32_t VORMALIN_CALL DXFADDTEXT11_R(DXFDRAWING *Drawing,            /* 37 */
                                                  double X, double Y, double Z,
                                                  double Height, double Rotation,
                                                  int16_t VerticalAlign,
                                                  int16_t HorizontalJustify,
                                                  const char *Text, const char *Layer);
VORMALIN_API int32_t VORMALIN_CALL DXFADDTEXT10_R(DXFDRAWING *Drawing,            /* 38 */
                                                  double X, double Y, double Z,
                                                  double Height, double Rotation,
                                                  const char *Text, const char *Layer);
VORMALIN_API int32_t VORMALIN_CALL DXFADDPOINT_R(DXFDRAWING *Drawing,             /* 39 */
                                                 double X, double Y, double Z,
                                                 const char *Layer);
VORMALIN_API int32_t VORMALIN_CALL DXFADDARC_R(DXFDRAWING *Drawing,               /* 40 */
                                               double X, double Y, double Z,
                                               double Radius, double StartAngle,
                                               double EndAngle, const char *Layer);
VORMALIN_API int32_t VORMALIN_CALL DXFADDSOLID_R(DXFDRAWING *Drawing,             /* 41 */
                                                 double X1, double Y1, double Z1,
                                                 double X2, double Y2, double Z2,
                                                 double X3, double Y3, double Z3,
                                                 double X4, double Y4, double Z4,
                                                 const char *Layer);
VORMALIN_API int32_t VORMALIN_CALL DXFADDLINE_R(DXFDRAWING *Drawing,              /* 42 */
                                                double X1, double Y1, double Z1,
                                                double X2, double Y2, double Z2,
                                                const char *Layer);
VORMALIN_API int32_t VORMALIN_CALL DXFADDPOLY_R(DXFDRAWING *Drawing,              /* 43 */
                                                const char *Layer);
VORMALIN_API int32_t VORMALIN_CALL DXFADDVERTEX_R(DXFDRAWING *Drawing,            /* 44 */
                                                  double X, double Y, double Z,
                                                  double StartWidth, double EndWidth,
                                                  const char *Layer);
VORMALIN_API int32_t VORMALIN_CALL DXFENDPOLY_R(DXFDRAWING *Drawing);             /* 45 */
VORMALIN_API int32_t VORMALIN_CALL DXFADD3DFACE_R(DXFDRAWING *Drawing,            /* 46 */
                                                  double X1, double Y1, double Z1,
                                                  double X2, double Y2, double Z2,
                                                  double X3, double Y3, double Z3,
                                                  double X4, double Y4, double Z4,
                                                  const char *Layer);
VORMALIN_API int32_t VORMALIN_CALL DXFADDCIRCLE_R(DXFDRAWING *Drawing,            /* 47 */
                                                  double X, double Y, double Z,
                                                  double Radius, double Thickness,
                                                  const char *Layer);
VORMALIN_API int32_t VORMALIN_CALL DXFADDBAR_R(DXFDRAWING *Drawing,               /* 48 */
                                               double X, double Y, double Width,
                                               double Height, const char *Layer);
VORMALIN_API int32_t VORMALIN_CALL DXFADDXAXIS_R(DXFDRAWING *Drawing,             /* 49 */
                                                 double XStart, double Y, double XEnd,
                                                 int16_t Divisions, const char *Layer);
VORMALIN_API int32_t VORMALIN_CALL DXFADDYAXIS_R(DXFDRAWING *Drawing,             /* 50 */
                                                 double X, double YStart, double YEnd,
                                                 int16_t Divisions, const char *Layer);

#ifdef __cplusplus
}
#endif

#endif /* VORMALIN_H */
