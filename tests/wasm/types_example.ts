// Checked by tsc against the package's types (types.test.js): what a caller writes compiles,
// and each line marked @ts-expect-error must be an error.
import { drawing, Drawing, VormalinError } from 'vormalin';

const chunks: Uint8Array[] = [];
const d: Drawing = drawing({
  extents: [0, 0, 12, 10],
  layers: [['WALLS', 7], ['ROOF', 1]],
  views: [['ALL', 10, 12, 6, 5]],
  decimals: 2,
  onData: (chunk) => { chunks.push(chunk); },
});
d.addLine(5, 1, 0, 5, 4, 0, 'WALLS');
d.addText11(1, 1, 0, 0.5, 0, 2, 1, new Uint8Array([65]), null);
d.add3dFace(0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 'ROOF');
d.addXAxis(0, 0, 10, 10, 'AXES');
const closed: boolean = d.closed;
const bytes: Uint8Array = d.close();
try {
  drawing().close();
} catch (error) {
  if (error instanceof VormalinError) console.log(error.number, error.systemError, closed, bytes);
}

// @ts-expect-error a string where a number belongs
d.addLine('5', 1, 0, 5, 4, 0, 'WALLS');
// @ts-expect-error a layer is missing
d.addPoint(0, 0, 0);
// @ts-expect-error a number where a name belongs
d.addPoly(7);
// @ts-expect-error the extents are four numbers
drawing({ extents: [0, 0, 1] });
// @ts-expect-error no such writer
d.addEllipse(0, 0, 0, 1, 'L');
// @ts-expect-error a drawing is made by drawing()
new Drawing();
