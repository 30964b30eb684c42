// The two faces of every writer, each a call of the writer's one body (writers.h): the
// procedure of the 24 writes the one drawing of the process, where a failed check ends the
// calling process with the runtime error report; its _R twin writes the caller's own drawing,
// where a failed check is returned, and the drawing writes nothing more.
#include <cstdint>

#include "failure.h"
#include "output_file.h"
#include "vormalin.h"
#include "writers.h"

using vormalin::GlobalDrawing;
using vormalin::kFileNotOpenForOutput;
namespace body = vormalin::body;

// The exported name and the body's name are the same word, so the `body::` prefix is what sends
// the call on to the writer instead of back to this procedure. C linkage allows no overloads,
// which is why the twin taking a drawing needs the _R suffix and cannot share the name. The bounds
// go corner by corner: X and Y of the minimum, then X and Y of the maximum.
extern "C" VORMALIN_API void VORMALIN_CALL DXFHEADER(double MinX, double MinY, double MaxX,
                                                     double MaxY) {
  // GlobalDrawing() is asked for on every call and no reference is kept here, so successive plain
  // calls meet only through the drawing it returns. The body also yields a value, the one the twin
  // returns, but this face is void and drops it.
  body::DXFHEADER(GlobalDrawing(), MinX, MinY, MaxX, MaxY);
}
// The drawing comes first and the other parameters follow in the order of the plain face. Every
// twin keeps to this, so a caller moves from one face to the other by adding one leading argument
// and reading the result.
extern "C" VORMALIN_API int32_t VORMALIN_CALL DXFHEADER_R(DXFDRAWING* Drawing, double MinX,
                                                          double MinY, double MaxX, double MaxY) {
  // The conditional operator evaluates only the arm it selects, so `*Drawing` is not reached when
  // the pointer is null. A missing drawing is answered with the code for a file not open for
  // output, and the body is not entered. Otherwise the body's result is returned unchanged. Moving
  // the dereference ahead of the test would make a null argument undefined behaviour.
  return Drawing == nullptr ? kFileNotOpenForOutput
                            : body::DXFHEADER(*Drawing, MinX, MinY, MaxX, MaxY);
}

// The count is a 16-bit signed integer, at most 32767. A C or C++ caller that passes 40000 has it
// converted before this code runs, normally to 40000 - 65536 = -25536, and that is the number the
// body receives.
extern "C" VORMALIN_API void VORMALIN_CALL DXFSTARTTABLES(int16_t LayerCount) {
  body::DXFSTARTTABLES(GlobalDrawing(), LayerCount);
}
// Both faces have to forward the same arguments in the same order. When the body's parameter list
// changes, this twin, the plain face above and the exported declarations change together, or the
// two ways of drawing drift apart.
extern "C" VORMALIN_API int32_t VORMALIN_CALL DXFSTARTTABLES_R(DXFDRAWING* Drawing,
                                                               int16_t LayerCount) {
  return Drawing == nullptr ? kFileNotOpenForOutput : body::DXFSTARTTABLES(*Drawing, LayerCount);
}

// The layer name is forwarded as the caller's pointer, with no copy and no test at this level.
// Whatever rules apply to its contents are applied in the body, so that both faces share them.
extern "C" VORMALIN_API void VORMALIN_CALL DXFADDLAYER(const char* Layer, int16_t Color) {
  body::DXFADDLAYER(GlobalDrawing(), Layer, Color);
}
extern "C" VORMALIN_API int32_t VORMALIN_CALL DXFADDLAYER_R(DXFDRAWING* Drawing, const char* Layer,
                                                            int16_t Color) {
  // Only the drawing pointer is tested here. A null or unusual Layer does not select the first
  // arm; it goes to the body like any other value.
  return Drawing == nullptr ? kFileNotOpenForOutput : body::DXFADDLAYER(*Drawing, Layer, Color);
}

