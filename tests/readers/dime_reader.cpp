// Reads a DXF file with dime, an independent DXF library, and prints what dime found as one
// JSON object: the drawing extents from the HEADER section, the layers of the LAYER table with
// their colours, and every entity of the ENTITIES section in file order with its coordinates.
// dime keeps reals as float, so the numbers are printed with the 9 digits that a float holds.
//
// With --words, the reading of a drawing of the new words in the names of words.py: units,
// line types with their dash elements, layers (colour, line type, frozen), blocks and
// entities with their colour numbers and line types (null where the record has none), closed
// flags, bulges and inserts.
//
// Usage: dime_reader [--words] FILE      exit status 1 when dime cannot read the file

#include <dime/Input.h>
#include <dime/Model.h>
#include <dime/entities/3DFace.h>
#include <dime/entities/Arc.h>
#include <dime/entities/Circle.h>
#include <dime/entities/Entity.h>
#include <dime/entities/Line.h>
#include <dime/entities/Point.h>
#include <dime/entities/Polyline.h>
#include <dime/entities/Solid.h>
#include <dime/entities/Text.h>
#include <dime/entities/Trace.h>
#include <dime/entities/Insert.h>
#include <dime/entities/Block.h>
#include <dime/sections/BlocksSection.h>
#include <dime/Layer.h>
#include <dime/entities/Vertex.h>
#include <dime/sections/EntitiesSection.h>
#include <dime/sections/HeaderSection.h>
#include <dime/sections/TablesSection.h>
#include <dime/tables/LayerTable.h>
#include <dime/tables/Table.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The shortest form of nine significant digits: 0.5 stays 0.5, while a float 0.1 widened to double
// comes out as 0.100000001. Sign, digits, point and exponent take well under the 32 bytes of the
// buffer.
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

// Builds a JSON string literal in pure ASCII. A null pointer gives the same "" as an empty text,
// so callers that must tell a missing value from an empty one have to test for it first, as
// StringRecord does.
std::string Quoted(const char *text) {
  std::string out = "\"";
  for (const char *c = text ? text : ""; *c; ++c) {
    const auto byte = static_cast<unsigned char>(*c);
    if (*c == '"' || *c == '\\') {
      out += '\\';
      out += *c;
    } else if (byte < 0x20 || byte >= 0x7f) {
      // An escape is six characters and the terminating zero, so eight bytes hold it.
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", byte);
      out += escape;
    } else {
      out += *c;
    }
  }
  return out + "\"";
}

std::string Point(const dimeVec3f &p) {
  return "[" + Number(p.x) + ", " + Number(p.y) + ", " + Number(p.z) + "]";
}

// A real group of an entity that dime keeps only as a record (the widths of a VERTEX).
std::string RealRecord(const dimeEntity &entity, int code) {
  // The value is read only after getRecord has found the group. A group that is absent prints as
  // null, which keeps it apart from a written 0.
  dimeParam param;
  return entity.getRecord(code, param) ? Number(param.double_data) : "null";
}

// "x": [x, y] of a header variable with the groups 10 and 20, or null.
std::string HeaderPoint(const dimeModel &model, const char *name) {
  const auto *header = static_cast<const dimeHeaderSection *>(model.findSection("HEADER"));
  // Room for four groups although two are wanted: a variable with three groups then counts as 3
  // and gives null, where an array of two would cut it down to a seeming match.
  int codes[4];
  dimeParam params[4];
  if (!header || header->getVariable(name, codes, params, 4) != 2) return "null";
  return "[" + Number(params[0].double_data) + ", " + Number(params[1].double_data) + "]";
}

// One JSON object from layer name to colour number, gathered over all tables in file order.
// Without a TABLES section the loop does not run and the result is {}.
std::string Layers(dimeModel &model) {
  std::string out = "{";
  auto *tables = static_cast<dimeTablesSection *>(model.findSection("TABLES"));
  for (int t = 0; tables && t < tables->getNumTables(); ++t) {
    dimeTable *table = tables->getTable(t);
    for (int e = 0; e < table->getNumTableEntries(); ++e) {
      dimeTableEntry *entry = table->getTableEntry(e);
      // The cast below is unchecked, so the table name has to be tested before it.
      if (std::strcmp(entry->getTableName(), "LAYER") != 0) continue;
      const auto *layer = static_cast<const dimeLayerTable *>(entry);
      // The index cannot decide about the comma, as entries of other tables are skipped. A length
      // above 1 means that something already follows the opening brace.
      if (out.size() > 1) out += ", ";
      out += Quoted(layer->getLayerName()) + ": " + std::to_string(layer->getColorNumber());
    }
  }
  return out + "}";
}

