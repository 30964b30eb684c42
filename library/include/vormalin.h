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
   (3 path not found, 4 too many open files, 5 access denied, 6 invalid handle, 33 a call
   while its thread is inside one (a signal handler's), 101 disk write error, 105 file not
   open for output, 200 division by zero, 201 range check error (an argument that a procedure
   of the words below refuses), 205 overflow, 206 underflow, 207 invalid operation).

   DRAWINGS OF THEIR OWN

     DXFDRAWING *d;
     if (DXFOPEN_R("PLAN.DXF", &d) != 0) { ...DXFREPORT_R(d, text, 40)...; DXFCLOSE_R(d); }
     DXFSETDECIMALS_R(d, 3);               optional, for this drawing alone (default 1)
     DXFHEADER_R(d, 0, 0, 10, 10);         the same writers, the handle first: DXFxxx_R
     ...
     int error = DXFCLOSE_R(d);            ends the drawing, releases the handle: 0 or the error
     DXFFLUSH_R(d);                        optional: what is buffered passed on at once
     DXFSETBLOCKSIZE_R(d, 65536);          optional, at once after the open: 64 KiB writes
     DXFCLOSEREPORT_R(d, &code, text, 40); DXFCLOSE_R, keeping the system code and the report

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
   at once. A drawing written by two threads at once stays memory-safe, each record whole, one
   thread waiting (asleep) for the other's record; but as with fclose, closing a handle while
   another thread uses it, using it after DXFCLOSE_R and closing it twice are undefined. A
   child of fork may go on with the drawings it inherited. The library installs no signal
   handler: a program that writes to a pipe or a socket should ignore SIGPIPE, and then gets
   29 from the write that fails.

   A sink runs inside the library: a call on its own drawing from inside it (DXFCLOSE_R
   included) is refused with 33 and changes nothing; other drawings may be used. A C++
   exception thrown by a sink fails the drawing with 29 (system code -1) and goes no further;
   leaving a sink by longjmp is undefined. A signal handler's call on a drawing that its thread
   is inside a call of is refused with 33 too (on the global drawing: the process ends with
   that report); DXFCLOSE and DXFOPEN in a handler end the drawing with its complete text.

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
   (128 bytes unless DXFSETBLOCKSIZE_R chose another size, the last one shorter, at
   DXFCLOSE_R or DXFFLUSH_R). Returns 0 when it took all
   Size bytes; any other result is a write failure: the drawing fails with 29 and keeps the
   result as its system code. */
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
   whole report, 0 (and "") when there is no failure and no call was refused; without a failure,
   the report of the last refused call (an arithmetic fault, an argument out of range: "Runtime
   error 200 at FFFF:FFFF."); for a NULL Drawing, the report of 105. */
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

/* Symbol version VORMALIN_1.2: the closes that keep their report, flushes and block sizes of
   the drawings of their own; the words of real drawings. */

/* DXFCLOSE_R, and the system's code and the report of the first failure, the close's own
   included, into *SystemError (when not NULL) and Text of Size bytes as DXFREPORT_R gives
   them, before the handle is released. Returns what DXFCLOSE_R returns. */
VORMALIN_API int32_t VORMALIN_CALL DXFCLOSEREPORT_R(DXFDRAWING *Drawing,          /* 51 */
                                                    int32_t *SystemError, char *Text,
                                                    int32_t Size);
/* Passes on what the drawing holds buffered, the bytes unchanged: a file or a sink has every
   complete record. Returns 0 or the first failure. */
VORMALIN_API int32_t VORMALIN_CALL DXFFLUSH_R(DXFDRAWING *Drawing);               /* 52 */
/* The drawing's block size, Size bytes from 1 to 16777216 (default 128): what a file gets in
   one write request and a sink in one call, the last block shorter. Only before anything was
   written to the drawing (at once after the open); the bytes do not change. Returns 0, 106
   when Size is out of range or the drawing was written to, 8 when memory is lacking: nothing
   changes then, and the drawing does not fail. */
VORMALIN_API int32_t VORMALIN_CALL DXFSETBLOCKSIZE_R(DXFDRAWING *Drawing,         /* 53 */
                                                     int32_t Size);

/* THE WORDS OF REAL DRAWINGS: the pen (colour and line type of the entities that follow),
   units, line types, layers with a line type and a state, blocks and inserts, closed
   polylines with arcs, single groups. Each is a procedure and an _R twin, as above. A drawing
   that calls none of them is written byte for byte as before. An argument marked "checked"
   outside what the procedure takes is refused with 201 (range check error): nothing is
   written for that call and the drawing goes on; on the global drawing, as any failure
   there, the report ends the process. Nothing is checked against the drawing's other calls:
   an INSERT of a block never defined, a line type never defined, is written as asked.

     DXFHEADERUNITS(0, 0, 5000, 4000, 4);    millimetres
     DXFSTARTLTYPETABLE(1);                 TABLES, LTYPE table: CONTINUOUS and one more
     DXFADDSTDLINETYPE("DASHED", 50);       dashes of 50, gaps of 25
     DXFSTARTLAYERTABLE(2);
     DXFADDLAYERLTYPE("WALLS", 7, "CONTINUOUS", 0);
     DXFADDLAYERLTYPE("HIDDEN", 1, "DASHED", 0);
     DXFSTARTVIEWTABLE(0);
     DXFSTARTBLOCKS();                      in place of DXFENDTABLES
     DXFSTARTBLOCK("DOOR", 0, 0, 0, "0"); ...entities...; DXFENDBLOCK();
     DXFENDBLOCKS();                        ENTITIES
     DXFADDINSERT("DOOR", 1000, 0, 0, 1, 1, 1, 90, "WALLS");
     DXFSETPEN(1, "DASHED"); ...red dashed entities...; DXFSETPEN(-1, NULL);
     DXFADDPOLYFLAGS(1, "WALLS"); DXFADDBULGEVERTEX(...); ...; DXFENDPOLY();
     DXFCLOSE(); */
/* The pen: from now on every entity record (those of the chart helpers and of blocks
   included) carries the line type name LineType under 6 and the colour Color under 62, after
   its layer. Color: 1 to 255, 0 BYBLOCK, 256 BYLAYER, -1 none (no group 62); LineType: a name
   shorter than 256 bytes ("BYLAYER", "BYBLOCK" or a name of the LTYPE table), NULL or "" for
   none (no group 6). DXFSETPEN(-1, NULL) writes none again. Writes nothing; DXFOPEN unsets the
   pen, and a new drawing of the caller's own starts without one. Checked: Color and the
   length of LineType. */
VORMALIN_API void VORMALIN_CALL DXFSETPEN(int16_t Color, const char *LineType);   /* 54 */
VORMALIN_API int32_t VORMALIN_CALL DXFSETPEN_R(DXFDRAWING *Drawing,               /* 55 */
                                               int16_t Color,
                                               const char *LineType);
/* DXFHEADER, then the unit of the coordinates, $INSUNITS (Units checked, 0 to 20):
   0 unitless, 1 inches, 2 feet, 3 miles, 4 millimetres, 5 centimetres, 6 metres,
   7 kilometres, 8 microinches, 9 mils, 10 yards, 11 angstroms, 12 nanometres, 13 microns,
   14 decimetres, 15 decametres, 16 hectometres, 17 gigametres, 18 astronomical units,
   19 light years, 20 parsecs. */
VORMALIN_API void VORMALIN_CALL DXFHEADERUNITS(double MinX, double MinY,          /* 56 */
                                               double MaxX, double MaxY,
                                               int16_t Units);
VORMALIN_API int32_t VORMALIN_CALL DXFHEADERUNITS_R(DXFDRAWING *Drawing,          /* 57 */
                                                    double MinX, double MinY,
                                                    double MaxX, double MaxY,
                                                    int16_t Units);
/* In place of DXFSTARTTABLES: opens TABLES and the LTYPE table, announcing LineTypeCount
   entries of the caller's (checked, at least 0) and CONTINUOUS, which it writes; the table
   stays open for the two procedures that follow. */
VORMALIN_API void VORMALIN_CALL DXFSTARTLTYPETABLE(int16_t LineTypeCount);        /* 58 */
VORMALIN_API int32_t VORMALIN_CALL DXFSTARTLTYPETABLE_R(DXFDRAWING *Drawing,      /* 59 */
                                                        int16_t LineTypeCount);
/* One line type: its pattern of ElementCount (checked, 0 to 12) finite lengths at Elements
   (checked), a dash positive, a gap negative, a dot 0; the total of their magnitudes is
   written with them. Lengths with the drawing's decimals. */
VORMALIN_API void VORMALIN_CALL DXFADDLINETYPE(const char *Name,                  /* 60 */
                                               const char *Description,
                                               int16_t ElementCount,
                                               const double *Elements);
VORMALIN_API int32_t VORMALIN_CALL DXFADDLINETYPE_R(DXFDRAWING *Drawing,          /* 61 */
                                                    const char *Name,
                                                    const char *Description,
                                                    int16_t ElementCount,
                                                    const double *Elements);
/* One ready-made line type, Name DASHED, HIDDEN, CENTER, DOTTED or DASHDOT (checked),
   scaled so that its dash is DashLength (checked, positive and finite): DASHED and HIDDEN
   d -d/2; CENTER d -d/5 d/5 -d/5; DOTTED dot -d/2; DASHDOT d -d/2 dot -d/2. */
VORMALIN_API void VORMALIN_CALL DXFADDSTDLINETYPE(const char *Name,               /* 62 */
                                                  double DashLength);
VORMALIN_API int32_t VORMALIN_CALL DXFADDSTDLINETYPE_R(DXFDRAWING *Drawing,       /* 63 */
                                                       const char *Name,
                                                       double DashLength);
/* Ends the LTYPE table, opens the LAYER table announcing LayerCount entries. */
VORMALIN_API void VORMALIN_CALL DXFSTARTLAYERTABLE(int16_t LayerCount);           /* 64 */
VORMALIN_API int32_t VORMALIN_CALL DXFSTARTLAYERTABLE_R(DXFDRAWING *Drawing,      /* 65 */
                                                        int16_t LayerCount);
/* One layer with a line type and a state (checked, 0 to 7): the sum of 1 off (the colour
   written negative), 2 frozen, 4 locked. Color checked, 1 to 255. */
VORMALIN_API void VORMALIN_CALL DXFADDLAYERLTYPE(const char *Layer,               /* 66 */
                                                 int16_t Color,
                                                 const char *LineType,
                                                 int16_t State);
VORMALIN_API int32_t VORMALIN_CALL DXFADDLAYERLTYPE_R(DXFDRAWING *Drawing,        /* 67 */
                                                      const char *Layer,
                                                      int16_t Color,
                                                      const char *LineType,
                                                      int16_t State);
/* In place of DXFENDTABLES: ends the open table and TABLES, opens BLOCKS. */
VORMALIN_API void VORMALIN_CALL DXFSTARTBLOCKS(void);                             /* 68 */
VORMALIN_API int32_t VORMALIN_CALL DXFSTARTBLOCKS_R(DXFDRAWING *Drawing);         /* 69 */
/* Begins the block Name with its base point; the ordinary writers then write its
   entities. */
VORMALIN_API void VORMALIN_CALL DXFSTARTBLOCK(const char *Name, double X,         /* 70 */
                                              double Y, double Z,
                                              const char *Layer);
VORMALIN_API int32_t VORMALIN_CALL DXFSTARTBLOCK_R(DXFDRAWING *Drawing,           /* 71 */
                                                   const char *Name, double X,
                                                   double Y, double Z,
                                                   const char *Layer);
/* Ends the block. */
VORMALIN_API void VORMALIN_CALL DXFENDBLOCK(void);                                /* 72 */
VORMALIN_API int32_t VORMALIN_CALL DXFENDBLOCK_R(DXFDRAWING *Drawing);            /* 73 */
/* Ends BLOCKS and opens ENTITIES, which DXFCLOSE ends. */
VORMALIN_API void VORMALIN_CALL DXFENDBLOCKS(void);                               /* 74 */
VORMALIN_API int32_t VORMALIN_CALL DXFENDBLOCKS_R(DXFDRAWING *Drawing);           /* 75 */
/* INSERT: the block Name at the insertion point, scaled, rotated (degrees). */
VORMALIN_API void VORMALIN_CALL DXFADDINSERT(const char *Name, double X,          /* 76 */
                                             double Y, double Z, double XScale,
                                             double YScale, double ZScale,
                                             double Rotation,
                                             const char *Layer);
VORMALIN_API int32_t VORMALIN_CALL DXFADDINSERT_R(DXFDRAWING *Drawing,            /* 77 */
                                                  const char *Name, double X,
                                                  double Y, double Z,
                                                  double XScale, double YScale,
                                                  double ZScale,
                                                  double Rotation,
                                                  const char *Layer);
/* The same as an array of Columns by Rows copies (checked, each at least 1). */
VORMALIN_API void VORMALIN_CALL DXFADDINSERTARRAY(const char *Name, double X,     /* 78 */
                                                  double Y, double Z,
                                                  double XScale, double YScale,
                                                  double ZScale,
                                                  double Rotation,
                                                  int16_t Columns, int16_t Rows,
                                                  double ColumnSpacing,
                                                  double RowSpacing,
                                                  const char *Layer);
VORMALIN_API int32_t VORMALIN_CALL DXFADDINSERTARRAY_R(DXFDRAWING *Drawing,       /* 79 */
                                                       const char *Name,
                                                       double X, double Y,
                                                       double Z, double XScale,
                                                       double YScale,
                                                       double ZScale,
                                                       double Rotation,
                                                       int16_t Columns,
                                                       int16_t Rows,
                                                       double ColumnSpacing,
                                                       double RowSpacing,
                                                       const char *Layer);
/* DXFADDPOLY with flags (checked): 1 closed, 128 the pattern continuous around the
   vertices, or both. */
VORMALIN_API void VORMALIN_CALL DXFADDPOLYFLAGS(int16_t Flags,                    /* 80 */
                                                const char *Layer);
VORMALIN_API int32_t VORMALIN_CALL DXFADDPOLYFLAGS_R(DXFDRAWING *Drawing,         /* 81 */
                                                     int16_t Flags,
                                                     const char *Layer);
/* DXFADDVERTEX with the bulge of the segment that starts at the vertex: the tangent of a
   quarter of its arc's angle (1 a half circle counter-clockwise, -1 clockwise). Written with
   15 significant digits in scientific notation whatever the decimals: 1 ->
   " 1.00000000000000E+0000", so the arc's angle is right to 1e-14. */
VORMALIN_API void VORMALIN_CALL DXFADDBULGEVERTEX(double X, double Y, double Z,   /* 82 */
                                                  double StartWidth,
                                                  double EndWidth, double Bulge,
                                                  const char *Layer);
VORMALIN_API int32_t VORMALIN_CALL DXFADDBULGEVERTEX_R(DXFDRAWING *Drawing,       /* 83 */
                                                       double X, double Y,
                                                       double Z,
                                                       double StartWidth,
                                                       double EndWidth,
                                                       double Bulge,
                                                       const char *Layer);
/* One group with code Code (checked, 0 to 1071) for a record of the caller's: a string,
   framed as every string; */
VORMALIN_API void VORMALIN_CALL DXFADDGROUP(int16_t Code, const char *Value);     /* 84 */
VORMALIN_API int32_t VORMALIN_CALL DXFADDGROUP_R(DXFDRAWING *Drawing,             /* 85 */
                                                 int16_t Code,
                                                 const char *Value);
/* a real with the drawing's decimals; */
VORMALIN_API void VORMALIN_CALL DXFADDREALGROUP(int16_t Code, double Value);      /* 86 */
VORMALIN_API int32_t VORMALIN_CALL DXFADDREALGROUP_R(DXFDRAWING *Drawing,         /* 87 */
                                                     int16_t Code,
                                                     double Value);
/* an integer (32 bits, for the codes 90 to 99 as well). */
VORMALIN_API void VORMALIN_CALL DXFADDINTGROUP(int16_t Code, int32_t Value);      /* 88 */
VORMALIN_API int32_t VORMALIN_CALL DXFADDINTGROUP_R(DXFDRAWING *Drawing,          /* 89 */
                                                    int16_t Code,
                                                    int32_t Value);

#ifdef __cplusplus
}
#endif

#endif /* VORMALIN_H */
