// Reads a drawing of the new words with dxf-parser and prints what it found as one JSON object
// in the names of tests/readers/words.py: units, line types with their patterns, layers
// (colour, negative when off; frozen), blocks and entities with their colour numbers, line
// types, closed flags, bulges and inserts. dxf-parser keeps no line type of a layer (null
// here) and no TRACE; arc angles come in radians, turned back into degrees.
//
// Usage: node read_words.js FILE      exit status 1 when dxf-parser cannot read the file
"use strict";

const fs = require("fs");
const DxfParser = require("dxf-parser");

const point = (p) => [p.x, p.y, p.z ?? 0];
const degrees = (radians) => (radians * 180) / Math.PI;

const attributes = {
  LINE: (e) => ({ start: point(e.vertices[0]), end: point(e.vertices[1]) }),
  CIRCLE: (e) => ({ center: point(e.center), radius: e.radius }),
  ARC: (e) => ({
    center: point(e.center),
    radius: e.radius,
    start_angle: degrees(e.startAngle),
    end_angle: degrees(e.endAngle),
  }),
  POINT: (e) => ({ location: point(e.position) }),
  TEXT: (e) => ({ insert: point(e.startPoint), text: e.text }),
  INSERT: (e) => ({
    name: e.name,
    insert: point(e.position),
    scale: [e.xScale ?? 1, e.yScale ?? 1, e.zScale ?? 1],
    rotation: e.rotation ?? 0,
    array:
      e.columnCount === undefined && e.rowCount === undefined
        ? null
        : [e.columnCount ?? 1, e.rowCount ?? 1, e.columnSpacing ?? 0, e.rowSpacing ?? 0],
  }),
  POLYLINE: (e) => ({
    closed: Boolean(e.shape),
    vertices: e.vertices.map((v) => [v.x, v.y, v.z ?? 0, v.bulge ?? 0]),
  }),
};

const entity = (e) => ({
  type: e.type,
  layer: e.layer,
  color: e.colorIndex ?? null,
  linetype: e.lineType ?? null,
  ...(attributes[e.type] ? attributes[e.type](e) : {}),
});

function read(path) {
  // latin1 keeps every byte as one character, as the file was written.
  const dxf = new DxfParser().parseSync(fs.readFileSync(path, "latin1"));
  const linetypes = {};
  for (const [name, type] of Object.entries(dxf.tables?.lineType?.lineTypes ?? {})) {
    linetypes[name] = type.pattern ?? [];
  }
  const layers = {};
  for (const [name, layer] of Object.entries(dxf.tables?.layer?.layers ?? {})) {
    layers[name] = [layer.visible ? layer.colorIndex : -layer.colorIndex, null, layer.frozen];
  }
  const blocks = {};
  for (const [name, block] of Object.entries(dxf.blocks ?? {})) {
    blocks[name] = (block.entities ?? []).map(entity);
  }
  return {
    units: dxf.header?.$INSUNITS ?? null,
    linetypes,
    layers,
    blocks,
    entities: dxf.entities.map(entity),
  };
}

try {
  process.stdout.write(JSON.stringify(read(process.argv[2])) + "\n");
} catch (error) {
  process.stderr.write(`dxf-parser cannot read ${process.argv[2]}: ${error}\n`);
  process.exit(1);
}
