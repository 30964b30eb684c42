// The LINE drawing written by dime: the model is built in memory (dime keeps coordinates as
// float), then written in one go: a header with the extents, a layer table, then the lines.
//   bench_lines_dime FILE N binary|decimal
#include <dime/Model.h>
#include <dime/Output.h>
#include <dime/entities/Line.h>
#include <dime/sections/EntitiesSection.h>
#include <dime/sections/HeaderSection.h>
#include <dime/sections/TablesSection.h>
#include <dime/tables/LayerTable.h>
#include <dime/tables/Table.h>

#include "line_drawing.h"

namespace {

dimeVec3f Point(double x, double y) {
  return dimeVec3f(static_cast<float>(x), static_cast<float>(y), 0.0f);
}

// One header variable holding a 2-D point (groups 10 and 20).
void SetPointVariable(dimeHeaderSection* header, const char* name, double x, double y) {
  const int codes[2] = {10, 20};
  dimeParam params[2];
  params[0].double_data = static_cast<dxfdouble>(x);
  params[1].double_data = static_cast<dxfdouble>(y);
  header->setVariable(name, codes, params, 2);
}

}  // namespace

int main(int argc, char** argv) {
  const LineDrawing drawing = LineArguments(argc, argv);
  dimeModel model;

  auto* header = new dimeHeaderSection(model.getMemHandler());
  SetPointVariable(header, "$EXTMIN", 0.0, 0.0);
  SetPointVariable(header, "$EXTMAX", LineMaxX(&drawing), LineMaxY(&drawing));
  model.insertSection(header);

  auto* tables = new dimeTablesSection(model.getMemHandler());
  auto* layers = new dimeTable(model.getMemHandler());
  auto* layer_entry = new dimeLayerTable;
  layer_entry->setLayerName(kLineLayer, model.getMemHandler());
  layer_entry->setColorNumber(kLineLayerColor);
  layer_entry->registerLayer(&model);
  layers->insertTableEntry(layer_entry);
  tables->insertTable(layers);
  model.insertSection(tables);

  model.insertSection(new dimeEntitiesSection(model.getMemHandler()));
  const dimeLayer* layer = model.addLayer(kLineLayer, kLineLayerColor);
  for (long i = 0; i < drawing.n; ++i) {
    auto* line = new dimeLine;
    line->setCoords(0, Point(LineStartX(&drawing, i), LineStartY(&drawing, i)));
    line->setCoords(1, Point(LineEndX(&drawing, i), LineEndY(&drawing, i)));
    line->setLayer(layer);
    model.addEntity(line);
  }

  dimeOutput out;
  if (!out.setFilename(argv[1])) return 1;
  return model.write(&out) ? 0 : 1;
}