// The number is passed on as announced. This face does not compare it with the number of
// DXFADDVIEW calls that come later, and it keeps no tally of its own.
extern "C" VORMALIN_API void VORMALIN_CALL DXFSTARTVIEWTABLE(int16_t ViewCount) {
  body::DXFSTARTVIEWTABLE(GlobalDrawing(), ViewCount);
}
// Nothing is remembered between calls except in the object behind Drawing. A caller that has two
// drawings under way must therefore pass the right pointer on each call; no notion of a current
// drawing exists in the twins.
extern "C" VORMALIN_API int32_t VORMALIN_CALL DXFSTARTVIEWTABLE_R(DXFDRAWING* Drawing,
                                                                  int16_t ViewCount) {
  return Drawing == nullptr ? kFileNotOpenForOutput : body::DXFSTARTVIEWTABLE(*Drawing, ViewCount);
}

// Height stands before Width here, while DXFADDBAR takes Width before Height. Both are doubles, so
// the compiler accepts them swapped. A view 200 wide and 100 high is passed as 100, 200, followed
// by the centre.
extern "C" VORMALIN_API void VORMALIN_CALL DXFADDVIEW(const char* ViewName, double Height,
                                                      double Width, double CenterX,
                                                      double CenterY) {
  body::DXFADDVIEW(GlobalDrawing(), ViewName, Height, Width, CenterX, CenterY);
}
extern "C" VORMALIN_API int32_t VORMALIN_CALL DXFADDVIEW_R(DXFDRAWING* Drawing,
                                                           const char* ViewName, double Height,
                                                           double Width, double CenterX,
                                                           double CenterY) {
  // The forwarded list repeats the order Height, Width, CenterX, CenterY. All four have the same
  // type, so only a careful reading catches a slip when this line is edited.
  return Drawing == nullptr ? kFileNotOpenForOutput
                            : body::DXFADDVIEW(*Drawing, ViewName, Height, Width, CenterX, CenterY);
}

// With no arguments, the body has just the drawing to work from. Its outcome depends on what
// earlier calls left there, not on anything this caller supplies.
extern "C" VORMALIN_API void VORMALIN_CALL DXFENDTABLES(void) {
  body::DXFENDTABLES(GlobalDrawing());
}
extern "C" VORMALIN_API int32_t VORMALIN_CALL DXFENDTABLES_R(DXFDRAWING* Drawing) {
  return Drawing == nullptr ? kFileNotOpenForOutput : body::DXFENDTABLES(*Drawing);
}

// VerticalAlign comes before HorizontalJustify. Both are 16-bit integers, so exchanging them
// compiles without complaint and changes only what the body receives. The two strings have the
// same trap: Text first, Layer last.
extern "C" VORMALIN_API void VORMALIN_CALL DXFADDTEXT11(double X, double Y, double Z, double Height,
                                                        double Rotation, int16_t VerticalAlign,
                                                        int16_t HorizontalJustify, const char* Text,
                                                        const char* Layer) {
  body::DXFADDTEXT11(GlobalDrawing(), X, Y, Z, Height, Rotation, VerticalAlign, HorizontalJustify,
                     Text, Layer);
}
extern "C" VORMALIN_API int32_t VORMALIN_CALL DXFADDTEXT11_R(DXFDRAWING* Drawing, double X,
                                                             double Y, double Z, double Height,
                                                             double Rotation, int16_t VerticalAlign,
                                                             int16_t HorizontalJustify,
                                                             const char* Text, const char* Layer) {
  // The two alignment numbers must stay between Rotation and Text, as in the plain face. A call
  // with 0 and 2 hands the body VerticalAlign 0 and HorizontalJustify 2.
  return Drawing == nullptr ? kFileNotOpenForOutput
                            : body::DXFADDTEXT11(*Drawing, X, Y, Z, Height, Rotation, VerticalAlign,
                                                 HorizontalJustify, Text, Layer);
}

