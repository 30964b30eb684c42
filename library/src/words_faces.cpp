// The two faces of the writers of words.h: each procedure on the global drawing (a refused
// argument or a failed check ends the process with the report) and its _R twin on the
// caller's drawing (the number is returned). One line each.

#include "vormalin.h"
#include "words.h"

using vormalin::GlobalDrawing;
using vormalin::kFileNotOpenForOutput;
namespace body = vormalin::body;

// The body's returned number is dropped, so a caller of this face has no status to test; a failure
// on the global drawing is reported by ending the process. The prefix body:: matters: the plain
// name in this scope is the exported procedure itself, which has another parameter list.
extern "C" VORMALIN_API void VORMALIN_CALL DXFSETPEN(int16_t Color, const char* LineType) {
  body::DXFSETPEN(GlobalDrawing(), Color, LineType);
}
// The twin hands the body a reference to the caller's own drawing, so the drawing's state changes
// in place and two drawings can be written alternately without sharing anything through this face.
extern "C" VORMALIN_API int32_t VORMALIN_CALL DXFSETPEN_R(DXFDRAWING* Drawing, int16_t Color,
                                                          const char* LineType) {
  // The test must come before *Drawing, since a null pointer may not be dereferenced. With a null
  // drawing the body is not called, so nothing is written and the caller gets the number for a
  // file not open for output. Only the drawing is tested here; the other arguments go to the body
  // as they came.
  return Drawing == nullptr ? kFileNotOpenForOutput : body::DXFSETPEN(*Drawing, Color, LineType);
}

// The four extents have the same type, so the compiler cannot notice two of them swapped. The
// order is both minima, then both maxima, here, in the twin and in the body: (1, 2) to (10, 20) is
// passed as 1, 2, 10, 20.
extern "C" VORMALIN_API void VORMALIN_CALL DXFHEADERUNITS(double MinX, double MinY, double MaxX,
                                                          double MaxY, int16_t Units) {
  body::DXFHEADERUNITS(GlobalDrawing(), MinX, MinY, MaxX, MaxY, Units);
}
extern "C" VORMALIN_API int32_t VORMALIN_CALL DXFHEADERUNITS_R(DXFDRAWING* Drawing, double MinX,
                                                               double MinY, double MaxX,
                                                               double MaxY, int16_t Units) {
  return Drawing == nullptr ? kFileNotOpenForOutput
                            : body::DXFHEADERUNITS(*Drawing, MinX, MinY, MaxX, MaxY, Units);
}

// The count goes to the body unchanged and the face keeps none of it, so nothing here compares it
// with the number of line types added later.
extern "C" VORMALIN_API void VORMALIN_CALL DXFSTARTLTYPETABLE(int16_t LineTypeCount) {
  body::DXFSTARTLTYPETABLE(GlobalDrawing(), LineTypeCount);
}
extern "C" VORMALIN_API int32_t VORMALIN_CALL DXFSTARTLTYPETABLE_R(DXFDRAWING* Drawing,
                                                                   int16_t LineTypeCount) {
  return Drawing == nullptr ? kFileNotOpenForOutput
                            : body::DXFSTARTLTYPETABLE(*Drawing, LineTypeCount);
}

// Elements is a bare pointer and ElementCount the only word about its length. The caller must
// provide at least that many doubles, since neither face can check it.
extern "C" VORMALIN_API void VORMALIN_CALL DXFADDLINETYPE(const char* Name, const char* Description,
                                                          int16_t ElementCount,
                                                          const double* Elements) {
  body::DXFADDLINETYPE(GlobalDrawing(), Name, Description, ElementCount, Elements);
}
extern "C" VORMALIN_API int32_t VORMALIN_CALL DXFADDLINETYPE_R(DXFDRAWING* Drawing,
                                                               const char* Name,
                                                               const char* Description,
                                                               int16_t ElementCount,
                                                               const double* Elements) {
  // Name comes before Description, both plain strings, so a swap would compile. The array is
  // passed by address and not copied here; it has to stay readable until the call returns.
  return Drawing == nullptr
             ? kFileNotOpenForOutput
             : body::DXFADDLINETYPE(*Drawing, Name, Description, ElementCount, Elements);
}

extern "C" VORMALIN_API void VORMALIN_CALL DXFADDSTDLINETYPE(const char* Name, double DashLength) {
  body::DXFADDSTDLINETYPE(GlobalDrawing(), Name, DashLength);
}
extern "C" VORMALIN_API int32_t VORMALIN_CALL DXFADDSTDLINETYPE_R(DXFDRAWING* Drawing,
                                                                  const char* Name,
                                                                  double DashLength) {
  return Drawing == nullptr ? kFileNotOpenForOutput
                            : body::DXFADDSTDLINETYPE(*Drawing, Name, DashLength);
}

