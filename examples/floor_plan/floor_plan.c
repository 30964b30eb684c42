/* A small floor plan in millimetres, drawn with the words of real drawings: walls on a layer
   of their own, hidden edges dashed and red, a door block inserted three times at different
   rotations and scales, a window outline with rounded corners, a round column, room names.

   floor_plan [FILE]     writes FILE, FLOORPLAN.DXF when none is given */
#include <math.h>
#include <stdio.h>

#include "vormalin.h"

/* A rectangle from (x0, y0) to (x1, y1) with corners rounded to radius r: one closed
   polyline, each corner a quarter circle (bulge tan(90 degrees / 4)), counter-clockwise. */
static void RoundedRectangle(double x0, double y0, double x1, double y1, double r,
                             const char *layer) {
  const double quarter = tan(atan(1.0) / 2);
  DXFADDPOLYFLAGS(1, layer);
  DXFADDBULGEVERTEX(x0 + r, y0, 0, 0, 0, 0, layer);
  DXFADDBULGEVERTEX(x1 - r, y0, 0, 0, 0, quarter, layer);
  DXFADDBULGEVERTEX(x1, y0 + r, 0, 0, 0, 0, layer);
  DXFADDBULGEVERTEX(x1, y1 - r, 0, 0, 0, quarter, layer);
  DXFADDBULGEVERTEX(x1 - r, y1, 0, 0, 0, 0, layer);
  DXFADDBULGEVERTEX(x0 + r, y1, 0, 0, 0, quarter, layer);
  DXFADDBULGEVERTEX(x0, y1 - r, 0, 0, 0, 0, layer);
  DXFADDBULGEVERTEX(x0, y0 + r, 0, 0, 0, quarter, layer);
  DXFENDPOLY();
}

/* A closed rectangle of straight segments. */
static void Rectangle(double x0, double y0, double x1, double y1, const char *layer) {
  DXFADDPOLYFLAGS(1, layer);
  DXFADDVERTEX(x0, y0, 0, 0, 0, layer);
  DXFADDVERTEX(x1, y0, 0, 0, 0, layer);
  DXFADDVERTEX(x1, y1, 0, 0, 0, layer);
  DXFADDVERTEX(x0, y1, 0, 0, 0, layer);
  DXFENDPOLY();
}

int main(int argc, char **argv) {
  const char *file = argc > 1 ? argv[1] : "FLOORPLAN.DXF";
  DXFOPEN(file);
  DXFHEADERUNITS(-500, -500, 6500, 4500, 4); /* millimetres */
  DXFSTARTLTYPETABLE(2);
  DXFADDSTDLINETYPE("DASHED", 200);  /* dashes of 200 mm, gaps of 100 */
  DXFADDSTDLINETYPE("CENTER", 400);
  DXFSTARTLAYERTABLE(5);
  DXFADDLAYERLTYPE("WALLS", 7, "CONTINUOUS", 0);
  DXFADDLAYERLTYPE("HIDDEN", 1, "DASHED", 0);
  DXFADDLAYERLTYPE("DOORS", 3, "CONTINUOUS", 0);
  DXFADDLAYERLTYPE("WINDOWS", 5, "CONTINUOUS", 0);
  DXFADDLAYERLTYPE("NOTES", 2, "CONTINUOUS", 0);
  DXFSTARTVIEWTABLE(0);
  DXFSTARTBLOCKS();
  /* DOOR: a leaf of 900 mm standing open at the hinge (0, 0) and its swing. */
  DXFSTARTBLOCK("DOOR", 0, 0, 0, "0");
  DXFADDLINE(0, 0, 0, 0, 900, 0, "0");
  DXFADDARC(0, 0, 0, 900, 0, 90, "0");
  DXFENDBLOCK();
  DXFENDBLOCKS();

  /* Outer and inner faces of the walls, 200 mm thick, and a wall between the rooms. */
  Rectangle(0, 0, 6000, 4000, "WALLS");
  Rectangle(200, 200, 5800, 3800, "WALLS");
  DXFADDLINE(3500, 200, 0, 3500, 1500, 0, "WALLS");
  DXFADDLINE(3500, 2400, 0, 3500, 3800, 0, "WALLS");

  /* The doors: the entrance, the door between the rooms turned a quarter, and a narrower
     one (0.8) turned half round. */
  DXFADDINSERT("DOOR", 1000, 200, 0, 1, 1, 1, 0, "DOORS");
  DXFADDINSERT("DOOR", 3500, 1500, 0, 1, 1, 1, 90, "DOORS");
  DXFADDINSERT("DOOR", 5800, 3000, 0, 0.8, 0.8, 1, 180, "DOORS");

  /* A window in the top wall, its frame with rounded corners, and a round column of two
     half circles. */
  RoundedRectangle(1200, 3750, 2600, 4050, 60, "WINDOWS");
  DXFADDPOLYFLAGS(1, "WALLS");
  DXFADDBULGEVERTEX(4500, 2000, 0, 0, 0, 1, "WALLS");
  DXFADDBULGEVERTEX(4800, 2000, 0, 0, 0, 1, "WALLS");
  DXFENDPOLY();

  /* Hidden edges: the footing under the walls, dashed and red on their own layer; and a beam
     overhead, red and in centre lines on the walls' layer by the pen. */
  Rectangle(-150, -150, 6150, 4150, "HIDDEN");
  DXFSETPEN(1, "CENTER");
  DXFADDLINE(200, 2000, 0, 3500, 2000, 0, "WALLS");
  DXFSETPEN(-1, NULL);

  DXFADDTEXT10(800, 2600, 0, 200, 0, "LIVING", "NOTES");
  DXFADDTEXT10(4000, 3200, 0, 200, 0, "KITCHEN", "NOTES");
  DXFCLOSE();
  return 0;
}