// The parameters are those of DXFADDTEXT11 without the two alignment numbers. It calls a body of
// its own and does not fill in defaults for the longer procedure, so an edit to the DXFADDTEXT11
// faces has no effect here.
extern "C" VORMALIN_API void VORMALIN_CALL DXFADDTEXT10(double X, double Y, double Z, double Height,
                                                        double Rotation, const char* Text,
                                                        const char* Layer) {
  body::DXFADDTEXT10(GlobalDrawing(), X, Y, Z, Height, Rotation, Text, Layer);
}
extern "C" VORMALIN_API int32_t VORMALIN_CALL DXFADDTEXT10_R(DXFDRAWING* Drawing, double X,
                                                             double Y, double Z, double Height,
                                                             double Rotation, const char* Text,
                                                             const char* Layer) {
  return Drawing == nullptr ? kFileNotOpenForOutput
                            : body::DXFADDTEXT10(*Drawing, X, Y, Z, Height, Rotation, Text, Layer);
}

// The coordinates lead and the layer name closes the list. The other entity writers that take a
// layer also end with it, and new ones should follow suit so that callers can rely on the
// position.
extern "C" VORMALIN_API void VORMALIN_CALL DXFADDPOINT(double X, double Y, double Z,
                                                       const char* Layer) {
  body::DXFADDPOINT(GlobalDrawing(), X, Y, Z, Layer);
}
extern "C" VORMALIN_API int32_t VORMALIN_CALL DXFADDPOINT_R(DXFDRAWING* Drawing, double X, double Y,
                                                            double Z, const char* Layer) {
  return Drawing == nullptr ? kFileNotOpenForOutput : body::DXFADDPOINT(*Drawing, X, Y, Z, Layer);
}

// The angles are forwarded as given, neither ordered nor reduced to one turn. A call with 350 and
// 10 hands the body exactly 350 as StartAngle and 10 as EndAngle.
extern "C" VORMALIN_API void VORMALIN_CALL DXFADDARC(double X, double Y, double Z, double Radius,
                                                     double StartAngle, double EndAngle,
                                                     const char* Layer) {
  body::DXFADDARC(GlobalDrawing(), X, Y, Z, Radius, StartAngle, EndAngle, Layer);
}
extern "C" VORMALIN_API int32_t VORMALIN_CALL DXFADDARC_R(DXFDRAWING* Drawing, double X, double Y,
                                                          double Z, double Radius,
                                                          double StartAngle, double EndAngle,
                                                          const char* Layer) {
  return Drawing == nullptr
             ? kFileNotOpenForOutput
             : body::DXFADDARC(*Drawing, X, Y, Z, Radius, StartAngle, EndAngle, Layer);
}

// The twelve doubles run point by point, not axis by axis: the third point is arguments 7 to 9,
// X3, Y3, Z3. The points are not sorted here, so their sequence is the caller's choice and reaches
// the body intact.
extern "C" VORMALIN_API void VORMALIN_CALL DXFADDSOLID(double X1, double Y1, double Z1, double X2,
                                                       double Y2, double Z2, double X3, double Y3,
                                                       double Z3, double X4, double Y4, double Z4,
                                                       const char* Layer) {
  body::DXFADDSOLID(GlobalDrawing(), X1, Y1, Z1, X2, Y2, Z2, X3, Y3, Z3, X4, Y4, Z4, Layer);
}
extern "C" VORMALIN_API int32_t VORMALIN_CALL
DXFADDSOLID_R(DXFDRAWING* Drawing, double X1, double Y1, double Z1, double X2, double Y2, double Z2,
              double X3, double Y3, double Z3, double X4, double Y4, double Z4, const char* Layer) {
  // The leading drawing shifts the positions by one compared with the plain face, so the third
  // point is now arguments 8 to 10. The call to the body restores the common order, with the
  // drawing as its first argument in both faces.
  return Drawing == nullptr
             ? kFileNotOpenForOutput
             : body::DXFADDSOLID(*Drawing, X1, Y1, Z1, X2, Y2, Z2, X3, Y3, Z3, X4, Y4, Z4, Layer);
}

