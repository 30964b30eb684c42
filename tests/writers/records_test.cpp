// The header, table and entity writers: the exact groups of every record, in their order.
// Each row calls the procedures with values that tell the groups apart, so a group written
// under the wrong code, or in the wrong place, shows as the first differing line.
#include <string>
#include <vector>

#include "dxf_test.h"

namespace {

using vormalin_test::Crlf;
using vormalin_test::SameText;
using vormalin_test::Written;

// One row of the table: a call and the complete text it has to produce. The text is compared
// whole, so a missing or extra group fails the row as surely as a wrong value.
struct RecordCase {
  // Becomes the last part of the test's name, so it must be unique in the table, not empty, and
  // made of letters, digits and underscores.
  const char* name;
  // A plain function pointer, which only a lambda without captures converts to. A row therefore
  // spells out its arguments inside the lambda.
  void (*write)();
  std::string expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RecordCase. Without it a failing row would be printed as the raw bytes of the struct.
void PrintTo(const RecordCase& row, std::ostream* out) { *out << row.name; }

// DXFSTARTTABLES: only the count under the last 70 depends on the argument.
std::string StartTables(const char* count) {
  // Strings alternate between group code and value. The LTYPE table is closed here, but the LAYER
  // table is left open: its ENDTAB comes from whichever call follows the layers, DXFSTARTVIEWTABLE
  // or DXFENDTABLES.
  return Crlf({"0", "SECTION", "2", "TABLES",
               "0", "TABLE", "2", "LTYPE", "70", "1",
               "0", "LTYPE", "2", "CONTINUOUS", "70", "64", "3", "Solid line",
               "72", "65", "73", "0", "40", "0.0",
               "0", "ENDTAB",
               "0", "TABLE", "2", "LAYER", "70", count});
}

std::vector<RecordCase> Cases() {
  // Where a procedure's parameter order differs from its output order, the arguments differ so
  // that a swap shows. Text11 passes 3, 1 and expects 1 under 72 and 3 under 73; the solid passes
  // 7, 8, 9 as its third corner and expects them under 13, 23, 33, after 10, 11, 12 under 12, 22,
  // 32. Null strings are expected as empty values, with their group code still written.
  return {
      {"Header", [] { DXFHEADER(1, 1, 10, 10); },
       Crlf({"0", "SECTION", "2", "HEADER",
             "9", "$EXTMIN", "10", "1.0", "20", "1.0",
             "9", "$EXTMAX", "10", "10.0", "20", "10.0",
             "0", "ENDSEC"})},
      {"HeaderKeepsTheParameterOrder", [] { DXFHEADER(-2, 0.5, 3, 4.5); },
       Crlf({"0", "SECTION", "2", "HEADER",
             "9", "$EXTMIN", "10", "-2.0", "20", "0.5",
             "9", "$EXTMAX", "10", "3.0", "20", "4.5",
             "0", "ENDSEC"})},
      {"StartTables", [] { DXFSTARTTABLES(3); }, StartTables("3")},
      {"StartTablesWritesAnyCountUnchecked", [] { DXFSTARTTABLES(-32768); },
       StartTables("-32768")},
      {"Layer", [] { DXFADDLAYER("WALLS", 7); },
       Crlf({"0", "LAYER", "2", "WALLS", "70", "0", "62", "7", "6", "CONTINUOUS"})},
      {"LayerWithNegativeColourAndEmptyName", [] { DXFADDLAYER("", -7); },
       Crlf({"0", "LAYER", "2", "", "70", "0", "62", "-7", "6", "CONTINUOUS"})},
      {"LayerWithNullName", [] { DXFADDLAYER(nullptr, 0); },
       Crlf({"0", "LAYER", "2", "", "70", "0", "62", "0", "6", "CONTINUOUS"})},
      {"EmptyViewTableThenEndTables", [] { DXFSTARTVIEWTABLE(0); DXFENDTABLES(); },
       Crlf({"0", "ENDTAB",
             "0", "TABLE", "2", "VIEW", "70", "0",
             "0", "ENDTAB", "0", "ENDSEC",
             "0", "SECTION", "2", "ENTITIES"})},
      {"ViewInParameterOrder", [] { DXFADDVIEW("PLAN", 8, 12, 5.5, -4); },
       Crlf({"0", "VIEW", "2", "PLAN", "70", "0",
             "40", "8.0", "41", "12.0", "10", "5.5", "20", "-4.0",
             "11", "0.0", "21", "0.0", "31", "1.0",
             "12", "0.0", "22", "0.0", "32", "0.0",
             "42", "50.0", "43", "0.0", "44", "0.0", "50", "0.0", "71", "0"})},

      {"Text11JustifyUnder72BeforeAlignUnder73",
       [] { DXFADDTEXT11(1.5, -2.5, 0, 0.5, 30, 3, 1, "Title", "TEXT"); },
       Crlf({"0", "TEXT", "8", "TEXT",
             "10", "1.5", "20", "-2.5", "30", "0.0", "40", "0.5", "1", "Title", "50", "30.0",
             "72", "1", "73", "3",
             "11", "1.5", "21", "-2.5", "31", "0.0"})},
      {"Text11NegativeCodesAndNullStrings",
       [] { DXFADDTEXT11(0, 0, 7, 1, 0, -1, -2, nullptr, nullptr); },
       Crlf({"0", "TEXT", "8", "",
             "10", "0.0", "20", "0.0", "30", "7.0", "40", "1.0", "1", "", "50", "0.0",
             "72", "-2", "73", "-1",
             "11", "0.0", "21", "0.0", "31", "7.0"})},
      {"Text10", [] { DXFADDTEXT10(1.5, -2.5, 0, 0.5, 30, "Title", "TEXT"); },
       Crlf({"0", "TEXT", "8", "TEXT",
             "10", "1.5", "20", "-2.5", "30", "0.0", "40", "0.5", "1", "Title", "50", "30.0"})},
      {"Text10EmptyText", [] { DXFADDTEXT10(1, 2, 3, 4, 5, "", "T"); },
       Crlf({"0", "TEXT", "8", "T",
             "10", "1.0", "20", "2.0", "30", "3.0", "40", "4.0", "1", "", "50", "5.0"})},
      {"Point", [] { DXFADDPOINT(1, 2, 0, "P"); },
       Crlf({"0", "POINT", "8", "P", "10", "1.0", "20", "2.0", "30", "0.0"})},
      {"Arc", [] { DXFADDARC(1, 2, 3, 4, 5, 6, "A"); },
       Crlf({"0", "ARC", "8", "A", "10", "1.0", "20", "2.0", "30", "3.0",
             "40", "4.0", "50", "5.0", "51", "6.0"})},
      {"SolidWritesTheFourthCornerBeforeTheThird",
       [] { DXFADDSOLID(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, "S"); },
       Crlf({"0", "SOLID", "8", "S",
             "10", "1.0", "20", "2.0", "30", "3.0",
             "11", "4.0", "21", "5.0", "31", "6.0",
             "12", "10.0", "22", "11.0", "32", "12.0",
             "13", "7.0", "23", "8.0", "33", "9.0"})},
      {"FaceKeepsTheCornerOrder",
       [] { DXFADD3DFACE(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, "F"); },
       Crlf({"0", "3DFACE", "8", "F",
             "10", "1.0", "20", "2.0", "30", "3.0",
             "11", "4.0", "21", "5.0", "31", "6.0",
             "12", "7.0", "22", "8.0", "32", "9.0",
             "13", "10.0", "23", "11.0", "33", "12.0"})},
      {"Line", [] { DXFADDLINE(0, 0.5, 0, 10, 0.5, 0, "LINES"); },
       Crlf({"0", "LINE", "8", "LINES",
             "10", "0.0", "20", "0.5", "30", "0.0",
             "11", "10.0", "21", "0.5", "31", "0.0"})},
      {"LineWithNullLayer", [] { DXFADDLINE(1, 2, 3, 4, 5, 6, nullptr); },
       Crlf({"0", "LINE", "8", "",
             "10", "1.0", "20", "2.0", "30", "3.0",
             "11", "4.0", "21", "5.0", "31", "6.0"})},
      {"PolylineHeadVerticesAndEnd",
       [] {
         DXFADDPOLY("PL");
         // The bulge of 0.25 is expected as 0.3: one decimal, with the tie rounded away from zero.
         // Formatting that rounds exact ties to even would give 0.2 and fail here.
         DXFADDVERTEX(1, 2, 0, 0.5, 0.25, "V1");
         // Another layer and other values than the first vertex, so anything carried over from one
         // vertex to the next would show.
         DXFADDVERTEX(-3, 4, 5, 0, 1, "V2");
         // The end record has no layer group, and the LoneSeqend row expects the same two lines
         // with no polyline begun.
         DXFENDPOLY();
       },
       Crlf({"0", "POLYLINE", "8", "PL", "66", "1",
             "0", "VERTEX", "8", "V1", "10", "1.0", "20", "2.0", "30", "0.0",
             "40", "0.5", "41", "0.3",
             "0", "VERTEX", "8", "V2", "10", "-3.0", "20", "4.0", "30", "5.0",
             "40", "0.0", "41", "1.0",
             "0", "SEQEND"})},
      {"LoneSeqend", [] { DXFENDPOLY(); }, Crlf({"0", "SEQEND"})},
      {"CircleWritesThicknessAfterRadius", [] { DXFADDCIRCLE(1, 2, 3, 4, 5, "C"); },
       Crlf({"0", "CIRCLE", "8", "C", "10", "1.0", "20", "2.0", "30", "3.0",
             "40", "4.0", "39", "5.0"})},
  };
}

class Records : public ::testing::TestWithParam<RecordCase> {};

TEST_P(Records, WriteExactlyTheirGroupsInOrder) {
  EXPECT_TRUE(SameText(GetParam().expected, Written(GetParam().write)));
}

// ValuesIn keeps its own copy of the rows, so the temporary vector from Cases() need not outlive
// this statement.
INSTANTIATE_TEST_SUITE_P(Writers, Records, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<RecordCase>& row) {
                           // Replaces the default numeric suffix, so inserting a row does not
                           // rename the ones after it.
                           return std::string(row.param.name);
                         });

// The table heads write what they are given and the ENDTABs whatever is open: ending the
// tables straight after the layers leaves a TABLES section without a VIEW table.
TEST(Tables, EndTablesAfterTheLayersEndsTheLayerTable) {
  const std::string text = Written([] {
    // The count of 5 is deliberately not the number of layers added below: it is expected in the
    // output as given.
    DXFSTARTTABLES(5);
    DXFADDLAYER("ONE", 1);
    DXFENDTABLES();
  });
  // StartTables ends inside the open LAYER table, so the layer record and the closing groups can
  // simply be appended to it.
  EXPECT_TRUE(SameText(StartTables("5") +
                           Crlf({"0", "LAYER", "2", "ONE", "70", "0", "62", "1", "6",
                                 "CONTINUOUS",
                                 "0", "ENDTAB", "0", "ENDSEC", "0", "SECTION", "2", "ENTITIES"}),
                       text));
}

}  // namespace