// Like the other table starts, this passes a 16-bit count. A C caller's larger number is converted
// before the face sees it, so the range has to be kept by the caller.
extern "C" VORMALIN_API void VORMALIN_CALL DXFSTARTLAYERTABLE(int16_t LayerCount) {
  body::DXFSTARTLAYERTABLE(GlobalDrawing(), LayerCount);
}
extern "C" VORMALIN_API int32_t VORMALIN_CALL DXFSTARTLAYERTABLE_R(DXFDRAWING* Drawing,
                                                                   int16_t LayerCount) {
  return Drawing == nullptr ? kFileNotOpenForOutput
                            : body::DXFSTARTLAYERTABLE(*Drawing, LayerCount);
}

// Layer and LineType are both strings and Color and State both 16-bit numbers, placed alternately.
// An exchange within either pair would compile, so a changed call needs its order checked against
// words.h.
extern "C" VORMALIN_API void VORMALIN_CALL DXFADDLAYERLTYPE(const char* Layer, int16_t Color,
                                                            const char* LineType, int16_t State) {
  body::DXFADDLAYERLTYPE(GlobalDrawing(), Layer, Color, LineType, State);
}
extern "C" VORMALIN_API int32_t VORMALIN_CALL DXFADDLAYERLTYPE_R(DXFDRAWING* Drawing,
                                                                 const char* Layer, int16_t Color,
                                                                 const char* LineType,
                                                                 int16_t State) {
  return Drawing == nullptr ? kFileNotOpenForOutput
                            : body::DXFADDLAYERLTYPE(*Drawing, Layer, Color, LineType, State);
}

// Without arguments the outcome depends on the drawing alone. The explicit void is the C way of
// writing an empty parameter list and means the same here as empty parentheses.
extern "C" VORMALIN_API void VORMALIN_CALL DXFSTARTBLOCKS(void) {
  body::DXFSTARTBLOCKS(GlobalDrawing());
}
extern "C" VORMALIN_API int32_t VORMALIN_CALL DXFSTARTBLOCKS_R(DXFDRAWING* Drawing) {
  return Drawing == nullptr ? kFileNotOpenForOutput : body::DXFSTARTBLOCKS(*Drawing);
}

// X, Y and Z stand between the two strings, so exchanging Name and Layer would compile as well;
// Name is first in both faces and in the body.
extern "C" VORMALIN_API void VORMALIN_CALL DXFSTARTBLOCK(const char* Name, double X, double Y,
                                                         double Z, const char* Layer) {
  body::DXFSTARTBLOCK(GlobalDrawing(), Name, X, Y, Z, Layer);
}
extern "C" VORMALIN_API int32_t VORMALIN_CALL DXFSTARTBLOCK_R(DXFDRAWING* Drawing, const char* Name,
                                                              double X, double Y, double Z,
                                                              const char* Layer) {
  return Drawing == nullptr ? kFileNotOpenForOutput
                            : body::DXFSTARTBLOCK(*Drawing, Name, X, Y, Z, Layer);
}

extern "C" VORMALIN_API void VORMALIN_CALL DXFENDBLOCK(void) { body::DXFENDBLOCK(GlobalDrawing()); }
extern "C" VORMALIN_API int32_t VORMALIN_CALL DXFENDBLOCK_R(DXFDRAWING* Drawing) {
  return Drawing == nullptr ? kFileNotOpenForOutput : body::DXFENDBLOCK(*Drawing);
}

extern "C" VORMALIN_API void VORMALIN_CALL DXFENDBLOCKS(void) {
  body::DXFENDBLOCKS(GlobalDrawing());
}
extern "C" VORMALIN_API int32_t VORMALIN_CALL DXFENDBLOCKS_R(DXFDRAWING* Drawing) {
  return Drawing == nullptr ? kFileNotOpenForOutput : body::DXFENDBLOCKS(*Drawing);
}

// Seven doubles follow the name: the point, the three scales, then the rotation. They are passed
// on by position alone, so a new parameter has to be added at the same place in both faces, the
// body and the public header.
extern "C" VORMALIN_API void VORMALIN_CALL DXFADDINSERT(const char* Name, double X, double Y,
                                                        double Z, double XScale, double YScale,
                                                        double ZScale, double Rotation,
                                                        const char* Layer) {
  body::DXFADDINSERT(GlobalDrawing(), Name, X, Y, Z, XScale, YScale, ZScale, Rotation, Layer);
}
extern "C" VORMALIN_API int32_t VORMALIN_CALL DXFADDINSERT_R(DXFDRAWING* Drawing, const char* Name,
                                                             double X, double Y, double Z,
                                                             double XScale, double YScale,
                                                             double ZScale, double Rotation,
                                                             const char* Layer) {
  return Drawing == nullptr
             ? kFileNotOpenForOutput
             : body::DXFADDINSERT(*Drawing, Name, X, Y, Z, XScale, YScale, ZScale, Rotation, Layer);
}