// Two complete points are passed, X1, Y1, Z1 and then X2, Y2, Z2. A line from 0, 0, 0 to 10, 5, 0
// is therefore 0, 0, 0, 10, 5, 0, and no coordinate has a default.
extern "C" VORMALIN_API void VORMALIN_CALL DXFADDLINE(double X1, double Y1, double Z1, double X2,
                                                      double Y2, double Z2, const char* Layer) {
  body::DXFADDLINE(GlobalDrawing(), X1, Y1, Z1, X2, Y2, Z2, Layer);
}
extern "C" VORMALIN_API int32_t VORMALIN_CALL DXFADDLINE_R(DXFDRAWING* Drawing, double X1,
                                                           double Y1, double Z1, double X2,
                                                           double Y2, double Z2,
                                                           const char* Layer) {
  return Drawing == nullptr ? kFileNotOpenForOutput
                            : body::DXFADDLINE(*Drawing, X1, Y1, Z1, X2, Y2, Z2, Layer);
}

// Only the layer is given; vertices arrive through separate calls, so one polyline is spread over
// several of them. Any other plain call made in between goes to the same drawing.
extern "C" VORMALIN_API void VORMALIN_CALL DXFADDPOLY(const char* Layer) {
  body::DXFADDPOLY(GlobalDrawing(), Layer);
}
// Here the sequence is tied to the pointer, so polylines in two different drawings can be built in
// alternation, provided that each vertex and the closing call name the drawing they belong to.
extern "C" VORMALIN_API int32_t VORMALIN_CALL DXFADDPOLY_R(DXFDRAWING* Drawing, const char* Layer) {
  return Drawing == nullptr ? kFileNotOpenForOutput : body::DXFADDPOLY(*Drawing, Layer);
}

// Both widths and the layer are passed with each vertex. This face does not carry them over from
// DXFADDPOLY or from the previous vertex, so the caller repeats them even when they stay the same.
extern "C" VORMALIN_API void VORMALIN_CALL DXFADDVERTEX(double X, double Y, double Z,
                                                        double StartWidth, double EndWidth,
                                                        const char* Layer) {
  body::DXFADDVERTEX(GlobalDrawing(), X, Y, Z, StartWidth, EndWidth, Layer);
}
extern "C" VORMALIN_API int32_t VORMALIN_CALL DXFADDVERTEX_R(DXFDRAWING* Drawing, double X,
                                                             double Y, double Z, double StartWidth,
                                                             double EndWidth, const char* Layer) {
  return Drawing == nullptr ? kFileNotOpenForOutput
                            : body::DXFADDVERTEX(*Drawing, X, Y, Z, StartWidth, EndWidth, Layer);
}

extern "C" VORMALIN_API void VORMALIN_CALL DXFENDPOLY(void) { body::DXFENDPOLY(GlobalDrawing()); }
extern "C" VORMALIN_API int32_t VORMALIN_CALL DXFENDPOLY_R(DXFDRAWING* Drawing) {
  return Drawing == nullptr ? kFileNotOpenForOutput : body::DXFENDPOLY(*Drawing);
}

// The signature is identical to that of DXFADDSOLID, so the name of the body is all that sets the
// two apart at this level. A pasted line that still names the other body would compile and write
// through the wrong one.
extern "C" VORMALIN_API void VORMALIN_CALL DXFADD3DFACE(double X1, double Y1, double Z1, double X2,
                                                        double Y2, double Z2, double X3, double Y3,
                                                        double Z3, double X4, double Y4, double Z4,
                                                        const char* Layer) {
  body::DXFADD3DFACE(GlobalDrawing(), X1, Y1, Z1, X2, Y2, Z2, X3, Y3, Z3, X4, Y4, Z4, Layer);
}
extern "C" VORMALIN_API int32_t VORMALIN_CALL DXFADD3DFACE_R(
    DXFDRAWING* Drawing, double X1, double Y1, double Z1, double X2, double Y2, double Z2,
    double X3, double Y3, double Z3, double X4, double Y4, double Z4, const char* Layer) {
  return Drawing == nullptr
             ? kFileNotOpenForOutput
             : body::DXFADD3DFACE(*Drawing, X1, Y1, Z1, X2, Y2, Z2, X3, Y3, Z3, X4, Y4, Z4, Layer);
}