// Prints all four corners in the order of their indices. For a SOLID that order crosses over
// between the second and third corner, so the list is not a walk around the outline.
std::string Corners(const dimeFaceEntity &face) {
  std::string out = "[";
  for (int i = 0; i < 4; ++i) out += (i ? ", " : "") + Point(face.getVertex(i));
  return out + "]";
}

// The attributes of one entity, in the names that the readers' checks share.
std::string Attributes(dimeEntity *entity) {
  // The result is a bare run of members without braces or a leading comma, and it is empty for a
  // type not handled here. The callers add the comma only when there is something to add. The name
  // decides which unchecked cast is made, so a new type needs its own test before its cast.
  const std::string type = entity->getEntityName();
  if (type == "LINE") {
    const auto *line = static_cast<dimeLine *>(entity);
    return "\"start\": " + Point(line->getCoords(0)) + ", \"end\": " + Point(line->getCoords(1));
  }
  // These three share the base class dimeFaceEntity, so one cast and one helper serve them all.
  if (type == "SOLID" || type == "3DFACE" || type == "TRACE") {
    return "\"vertices\": " + Corners(*static_cast<dimeFaceEntity *>(entity));
  }
  if (type == "TEXT") {
    const auto *text = static_cast<dimeText *>(entity);
    dimeVec3f origin;
    text->getOrigin(origin);
    return "\"insert\": " + Point(origin) + ", \"height\": " + Number(text->getHeight()) +
           ", \"rotation\": " + Number(text->getRotation()) +
           ", \"text\": " + Quoted(text->getTextString());
  }
  if (type == "POINT") {
    return "\"location\": " + Point(static_cast<dimePoint *>(entity)->getCoords());
  }
  if (type == "CIRCLE") {
    const auto *circle = static_cast<dimeCircle *>(entity);
    return "\"center\": " + Point(circle->getCenter()) +
           ", \"radius\": " + Number(circle->getRadius()) +
           ", \"thickness\": " + Number(circle->getThickness());
  }
  if (type == "ARC") {
    const auto *arc = static_cast<dimeArc *>(entity);
    dimeVec3f center;
    arc->getCenter(center);
    return "\"center\": " + Point(center) + ", \"radius\": " + Number(arc->getRadius()) +
           ", \"start_angle\": " + Number(arc->getStartAngle()) +
           ", \"end_angle\": " + Number(arc->getEndAngle());
  }
  if (type == "POLYLINE") {
    auto *polyline = static_cast<dimePolyline *>(entity);
    std::string out = "\"vertices\": [";
    for (int i = 0; i < polyline->getNumCoordVertices(); ++i) {
      const dimeVertex *vertex = polyline->getCoordVertex(i);
      const dimeVec3f &p = vertex->getCoords();
      // The std::string around the separator is needed: two character pointers cannot be joined
      // with +. Each vertex gives five values, x, y, z and the groups 40 and 41, with null for a
      // width that the vertex does not carry.
      out += std::string(i ? ", " : "") + "[" + Number(p.x) + ", " + Number(p.y) + ", " +
             Number(p.z) + ", " + RealRecord(*vertex, 40) + ", " + RealRecord(*vertex, 41) +
             "]";
    }
    return out + "]";
  }
  return "";
}


// ---------------------------------------------------------------------------------------
// --words

std::string StringRecord(const dimeRecordHolder &holder, int code, int index = 0) {
  // The index picks one of several groups with the same code, 0 being the first. An absent group
  // gives a bare null, a present but empty one gives "".
  dimeParam param;
  return holder.getRecord(code, param, index) ? Quoted(param.string_data) : "null";
}