// The array form is the single insert with four values put before Layer: columns, rows, column
// spacing, row spacing. Columns come first in both pairs, so 3, 2, 10.0, 5.0 means three columns
// 10 apart and two rows 5 apart.
extern "C" VORMALIN_API void VORMALIN_CALL DXFADDINSERTARRAY(const char* Name, double X, double Y,
                                                             double Z, double XScale, double YScale,
                                                             double ZScale, double Rotation,
                                                             int16_t Columns, int16_t Rows,
                                                             double ColumnSpacing,
                                                             double RowSpacing, const char* Layer) {
  body::DXFADDINSERTARRAY(GlobalDrawing(), Name, X, Y, Z, XScale, YScale, ZScale, Rotation, Columns,
                          Rows, ColumnSpacing, RowSpacing, Layer);
}
extern "C" VORMALIN_API int32_t VORMALIN_CALL
DXFADDINSERTARRAY_R(DXFDRAWING* Drawing, const char* Name, double X, double Y, double Z,
                    double XScale, double YScale, double ZScale, double Rotation, int16_t Columns,
                    int16_t Rows, double ColumnSpacing, double RowSpacing, const char* Layer) {
  return Drawing == nullptr
             ? kFileNotOpenForOutput
             : body::DXFADDINSERTARRAY(*Drawing, Name, X, Y, Z, XScale, YScale, ZScale, Rotation,
                                       Columns, Rows, ColumnSpacing, RowSpacing, Layer);
}

extern "C" VORMALIN_API void VORMALIN_CALL DXFADDPOLYFLAGS(int16_t Flags, const char* Layer) {
  body::DXFADDPOLYFLAGS(GlobalDrawing(), Flags, Layer);
}
extern "C" VORMALIN_API int32_t VORMALIN_CALL DXFADDPOLYFLAGS_R(DXFDRAWING* Drawing, int16_t Flags,
                                                                const char* Layer) {
  return Drawing == nullptr ? kFileNotOpenForOutput : body::DXFADDPOLYFLAGS(*Drawing, Flags, Layer);
}

// Six doubles in a row: the point, the two widths and the bulge. The bulge comes after the widths,
// so a caller changing from the plain vertex call inserts one value just before Layer.
extern "C" VORMALIN_API void VORMALIN_CALL DXFADDBULGEVERTEX(double X, double Y, double Z,
                                                             double StartWidth, double EndWidth,
                                                             double Bulge, const char* Layer) {
  body::DXFADDBULGEVERTEX(GlobalDrawing(), X, Y, Z, StartWidth, EndWidth, Bulge, Layer);
}
extern "C" VORMALIN_API int32_t VORMALIN_CALL DXFADDBULGEVERTEX_R(DXFDRAWING* Drawing, double X,
                                                                  double Y, double Z,
                                                                  double StartWidth,
                                                                  double EndWidth, double Bulge,
                                                                  const char* Layer) {
  return Drawing == nullptr
             ? kFileNotOpenForOutput
             : body::DXFADDBULGEVERTEX(*Drawing, X, Y, Z, StartWidth, EndWidth, Bulge, Layer);
}

// The three group writers differ in the type of Value, yet need three names: functions with C
// linkage cannot be overloaded by their parameters.
extern "C" VORMALIN_API void VORMALIN_CALL DXFADDGROUP(int16_t Code, const char* Value) {
  body::DXFADDGROUP(GlobalDrawing(), Code, Value);
}
extern "C" VORMALIN_API int32_t VORMALIN_CALL DXFADDGROUP_R(DXFDRAWING* Drawing, int16_t Code,
                                                            const char* Value) {
  return Drawing == nullptr ? kFileNotOpenForOutput : body::DXFADDGROUP(*Drawing, Code, Value);
}

extern "C" VORMALIN_API void VORMALIN_CALL DXFADDREALGROUP(int16_t Code, double Value) {
  body::DXFADDREALGROUP(GlobalDrawing(), Code, Value);
}
extern "C" VORMALIN_API int32_t VORMALIN_CALL DXFADDREALGROUP_R(DXFDRAWING* Drawing, int16_t Code,
                                                                double Value) {
  return Drawing == nullptr ? kFileNotOpenForOutput : body::DXFADDREALGROUP(*Drawing, Code, Value);
}

// Value is 32 bits wide while Code stays at 16, so 100000 fits as a value but not as a code.
extern "C" VORMALIN_API void VORMALIN_CALL DXFADDINTGROUP(int16_t Code, int32_t Value) {
  body::DXFADDINTGROUP(GlobalDrawing(), Code, Value);
}
extern "C" VORMALIN_API int32_t VORMALIN_CALL DXFADDINTGROUP_R(DXFDRAWING* Drawing, int16_t Code,
                                                               int32_t Value) {
  return Drawing == nullptr ? kFileNotOpenForOutput : body::DXFADDINTGROUP(*Drawing, Code, Value);
}