// Radius precedes Thickness, and both are plain doubles passed on without a range check here. A
// circle of radius 5 and thickness 0 ends its argument list with 5, 0 and the layer.
extern "C" VORMALIN_API void VORMALIN_CALL DXFADDCIRCLE(double X, double Y, double Z, double Radius,
                                                        double Thickness, const char* Layer) {
  body::DXFADDCIRCLE(GlobalDrawing(), X, Y, Z, Radius, Thickness, Layer);
}
extern "C" VORMALIN_API int32_t VORMALIN_CALL DXFADDCIRCLE_R(DXFDRAWING* Drawing, double X,
                                                             double Y, double Z, double Radius,
                                                             double Thickness, const char* Layer) {
  return Drawing == nullptr ? kFileNotOpenForOutput
                            : body::DXFADDCIRCLE(*Drawing, X, Y, Z, Radius, Thickness, Layer);
}

// This writer takes no Z, unlike the line, circle and solid. Its size is Width and then Height,
// the reverse of DXFADDVIEW: a bar 4 wide and 20 high is passed as 4, 20.
extern "C" VORMALIN_API void VORMALIN_CALL DXFADDBAR(double X, double Y, double Width,
                                                     double Height, const char* Layer) {
  body::DXFADDBAR(GlobalDrawing(), X, Y, Width, Height, Layer);
}
extern "C" VORMALIN_API int32_t VORMALIN_CALL DXFADDBAR_R(DXFDRAWING* Drawing, double X, double Y,
                                                          double Width, double Height,
                                                          const char* Layer) {
  return Drawing == nullptr ? kFileNotOpenForOutput
                            : body::DXFADDBAR(*Drawing, X, Y, Width, Height, Layer);
}

// Y stands between the two X values, so the list reads as a start point followed by the end X. An
// axis from 0 to 100 at Y = 5 is passed as 0, 5, 100 and then Divisions.
extern "C" VORMALIN_API void VORMALIN_CALL DXFADDXAXIS(double XStart, double Y, double XEnd,
                                                       int16_t Divisions, const char* Layer) {
  body::DXFADDXAXIS(GlobalDrawing(), XStart, Y, XEnd, Divisions, Layer);
}
extern "C" VORMALIN_API int32_t VORMALIN_CALL DXFADDXAXIS_R(DXFDRAWING* Drawing, double XStart,
                                                            double Y, double XEnd,
                                                            int16_t Divisions, const char* Layer) {
  return Drawing == nullptr ? kFileNotOpenForOutput
                            : body::DXFADDXAXIS(*Drawing, XStart, Y, XEnd, Divisions, Layer);
}

// The order differs from DXFADDXAXIS: the fixed coordinate comes first and the two ends follow
// side by side. An axis from 0 to 100 at X = 5 is passed as 5, 0, 100, so the argument list of the
// other axis cannot simply be reused.
extern "C" VORMALIN_API void VORMALIN_CALL DXFADDYAXIS(double X, double YStart, double YEnd,
                                                       int16_t Divisions, const char* Layer) {
  body::DXFADDYAXIS(GlobalDrawing(), X, YStart, YEnd, Divisions, Layer);
}
extern "C" VORMALIN_API int32_t VORMALIN_CALL DXFADDYAXIS_R(DXFDRAWING* Drawing, double X,
                                                            double YStart, double YEnd,
                                                            int16_t Divisions, const char* Layer) {
  return Drawing == nullptr ? kFileNotOpenForOutput
                            : body::DXFADDYAXIS(*Drawing, X, YStart, YEnd, Divisions, Layer);
}

// The words beyond the 24.

