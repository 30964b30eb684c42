// The BLOCKS section, between TABLES and ENTITIES, and the INSERT entity that places a block.
// A block is written by the ordinary writers between DXFSTARTBLOCK and DXFENDBLOCK; its
// entities carry the pen as any others do. In order:
//
//   DXFSTARTBLOCKS     end of the last table and of TABLES, BLOCKS opened (in place of
//                      DXFENDTABLES)
//   DXFSTARTBLOCK, entities, DXFENDBLOCK, per block
//   DXFENDBLOCKS       end of BLOCKS, ENTITIES opened
//
// Nothing is checked against what the drawing holds: an INSERT of a block never defined is
// written as asked.

#include "output_file.h"
#include "writers.h"

namespace vormalin::body {

namespace {

// INSERT up to its rotation: block name, insertion point, the X, Y and Z scales, the rotation
// in degrees.
VORMALIN_IN_BODY void InsertHead(Record& record, const char* Name, double X, double Y,
                                      double Z, double XScale, double YScale, double ZScale,
                                      double Rotation, const char* Layer) {
  record.Entity("INSERT", Layer);
  record.String(2, Name);
  record.Point(10, X, Y, Z);
  record.Fixed(41, XScale);
  record.Fixed(42, YScale);
  record.Fixed(43, ZScale);
  record.Fixed(50, Rotation);
}

}  // namespace

// Ends the table left open (the VIEW table, as DXFENDTABLES does) and TABLES, and opens
// BLOCKS.
int DXFSTARTBLOCKS(OutputFile& file) {
  Record record(file);
  record.Literal(0, "ENDTAB");
  record.Literal(0, "ENDSEC");
  record.Literal(0, "SECTION");
  record.Literal(2, "BLOCKS");
  return record.End();
}

// The head of a block: its layer, name, flags 0, base point (the point of the block that an
// INSERT puts at its insertion point), and the name again under 3, as the format has it.
int DXFSTARTBLOCK(OutputFile& file, const char* Name, double X, double Y, double Z,
                  const char* Layer) {
  Record record(file);
  record.Literal(0, "BLOCK");
  record.String(8, Layer);
  record.String(2, Name);
  record.Literal(70, "0");
  record.Point(10, X, Y, Z);
  record.String(3, Name);
  return record.End();
}

// The end of a block.
int DXFENDBLOCK(OutputFile& file) {
  Record record(file);
  record.Literal(0, "ENDBLK");
  return record.End();
}

// Ends BLOCKS and opens ENTITIES, which DXFCLOSE ends.
int DXFENDBLOCKS(OutputFile& file) {
  Record record(file);
  record.Literal(0, "ENDSEC");
  record.Literal(0, "SECTION");
  record.Literal(2, "ENTITIES");
  return record.End();
}

// INSERT of the block Name.
int DXFADDINSERT(OutputFile& file, const char* Name, double X, double Y, double Z,
                 double XScale, double YScale, double ZScale, double Rotation,
                 const char* Layer) {
  Record record(file);
  InsertHead(record, Name, X, Y, Z, XScale, YScale, ZScale, Rotation, Layer);
  return record.End();
}

// INSERT of the block Name as an array of Columns by Rows copies (each at least 1), the
// spacings along the block's rotated X and Y axes.
int DXFADDINSERTARRAY(OutputFile& file, const char* Name, double X, double Y, double Z,
                      double XScale, double YScale, double ZScale, double Rotation,
                      int16_t Columns, int16_t Rows, double ColumnSpacing, double RowSpacing,
                      const char* Layer) {
  if (Columns < 1 || Rows < 1) return Refuse(file);
  Record record(file);
  InsertHead(record, Name, X, Y, Z, XScale, YScale, ZScale, Rotation, Layer);
  record.Integer(70, Columns);
  record.Integer(71, Rows);
  record.Fixed(44, ColumnSpacing);
  record.Fixed(45, RowSpacing);
  return record.End();
}

}  // namespace vormalin::body