// Collects a group that may repeat, asking for index 0, 1, 2 and so on until getRecord finds no
// more. Groups of 0.5 and -0.25 give [0.5, -0.25], and no such group gives [].
std::string Reals(const dimeRecordHolder &holder, int code) {
  std::string out = "[";
  dimeParam param;
  for (int i = 0; holder.getRecord(code, param, i); ++i) {
    out += (i ? ", " : "") + Number(param.double_data);
  }
  return out + "]";
}

// A missing HEADER section and a missing variable both give null. The value is taken from the
// 16-bit member, so this suits only variables whose group holds such an integer.
std::string IntegerVariable(const dimeModel &model, const char *name) {
  const auto *header = static_cast<const dimeHeaderSection *>(model.findSection("HEADER"));
  int codes[1];
  dimeParam params[1];
  if (!header || header->getVariable(name, codes, params, 1) != 1) return "null";
  return std::to_string(params[0].int16_data);
}

// An entity of the words with its colour, line type and own attributes.
std::string WordEntity(dimeEntity *entity) {
  // The members common to all types come first and leave the object open. Each of the three ways
  // out below has to close it with its own brace.
  const std::string type = entity->getEntityName();
  dimeParam colour;
  std::string out = "{\"type\": " + Quoted(type.c_str()) +
                    ", \"layer\": " + Quoted(entity->getLayerName()) + ", \"color\": " +
                    (entity->getRecord(62, colour) ? std::to_string(colour.int16_data) : "null") +
                    ", \"linetype\": " + StringRecord(*entity, 6);
  if (type == "POLYLINE") {
    auto *polyline = static_cast<dimePolyline *>(entity);
    // Only bit 1 of the flags means closed, the others are masked off: 9 (closed and 3D) gives
    // true, 8 gives false.
    out += std::string(", \"closed\": ") + ((polyline->getFlags() & 1) ? "true" : "false") +
           ", \"vertices\": [";
    for (int i = 0; i < polyline->getNumCoordVertices(); ++i) {
      const dimeVertex *vertex = polyline->getCoordVertex(i);
      const dimeVec3f &p = vertex->getCoords();
      // A vertex without group 42 has a straight segment after it, which is bulge 0, so the
      // default is printed as a number and not as null.
      dimeParam bulge;
      out += std::string(i ? ", " : "") + "[" + Number(p.x) + ", " + Number(p.y) + ", " +
             Number(p.z) + ", " + (vertex->getRecord(42, bulge) ? Number(bulge.double_data) : "0") +
             "]";
    }
    return out + "]}";
  }
  if (type == "INSERT") {
    auto *insert = static_cast<dimeInsert *>(entity);
    dimeParam name, columns, rows, column_step, row_step;
    insert->getRecord(2, name);
    const dimeVec3f &scale = insert->getScale();
    out += ", \"name\": " + Quoted(name.string_data) +
           ", \"insert\": " + Point(insert->getInsertionPoint()) + ", \"scale\": " +
           Point(scale) + ", \"rotation\": " + Number(insert->getRotAngle()) + ", \"array\": ";
    // The array is printed only when all four groups are there: 3 columns, 2 rows and steps of 10
    // and 5 give [3, 2, 10, 5]. A lone insert, or one with only some of the groups, gives null.
    if (insert->getRecord(70, columns) && insert->getRecord(71, rows) &&
        insert->getRecord(44, column_step) && insert->getRecord(45, row_step)) {
      out += "[" + std::to_string(columns.int16_data) + ", " + std::to_string(rows.int16_data) +
             ", " + Number(column_step.double_data) + ", " + Number(row_step.double_data) + "]";
    } else {
      out += "null";
    }
    return out + "}";
  }
  // POLYLINE has returned above with bulges, so the form with widths in Attributes is used only by
  // the reading without --words.
  const std::string attributes = Attributes(entity);
  return out + (attributes.empty() ? "" : ", " + attributes) + "}";
}