extern "C" VORMALIN_API void VORMALIN_CALL DXFSETPEN(int16_t Color, const char* LineType) {
  // Neither a layer nor a coordinate is passed, just the colour number and the line type name.
  // Nothing is stored at this level; any lasting effect has to live in the drawing handed to the
  // body.
  body::DXFSETPEN(GlobalDrawing(), Color, LineType);
}
extern "C" VORMALIN_API int32_t VORMALIN_CALL DXFSETPEN_R(DXFDRAWING* Drawing, int16_t Color,
                                                          const char* LineType) {
  return Drawing == nullptr ? kFileNotOpenForOutput : body::DXFSETPEN(*Drawing, Color, LineType);
}

// The first four parameters match DXFHEADER and Units is added at the end. The two reach separate
// bodies, and neither face is written in terms of the other.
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

// As with the other table counts, the number is forwarded before any line type is described, and
// this face does not check it against the DXFADDLINETYPE calls that follow.
extern "C" VORMALIN_API void VORMALIN_CALL DXFSTARTLTYPETABLE(int16_t LineTypeCount) {
  body::DXFSTARTLTYPETABLE(GlobalDrawing(), LineTypeCount);
}
extern "C" VORMALIN_API int32_t VORMALIN_CALL DXFSTARTLTYPETABLE_R(DXFDRAWING* Drawing,
                                                                   int16_t LineTypeCount) {
  return Drawing == nullptr ? kFileNotOpenForOutput
                            : body::DXFSTARTLTYPETABLE(*Drawing, LineTypeCount);
}

// ElementCount and Elements describe one array between them. C passes no length with a pointer, so
// nothing here can confirm the match: with a count of 4, the caller must supply at least four
// doubles that stay valid for the call.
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
  // The array is passed as the caller's own pointer, const and uncopied at this level. The null
  // test covers Drawing alone, so Elements reaches the body as given, whatever the count.
  return Drawing == nullptr
             ? kFileNotOpenForOutput
             : body::DXFADDLINETYPE(*Drawing, Name, Description, ElementCount, Elements);
}

// In place of an element array the caller gives a name and a single length. The name is not looked
// up here, so an unknown one is a matter for the body, and in the twin its result is what the
// caller sees.
extern "C" VORMALIN_API void VORMALIN_CALL DXFADDSTDLINETYPE(const char* Name, double DashLength) {
  body::DXFADDSTDLINETYPE(GlobalDrawing(), Name, DashLength);
}
extern "C" VORMALIN_API int32_t VORMALIN_CALL DXFADDSTDLINETYPE_R(DXFDRAWING* Drawing,
                                                                  const char* Name,
                                                                  double DashLength) {
  return Drawing == nullptr ? kFileNotOpenForOutput
                            : body::DXFADDSTDLINETYPE(*Drawing, Name, DashLength);
}

// It takes the same single count as DXFSTARTTABLES but goes to a different body. The compiler
// cannot tell the two apart by their arguments.
extern "C" VORMALIN_API void VORMALIN_CALL DXFSTARTLAYERTABLE(int16_t LayerCount) {
  body::DXFSTARTLAYERTABLE(GlobalDrawing(), LayerCount);
}
extern "C" VORMALIN_API int32_t VORMALIN_CALL DXFSTARTLAYERTABLE_R(DXFDRAWING* Drawing,
                                                                   int16_t LayerCount) {
  return Drawing == nullptr ? kFileNotOpenForOutput
                            : body::DXFSTARTLAYERTABLE(*Drawing, LayerCount);
}

// The list is that of DXFADDLAYER with LineType and State appended. Color and State are both
// 16-bit integers but stand on either side of a string, so swapping neighbouring arguments is
// normally rejected by a C++ compiler.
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

