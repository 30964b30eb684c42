// Reads a DXF file with dxf-parser, an independent DXF reader, and prints what it found as one
// JSON object in the names that the readers' checks share: the drawing extents, the layers with
// their colour numbers and the entities in file order.
//
// dxf-parser gives arc angles in radians (turned back into degrees here) and does not keep the
// thickness of a CIRCLE or the widths of a VERTEX; those attributes are left out. A group that
// the file lacks gets the value that the format gives it (a TEXT's rotation 0).
//
// Usage: node read.js FILE      exit status 1 when dxf-parser cannot read the file
"use strict";

const fs = require("fs");
const DxfParser = require("dxf-parser");

const point = (p) => [p.x, p.y, p.z ?? 0];
const degrees = (radians) => (radians * 180) / Math.PI;

const attributes = {
  LINE: (e) => ({ start: point(e.vertices[0]), end: point(e.vertices[1]) }),
  SOLID: (e) => ({ vertices: e.points.map(point) }),
  // dxf-parser leaves an empty fifth corner after the four of a 3DFACE.
  "3DFACE": (e) => ({ vertices: e.vertices.slice(0, 4).map(point) }),
  TEXT: (e) => ({
    insert: point(e.startPoint),
    height: e.textHeight,
    rotation: e.rotation ?? 0,
    text: e.text,
  }),
  POINT: (e) => ({ location: point(e.position) }),
  CIRCLE: (e) => ({ center: point(e.center), radius: e.radius }),
  ARC: (e) => ({
    center: point(e.center),
    radius: e.radius,
    start_angle: degrees(e.startAngle),
    end_angle: degrees(e.endAngle),
  }),
  POLYLINE: (e) => ({ vertices: e.vertices.map((v) => [v.x, v.y, v.z ?? 0]) }),
};

function read(path) {
  // latin1 keeps every byte as one character, as the file was written.
  const dxf = new DxfParser().parseSync(fs.readFileSync(path, "latin1"));
  const header = dxf.header ?? {};
  const extent = (name) => (header[name] ? [header[name].x, header[name].y] : null);
  const layers = {};
  for (const [name, layer] of Object.entries(dxf.tables?.layer?.layers ?? {})) {
    layers[name] = layer.colorIndex;
  }
  const entities = dxf.entities.map((e) => ({
    type: e.type,
    layer: e.layer,
    ...(attributes[e.type] ? attributes[e.type](e) : {}),
  }));
  return { extmin: extent("$EXTMIN"), extmax: extent("$EXTMAX"), layers, entities };
}

try {
  process.stdout.write(JSON.stringify(read(process.argv[2])) + "\n");
} catch (error) {
  process.stderr.write(`dxf-parser cannot read ${process.argv[2]}: ${error}\n`);
  process.exit(1);
}