std::string Words(dimeModel &model) {
  // Both objects are filled in one pass over the tables, since their entries may come in any
  // order. They stay open here, as does the one for the blocks, and get their closing braces where
  // the whole is put together.
  std::string linetypes = "{", layers = "{";
  auto *tables = static_cast<dimeTablesSection *>(model.findSection("TABLES"));
  for (int t = 0; tables && t < tables->getNumTables(); ++t) {
    dimeTable *table = tables->getTable(t);
    for (int e = 0; e < table->getNumTableEntries(); ++e) {
      dimeTableEntry *entry = table->getTableEntry(e);
      if (std::strcmp(entry->getTableName(), "LTYPE") == 0) {
        linetypes += (linetypes.size() > 1 ? ", " : "") + StringRecord(*entry, 2) + ": " +
                     Reals(*entry, 49);
      } else if (std::strcmp(entry->getTableName(), "LAYER") == 0) {
        const auto *layer = static_cast<const dimeLayerTable *>(entry);
        dimeParam flags;
        entry->getRecord(70, flags);
        layers += (layers.size() > 1 ? ", " : "") + Quoted(layer->getLayerName()) + ": [" +
                  std::to_string(layer->getColorNumber()) + ", " + StringRecord(*entry, 6) +
                  ", " + ((flags.int16_data & 1) ? "true" : "false") + "]";
      }
    }
  }
  std::string blocks = "{";
  auto *section = static_cast<dimeBlocksSection *>(model.findSection("BLOCKS"));
  // The contents of a block go through the same WordEntity as the ENTITIES section, so an entity
  // reads alike in both places. An empty block is kept as an empty list.
  for (int b = 0; section && b < section->getNumBlocks(); ++b) {
    dimeBlock *block = section->getBlock(b);
    blocks += (blocks.size() > 1 ? ", " : "") + Quoted(block->getName()) + ": [";
    for (int i = 0; i < block->getNumEntities(); ++i) {
      blocks += (i ? ", " : "") + WordEntity(block->getEntity(i));
    }
    blocks += "]";
  }
  std::string out = "{\"units\": " + IntegerVariable(model, "$INSUNITS") +
                    ", \"linetypes\": " + linetypes + "}, \"layers\": " + layers +
                    "}, \"blocks\": " + blocks + "}, \"entities\": [";
  auto *entities = static_cast<dimeEntitiesSection *>(model.findSection("ENTITIES"));
  for (int i = 0; entities && i < entities->getNumEntities(); ++i) {
    out += (i ? ",\n  " : "\n  ") + WordEntity(entities->getEntity(i));
  }
  return out + "]}\n";
}

}  // namespace

int main(int argc, char **argv) {
  // The option counts only with a file after it. A single argument is always taken as the path,
  // even if it is --words, and three words with another first one lead to the usage message and
  // status 2.
  const bool words = argc == 3 && std::strcmp(argv[1], "--words") == 0;
  if (argc != 2 && !words) {
    std::fputs("usage: dime_reader [--words] FILE\n", stderr);
    return 2;
  }
  const char *path = argv[argc - 1];
  dimeInput input;
  if (!input.setFile(path)) {
    std::fprintf(stderr, "dime cannot open %s\n", path);
    return 1;
  }
  dimeModel model;
  // Nothing has gone to the standard output yet, so a file that fails to open or to parse leaves
  // it empty, with the message on the standard error.
  if (!model.read(&input)) {
    std::fprintf(stderr, "dime cannot read %s (near byte %d)\n", path,
                 input.getFilePosition());
    return 1;
  }
  if (words) {
    std::fputs(Words(model).c_str(), stdout);
    return 0;
  }

  std::string out = "{\"extmin\": " + HeaderPoint(model, "$EXTMIN") +
                    ", \"extmax\": " + HeaderPoint(model, "$EXTMAX") +
                    ", \"layers\": " + Layers(model) + ", \"entities\": [";
  auto *entities = static_cast<dimeEntitiesSection *>(model.findSection("ENTITIES"));
  for (int i = 0; entities && i < entities->getNumEntities(); ++i) {
    dimeEntity *entity = entities->getEntity(i);
    const std::string attributes = Attributes(entity);
    // An entity of a type unknown to Attributes is still listed with its type and layer, so the
    // count and order of the entities match what dime holds.
    out += std::string(i ? ",\n  " : "\n  ") + "{\"type\": " + Quoted(entity->getEntityName()) +
           ", \"layer\": " + Quoted(entity->getLayerName()) +
           (attributes.empty() ? "" : ", " + attributes) + "}";
  }
  out += "]}\n";
  std::fputs(out.c_str(), stdout);
  return 0;
}