// The names DXFSTARTBLOCKS and DXFSTARTBLOCK differ by one letter. Here the argument lists differ
// as well, so calling the wrong one fails to compile when the header is used.
extern "C" VORMALIN_API void VORMALIN_CALL DXFSTARTBLOCKS(void) {
  body::DXFSTARTBLOCKS(GlobalDrawing());
}
extern "C" VORMALIN_API int32_t VORMALIN_CALL DXFSTARTBLOCKS_R(DXFDRAWING* Drawing) {
  return Drawing == nullptr ? kFileNotOpenForOutput : body::DXFSTARTBLOCKS(*Drawing);
}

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

// DXFENDBLOCK and DXFENDBLOCKS have the same empty parameter list, so a missing or extra S
// compiles and calls the other writer. Check the letter whenever either is edited.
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

// The block name leads, unlike in the other entity writers, and the layer still comes last. There
// are no default arguments, so an even enlargement has to be spelled out on each axis: a factor of
// 2 is passed as 2, 2, 2.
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

// Columns come before Rows, and the spacings repeat that order after both counts. Three columns 10
// apart and two rows 5 apart are passed as 3, 2, 10, 5, not as count and spacing in pairs.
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

// The number comes before the layer, so this is not DXFADDPOLY with something appended: the layer
// moves to second place. The value is forwarded whole, without masking any bits here.
extern "C" VORMALIN_API void VORMALIN_CALL DXFADDPOLYFLAGS(int16_t Flags, const char* Layer) {
  body::DXFADDPOLYFLAGS(GlobalDrawing(), Flags, Layer);
}
extern "C" VORMALIN_API int32_t VORMALIN_CALL DXFADDPOLYFLAGS_R(DXFDRAWING* Drawing, int16_t Flags,
                                                                const char* Layer) {
  return Drawing == nullptr ? kFileNotOpenForOutput : body::DXFADDPOLYFLAGS(*Drawing, Flags, Layer);
}

// Bulge is inserted between EndWidth and Layer, and the rest matches DXFADDVERTEX. That makes six
// doubles in a row, so an omitted width is noticed by the number of arguments and not by their
// types.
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

// Text, real and integer values need three separately named procedures, because functions with C
// linkage cannot be overloaded on the type of Value. This one takes the value as a string.
extern "C" VORMALIN_API void VORMALIN_CALL DXFADDGROUP(int16_t Code, const char* Value) {
  body::DXFADDGROUP(GlobalDrawing(), Code, Value);
}
extern "C" VORMALIN_API int32_t VORMALIN_CALL DXFADDGROUP_R(DXFDRAWING* Drawing, int16_t Code,
                                                            const char* Value) {
  return Drawing == nullptr ? kFileNotOpenForOutput : body::DXFADDGROUP(*Drawing, Code, Value);
}

// An integer argument is converted to double without a warning, so a whole number passed here is
// still handled as a real. To have it treated as an integer, the caller must choose DXFADDINTGROUP
// by name.
extern "C" VORMALIN_API void VORMALIN_CALL DXFADDREALGROUP(int16_t Code, double Value) {
  body::DXFADDREALGROUP(GlobalDrawing(), Code, Value);
}
extern "C" VORMALIN_API int32_t VORMALIN_CALL DXFADDREALGROUP_R(DXFDRAWING* Drawing, int16_t Code,
                                                                double Value) {
  return Drawing == nullptr ? kFileNotOpenForOutput : body::DXFADDREALGROUP(*Drawing, Code, Value);
}

// Value has 32 bits while Code has 16. A value of 100000 therefore arrives whole, although it
// would not fit the 16-bit counts and colours used by the other writers.
extern "C" VORMALIN_API void VORMALIN_CALL DXFADDINTGROUP(int16_t Code, int32_t Value) {
  body::DXFADDINTGROUP(GlobalDrawing(), Code, Value);
}
extern "C" VORMALIN_API int32_t VORMALIN_CALL DXFADDINTGROUP_R(DXFDRAWING* Drawing, int16_t Code,
                                                               int32_t Value) {
  return Drawing == nullptr ? kFileNotOpenForOutput : body::DXFADDINTGROUP(*Drawing, Code, Value);
}
