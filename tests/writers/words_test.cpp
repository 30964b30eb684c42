// The words of real drawings (the pen, units, line types, layers with a state, blocks, inserts,
// closed polylines with bulges, single groups): the exact groups of every new record and table
// on both faces, worked out by hand from the format's group order and the renderings; and the
// refusals, 201 with nothing written on a drawing of the caller's own, the end of the process
// with the report on the global one.
#include <cmath>
#include <cstring>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "dxf_test.h"

namespace {

using vormalin_test::Crlf;
using vormalin_test::SameText;
using vormalin_test::Written;

// One list of calls for both faces: `d` null calls the procedure, a drawing its _R twin, whose
// results are or-ed into `results` (all 0 when every call succeeded).
int32_t results = 0;
#define CALL(name, ...)                                                                  \
  (d == nullptr ? name(__VA_ARGS__)                                                      \
                : static_cast<void>(results |= name##_R(d __VA_OPT__(, ) __VA_ARGS__)))

struct WordCase {
  const char* name;
  void (*write)(DXFDRAWING* d);
  std::string expected;
};

void PrintTo(const WordCase& row, std::ostream* out) { *out << row.name; }

int32_t VORMALIN_CALL ToString(void* context, const char* data, int32_t size) {
  static_cast<std::string*>(context)->append(data, static_cast<size_t>(size));
  return 0;
}

// What `write` writes on a drawing of its own, without the closing groups of DXFCLOSE_R.
std::string WrittenOnHandle(void (*write)(DXFDRAWING*)) {
  std::string bytes;
  DXFDRAWING* d = nullptr;
  EXPECT_EQ(DXFOPENSINK_R(ToString, &bytes, &d), 0);
  results = 0;
  write(d);
  EXPECT_EQ(results, 0);
  EXPECT_EQ(DXFCLOSE_R(d), 0);
  const std::string closing = "0\r\nENDSEC\r\n0\r\nEOF\r\n";
  if (bytes.size() >= closing.size()) bytes.resize(bytes.size() - closing.size());
  return bytes;
}

const double kDashDot[] = {0.5, -0.25, 0, -0.25};

std::vector<WordCase> Cases() {
  return {
      // The pen: 6 before 62, right after the layer, in every entity record while set.
      {"PenOnALine",
       [](DXFDRAWING* d) {
         CALL(DXFSETPEN, 1, "DASHED");
         CALL(DXFADDLINE, 0, 0, 0, 1, 1, 0, "L");
       },
       Crlf({"0", "LINE", "8", "L", "6", "DASHED", "62", "1",
             "10", "0.0", "20", "0.0", "30", "0.0", "11", "1.0", "21", "1.0", "31", "0.0"})},
      {"PenColourAloneLineTypeAloneAndUnset",
       [](DXFDRAWING* d) {
         CALL(DXFSETPEN, 256, nullptr);
         CALL(DXFADDPOINT, 1, 2, 3, "P");
         CALL(DXFSETPEN, 0, "");
         CALL(DXFADDPOINT, 1, 2, 3, "P");
         CALL(DXFSETPEN, -1, "BYLAYER");
         CALL(DXFADDPOINT, 1, 2, 3, "P");
         CALL(DXFSETPEN, -1, nullptr);
         CALL(DXFADDPOINT, 1, 2, 3, "P");
       },
       Crlf({"0", "POINT", "8", "P", "62", "256", "10", "1.0", "20", "2.0", "30", "3.0",
             "0", "POINT", "8", "P", "62", "0", "10", "1.0", "20", "2.0", "30", "3.0",
             "0", "POINT", "8", "P", "6", "BYLAYER", "10", "1.0", "20", "2.0", "30", "3.0",
             "0", "POINT", "8", "P", "10", "1.0", "20", "2.0", "30", "3.0"})},
      // A refused pen leaves the pen as it was; a control character goes in caret notation,
      // after a layer that has one as well.
      {"PenRefusedKeepsThePenAndNamesGoInCaretNotation",
       [](DXFDRAWING* d) {
         CALL(DXFSETPEN, 5, "A\tB");
         if (d != nullptr) {
           EXPECT_EQ(DXFSETPEN_R(d, 300, "C"), 201);
         }
         CALL(DXFADDPOINT, 0, 0, 0, "L\n1");
       },
       Crlf({"0", "POINT", "8", "L^J1", "6", "A^IB", "62", "5",
             "10", "0.0", "20", "0.0", "30", "0.0"})},
      // The chart helpers' entities, vertices and inserts carry it too; SEQEND, which has no
      // layer, does not.
      {"PenOnABarAPolylineAndAnInsert",
       [](DXFDRAWING* d) {
         CALL(DXFSETPEN, 3, "CENTER");
         CALL(DXFADDBAR, 0, 0, 1, 2, "B");
         CALL(DXFADDPOLYFLAGS, 1, "W");
         CALL(DXFADDVERTEX, 1, 2, 0, 0, 0, "W");
         CALL(DXFENDPOLY);
         CALL(DXFADDINSERT, "DOOR", 0, 0, 0, 1, 1, 1, 0, "W");
       },
       Crlf({"0", "SOLID", "8", "B", "6", "CENTER", "62", "3",
             "10", "0.0", "20", "0.0", "30", "0.0", "11", "1.0", "21", "0.0", "31", "0.0",
             "12", "0.0", "22", "2.0", "32", "0.0", "13", "1.0", "23", "2.0", "33", "0.0",
             "0", "POLYLINE", "8", "W", "6", "CENTER", "62", "3", "66", "1", "70", "1",
             "0", "VERTEX", "8", "W", "6", "CENTER", "62", "3",
             "10", "1.0", "20", "2.0", "30", "0.0", "40", "0.0", "41", "0.0",
             "0", "SEQEND",
             "0", "INSERT", "8", "W", "6", "CENTER", "62", "3", "2", "DOOR",
             "10", "0.0", "20", "0.0", "30", "0.0", "41", "1.0", "42", "1.0", "43", "1.0",
             "50", "0.0"})},

      {"HeaderWithMillimetres", [](DXFDRAWING* d) { CALL(DXFHEADERUNITS, 0, -1.5, 5000, 4000, 4); },
       Crlf({"0", "SECTION", "2", "HEADER",
             "9", "$EXTMIN", "10", "0.0", "20", "-1.5",
             "9", "$EXTMAX", "10", "5000.0", "20", "4000.0",
             "9", "$INSUNITS", "70", "4",
             "0", "ENDSEC"})},
      // The count announces the caller's entries and CONTINUOUS.
      {"LineTypeTableHead", [](DXFDRAWING* d) { CALL(DXFSTARTLTYPETABLE, 2); },
       Crlf({"0", "SECTION", "2", "TABLES",
             "0", "TABLE", "2", "LTYPE", "70", "3",
             "0", "LTYPE", "2", "CONTINUOUS", "70", "64", "3", "Solid line",
             "72", "65", "73", "0", "40", "0.0"})},
      // -0.25 lies on the tie and rounds away from zero; the total is the sum of magnitudes.
      {"LineTypeOfTheCallersPattern",
       [](DXFDRAWING* d) { CALL(DXFADDLINETYPE, "DASHDOT2", "_ .", 4, kDashDot); },
       Crlf({"0", "LTYPE", "2", "DASHDOT2", "70", "0", "3", "_ .", "72", "65", "73", "4",
             "40", "1.0", "49", "0.5", "49", "-0.3", "49", "0.0", "49", "-0.3"})},
      {"LineTypeLengthsTakeTheDecimals",
       [](DXFDRAWING* d) {
         CALL(DXFSETDECIMALS, 3);
         CALL(DXFADDLINETYPE, "DD", nullptr, 4, kDashDot);
         CALL(DXFSETDECIMALS, 1);
       },
       Crlf({"0", "LTYPE", "2", "DD", "70", "0", "3", "", "72", "65", "73", "4",
             "40", "1.000", "49", "0.500", "49", "-0.250", "49", "0.000", "49", "-0.250"})},
      {"LineTypeWithoutElements",
       [](DXFDRAWING* d) { CALL(DXFADDLINETYPE, "SOLID2", "Solid", 0, nullptr); },
       Crlf({"0", "LTYPE", "2", "SOLID2", "70", "0", "3", "Solid", "72", "65", "73", "0",
             "40", "0.0"})},
      // The ready-made patterns, each scaled by its dash length d.
      {"ReadyMadeLineTypes",
       [](DXFDRAWING* d) {
         CALL(DXFADDSTDLINETYPE, "DASHED", 0.5);  // 0.5 -0.25; total 0.75
         CALL(DXFADDSTDLINETYPE, "HIDDEN", 3);
         CALL(DXFADDSTDLINETYPE, "CENTER", 10);   // 10 -2 2 -2; total 16
         CALL(DXFADDSTDLINETYPE, "DOTTED", 2);
         CALL(DXFADDSTDLINETYPE, "DASHDOT", 4);
       },
       Crlf({"0", "LTYPE", "2", "DASHED", "70", "0", "3", "Dashed __ __ __", "72", "65",
             "73", "2", "40", "0.8", "49", "0.5", "49", "-0.3",
             "0", "LTYPE", "2", "HIDDEN", "70", "0", "3", "Hidden __ __ __", "72", "65",
             "73", "2", "40", "4.5", "49", "3.0", "49", "-1.5",
             "0", "LTYPE", "2", "CENTER", "70", "0", "3", "Center ____ _ ____ _", "72", "65",
             "73", "4", "40", "16.0", "49", "10.0", "49", "-2.0", "49", "2.0", "49", "-2.0",
             "0", "LTYPE", "2", "DOTTED", "70", "0", "3", "Dotted . . . .", "72", "65",
             "73", "2", "40", "1.0", "49", "0.0", "49", "-1.0",
             "0", "LTYPE", "2", "DASHDOT", "70", "0", "3", "Dash dot __ . __ .", "72", "65",
             "73", "4", "40", "8.0", "49", "4.0", "49", "-2.0", "49", "0.0", "49", "-2.0"})},
      // A fifth of 1 is 0.2000000000000000000108 in Extended, its total 1.6 as near.
      {"ReadyMadeFifthsWithEighteenDecimals",
       [](DXFDRAWING* d) {
         CALL(DXFSETDECIMALS, 18);
         CALL(DXFADDSTDLINETYPE, "CENTER", 1);
         CALL(DXFSETDECIMALS, 1);
       },
       Crlf({"0", "LTYPE", "2", "CENTER", "70", "0", "3", "Center ____ _ ____ _", "72", "65",
             "73", "4", "40", "1.600000000000000000", "49", "1.000000000000000000",
             "49", "-0.200000000000000000", "49", "0.200000000000000000",
             "49", "-0.200000000000000000"})},
      {"LayerTableHeadEndsTheLineTypes", [](DXFDRAWING* d) { CALL(DXFSTARTLAYERTABLE, 2); },
       Crlf({"0", "ENDTAB", "0", "TABLE", "2", "LAYER", "70", "2"})},
      // Off writes the colour negative, frozen is flag 1, locked flag 4.
      {"LayersWithALineTypeAndAState",
       [](DXFDRAWING* d) {
         CALL(DXFADDLAYERLTYPE, "HIDDEN", 1, "DASHED", 0);
         CALL(DXFADDLAYERLTYPE, "OFF", 2, "CONTINUOUS", 1);
         CALL(DXFADDLAYERLTYPE, "FROZEN", 3, "CENTER", 2);
         CALL(DXFADDLAYERLTYPE, "LOCKED", 255, "CONTINUOUS", 4);
         CALL(DXFADDLAYERLTYPE, "ALL", 7, nullptr, 7);
       },
       Crlf({"0", "LAYER", "2", "HIDDEN", "70", "0", "62", "1", "6", "DASHED",
             "0", "LAYER", "2", "OFF", "70", "0", "62", "-2", "6", "CONTINUOUS",
             "0", "LAYER", "2", "FROZEN", "70", "1", "62", "3", "6", "CENTER",
             "0", "LAYER", "2", "LOCKED", "70", "4", "62", "255", "6", "CONTINUOUS",
             "0", "LAYER", "2", "ALL", "70", "5", "62", "-7", "6", ""})},
      // The BLOCKS section between the tables and the entities; BLOCK and ENDBLK carry no
      // pen, the block's entities do.
      {"BlocksSectionWithABlock",
       [](DXFDRAWING* d) {
         CALL(DXFSTARTBLOCKS);
         CALL(DXFSETPEN, 4, nullptr);
         CALL(DXFSTARTBLOCK, "DOOR", 1, 2, 0, "0");
         CALL(DXFADDLINE, 0, 0, 0, 0.5, 0, 0, "0");
         CALL(DXFENDBLOCK);
         CALL(DXFENDBLOCKS);
       },
       Crlf({"0", "ENDTAB", "0", "ENDSEC", "0", "SECTION", "2", "BLOCKS",
             "0", "BLOCK", "8", "0", "2", "DOOR", "70", "0",
             "10", "1.0", "20", "2.0", "30", "0.0", "3", "DOOR",
             "0", "LINE", "8", "0", "62", "4",
             "10", "0.0", "20", "0.0", "30", "0.0", "11", "0.5", "21", "0.0", "31", "0.0",
             "0", "ENDBLK",
             "0", "ENDSEC", "0", "SECTION", "2", "ENTITIES"})},
      {"InsertScaledAndRotated",
       [](DXFDRAWING* d) { CALL(DXFADDINSERT, "DOOR", 10, 20, 0, 0.75, -1, 1, 90, "WALLS"); },
       Crlf({"0", "INSERT", "8", "WALLS", "2", "DOOR",
             "10", "10.0", "20", "20.0", "30", "0.0",
             "41", "0.8", "42", "-1.0", "43", "1.0", "50", "90.0"})},
      {"InsertArray",
       [](DXFDRAWING* d) {
         CALL(DXFADDINSERTARRAY, "BOLT", 1, 1, 0, 2, 2, 2, 0, 3, 2, 1.5, 2.5, "PARTS");
       },
       Crlf({"0", "INSERT", "8", "PARTS", "2", "BOLT",
             "10", "1.0", "20", "1.0", "30", "0.0",
             "41", "2.0", "42", "2.0", "43", "2.0", "50", "0.0",
             "70", "3", "71", "2", "44", "1.5", "45", "2.5"})},
      {"PolylineFlags",
       [](DXFDRAWING* d) {
         CALL(DXFADDPOLYFLAGS, 0, "A");
         CALL(DXFADDPOLYFLAGS, 129, "B");
       },
       Crlf({"0", "POLYLINE", "8", "A", "66", "1", "70", "0",
             "0", "POLYLINE", "8", "B", "66", "1", "70", "129"})},
      // The bulge in scientific notation, 15 digits, whatever the decimals: tan(22.5 degrees)
      // = sqrt(2) - 1 = 0.41421356237309504880..., whose Double 0.414213562373095034...
      // keeps the 15 digits 414213562373095.
      {"BulgesKeepFifteenDigitsWhateverTheDecimals",
       [](DXFDRAWING* d) {
         CALL(DXFADDBULGEVERTEX, 1, 2, 0, 0, 0, std::sqrt(2.0) - 1, "W");
         CALL(DXFSETDECIMALS, 0);
         CALL(DXFADDBULGEVERTEX, 1, 2, 0, 0.5, 0.5, -1, "W");
         CALL(DXFADDBULGEVERTEX, 1, 2, 0, 0, 0, 1e-10, "W");
         CALL(DXFSETDECIMALS, 1);
       },
       Crlf({"0", "VERTEX", "8", "W", "10", "1.0", "20", "2.0", "30", "0.0",
             "40", "0.0", "41", "0.0", "42", " 4.14213562373095E-0001",
             "0", "VERTEX", "8", "W", "10", "1", "20", "2", "30", "0",
             "40", "1", "41", "1", "42", "-1.00000000000000E+0000",
             "0", "VERTEX", "8", "W", "10", "1", "20", "2", "30", "0",
             "40", "0", "41", "0", "42", " 1.00000000000000E-0010"})},
      // A TRACE, which has no writer of its own, from single groups; codes from 0 to 1071.
      {"SingleGroups",
       [](DXFDRAWING* d) {
         CALL(DXFADDGROUP, 0, "TRACE");
         CALL(DXFADDGROUP, 8, "a\nb");
         CALL(DXFADDREALGROUP, 10, 2.25);
         CALL(DXFADDREALGROUP, 1071, -0.04);
         CALL(DXFADDINTGROUP, 90, 100000);
         CALL(DXFADDINTGROUP, 1071, -32768);
         CALL(DXFADDGROUP, 999, nullptr);
       },
       Crlf({"0", "TRACE", "8", "a^Jb", "10", "2.3", "1071", "-0.0", "90", "100000",
             "1071", "-32768", "999", ""})},
  };
}

class Words : public ::testing::TestWithParam<WordCase> {};

TEST_P(Words, WriteExactlyTheirGroupsOnBothFaces) {
  const WordCase& row = GetParam();
  EXPECT_TRUE(SameText(row.expected, Written([&] { row.write(nullptr); }))) << "global";
  EXPECT_TRUE(SameText(row.expected, WrittenOnHandle(row.write))) << "handle";
}

INSTANTIATE_TEST_SUITE_P(Writers, Words, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<WordCase>& row) {
                           return std::string(row.param.name);
                         });

// The global drawing's pen ends with its drawing: DXFOPEN unsets it.
TEST(Pen, EachDrawingOfTheGlobalFaceStartsWithoutOne) {
  Written([] { DXFSETPEN(1, "DASHED"); });
  EXPECT_TRUE(SameText(Crlf({"0", "POINT", "8", "P", "10", "0.0", "20", "0.0", "30", "0.0"}),
                       Written([] { DXFADDPOINT(0, 0, 0, "P"); })));
}

// Arguments out of range: each call refused with 201.
struct Refusal {
  const char* name;
  int32_t (*call)(DXFDRAWING* d);
};

void PrintTo(const Refusal& row, std::ostream* out) { *out << row.name; }

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
const double kThirteen[13] = {};
const double kNotANumber[] = {1, kNaN};
const double kInfinite[] = {kInfinity};
const std::string kLongName(256, 'N');

std::vector<Refusal> RefusalCases() {
  return {
      {"PenColourAbove256", [](DXFDRAWING* d) { return DXFSETPEN_R(d, 257, nullptr); }},
      {"PenColourBelowNone", [](DXFDRAWING* d) { return DXFSETPEN_R(d, -2, nullptr); }},
      {"PenLineTypeOf256Bytes",
       [](DXFDRAWING* d) { return DXFSETPEN_R(d, 1, kLongName.c_str()); }},
      {"UnitAbove20", [](DXFDRAWING* d) { return DXFHEADERUNITS_R(d, 0, 0, 1, 1, 21); }},
      {"UnitBelow0", [](DXFDRAWING* d) { return DXFHEADERUNITS_R(d, 0, 0, 1, 1, -1); }},
      {"NegativeLineTypeCount", [](DXFDRAWING* d) { return DXFSTARTLTYPETABLE_R(d, -1); }},
      {"PatternOf13", [](DXFDRAWING* d) { return DXFADDLINETYPE_R(d, "X", "", 13, kThirteen); }},
      {"PatternOfMinus1",
       [](DXFDRAWING* d) { return DXFADDLINETYPE_R(d, "X", "", -1, kThirteen); }},
      {"PatternMissing", [](DXFDRAWING* d) { return DXFADDLINETYPE_R(d, "X", "", 2, nullptr); }},
      {"PatternWithANaN",
       [](DXFDRAWING* d) { return DXFADDLINETYPE_R(d, "X", "", 2, kNotANumber); }},
      {"PatternWithAnInfinity",
       [](DXFDRAWING* d) { return DXFADDLINETYPE_R(d, "X", "", 1, kInfinite); }},
      {"ReadyMadeOfAnUnknownName",
       [](DXFDRAWING* d) { return DXFADDSTDLINETYPE_R(d, "dashed", 1); }},
      {"ReadyMadeOfANullName", [](DXFDRAWING* d) { return DXFADDSTDLINETYPE_R(d, nullptr, 1); }},
      {"ReadyMadeOfDash0", [](DXFDRAWING* d) { return DXFADDSTDLINETYPE_R(d, "DASHED", 0); }},
      {"ReadyMadeOfANegativeDash",
       [](DXFDRAWING* d) { return DXFADDSTDLINETYPE_R(d, "CENTER", -1); }},
      {"ReadyMadeOfANaNDash",
       [](DXFDRAWING* d) { return DXFADDSTDLINETYPE_R(d, "DOTTED", kNaN); }},
      {"ReadyMadeOfAnInfiniteDash",
       [](DXFDRAWING* d) { return DXFADDSTDLINETYPE_R(d, "HIDDEN", kInfinity); }},
      {"LayerColour0", [](DXFDRAWING* d) { return DXFADDLAYERLTYPE_R(d, "L", 0, "X", 0); }},
      {"LayerColour256", [](DXFDRAWING* d) { return DXFADDLAYERLTYPE_R(d, "L", 256, "X", 0); }},
      {"LayerState8", [](DXFDRAWING* d) { return DXFADDLAYERLTYPE_R(d, "L", 1, "X", 8); }},
      {"LayerStateMinus1", [](DXFDRAWING* d) { return DXFADDLAYERLTYPE_R(d, "L", 1, "X", -1); }},
      {"ArrayOf0Columns",
       [](DXFDRAWING* d) {
         return DXFADDINSERTARRAY_R(d, "B", 0, 0, 0, 1, 1, 1, 0, 0, 1, 1, 1, "L");
       }},
      {"ArrayOfNegativeRows",
       [](DXFDRAWING* d) {
         return DXFADDINSERTARRAY_R(d, "B", 0, 0, 0, 1, 1, 1, 0, 1, -1, 1, 1, "L");
       }},
      {"PolylineFlagOfACurve", [](DXFDRAWING* d) { return DXFADDPOLYFLAGS_R(d, 2, "L"); }},
      {"PolylineFlagOf3D", [](DXFDRAWING* d) { return DXFADDPOLYFLAGS_R(d, 8, "L"); }},
      {"PolylineFlagsNegative", [](DXFDRAWING* d) { return DXFADDPOLYFLAGS_R(d, -1, "L"); }},
      {"GroupCodeMinus1", [](DXFDRAWING* d) { return DXFADDGROUP_R(d, -1, "x"); }},
      {"GroupCode1072", [](DXFDRAWING* d) { return DXFADDGROUP_R(d, 1072, "x"); }},
      {"RealGroupCode1072", [](DXFDRAWING* d) { return DXFADDREALGROUP_R(d, 1072, 1); }},
      {"IntegerGroupCodeMinus5", [](DXFDRAWING* d) { return DXFADDINTGROUP_R(d, -5, 1); }},
  };
}

class Refusals : public ::testing::TestWithParam<Refusal> {};

// On a drawing of the caller's own: 201, nothing written, no failure kept (no system code; the
// report tells the refused call, at its place), and the drawing goes on as if the call had not
// been made.
TEST_P(Refusals, Return201WriteNothingAndLeaveTheDrawingUsable) {
  std::string bytes;
  DXFDRAWING* d = nullptr;
  ASSERT_EQ(DXFOPENSINK_R(ToString, &bytes, &d), 0);
  ASSERT_EQ(DXFADDPOINT_R(d, 1, 2, 3, "BEFORE"), 0);
  EXPECT_EQ(GetParam().call(d), 201);
  char report[40] = "x";
  DXFREPORT_R(d, report, sizeof report);
  EXPECT_TRUE(std::regex_match(report, std::regex("Runtime error 201 at [0-9A-F]{4}:[0-9A-F]{4}\\.")))
      << report;
  EXPECT_EQ(DXFSYSERROR_R(d), 0);
  ASSERT_EQ(DXFADDPOINT_R(d, 1, 2, 3, "AFTER"), 0);
  EXPECT_EQ(DXFCLOSE_R(d), 0);
  EXPECT_TRUE(SameText(Crlf({"0", "POINT", "8", "BEFORE", "10", "1.0", "20", "2.0", "30", "3.0",
                             "0", "POINT", "8", "AFTER", "10", "1.0", "20", "2.0", "30", "3.0",
                             "0", "ENDSEC", "0", "EOF"}),
                       bytes));
}

INSTANTIATE_TEST_SUITE_P(Words, Refusals, ::testing::ValuesIn(RefusalCases()),
                         [](const ::testing::TestParamInfo<Refusal>& row) {
                           return std::string(row.param.name);
                         });

// A null handle is 105 before any argument is looked at, as for every twin.
TEST(Refusals, ANullHandleIs105) {
  EXPECT_EQ(DXFADDGROUP_R(nullptr, 5000, "x"), 105);
  EXPECT_EQ(DXFSETPEN_R(nullptr, 1, "X"), 105);
}

#ifndef _WIN32
// On the global face a refused argument ends the process with the report of 201, like any
// failure there, before anything of the call is written; a drawing need not be open.
TEST(RefusalsDeathTest, EndTheProcessOnTheGlobalFace) {
  const char* report = "^Runtime error 201 at [0-9A-F]{4}:[0-9A-F]{4}\\.\n$";
  EXPECT_EXIT(DXFSETPEN(257, nullptr), ::testing::ExitedWithCode(201), report);
  EXPECT_EXIT(DXFHEADERUNITS(0, 0, 1, 1, 21), ::testing::ExitedWithCode(201), report);
  EXPECT_EXIT(DXFADDLINETYPE("X", "", 13, kThirteen), ::testing::ExitedWithCode(201), report);
  EXPECT_EXIT(DXFADDSTDLINETYPE("SOLID", 1), ::testing::ExitedWithCode(201), report);
  EXPECT_EXIT(DXFADDLAYERLTYPE("L", 0, "X", 0), ::testing::ExitedWithCode(201), report);
  EXPECT_EXIT(DXFADDPOLYFLAGS(2, "L"), ::testing::ExitedWithCode(201), report);
  EXPECT_EXIT(DXFADDGROUP(1072, "x"), ::testing::ExitedWithCode(201), report);
  // With a drawing open: the file holds what came before the refused call, nothing of it.
  const std::string path = vormalin_test::TempPath("refused.dxf");
  EXPECT_EXIT(
      {
        DXFOPEN(path.c_str());
        DXFADDPOINT(0, 0, 0, "P");
        DXFADDINSERTARRAY("B", 0, 0, 0, 1, 1, 1, 0, 0, 1, 1, 1, "L");
      },
      ::testing::ExitedWithCode(201), report);
  // The process ended inside a call: the buffer of the open drawing was not passed on.
  EXPECT_EQ(vormalin_test::ReadFile(path), "");
  std::remove(path.c_str());
}
#endif

}  // namespace
