// Checked by tsc against the package's types (types.test.js): what a caller writes compiles,
// and each line marked @ts-expect-error must be an error.
import { drawing, Drawing, drawingTo, DestinationDrawing, load, VormalinError } from 'vormalin';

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

// Extents and tables as constants and as arrays of numbers.
const extents = [0, 0, 12, 10] as const;
const computed: number[] = [0, 0, 12, 10];
const tables = { layers: [['WALLS', 7]], views: [['ALL', 10, 12, 6, 5]] } as const;
drawing({ extents, ...tables }).close();
drawing({ extents: computed, layers: [['A', 1]] as Array<[string, number]> }).close();

// A failure of the caller's own, and its cause.
const failure: VormalinError = new VormalinError(29, 'vormalin: onData threw', 0,
  { cause: new Error('full') });
const failureNumber: number = failure.number;
console.log(failureNumber, failure instanceof Error);

// A drawing to a stream: a writer's promise, awaited; the close awaited.
async function streamed(destination: WritableStream<Uint8Array>): Promise<void> {
  const s: DestinationDrawing = drawingTo(destination, { extents, end: false });
  const full: Promise<void> | undefined = s.addLine(0, 0, 0, 1, 1, 0, 'L');
  if (full) await full;
  await s.addPoint(0, 0, 0, 'P');
  await s.close();
}
void streamed;
// using closes a drawing at the end of its block, await using a stream's.
function used(): void {
  using plain = drawing();
  plain.endPoly();
}
async function awaited(destination: WritableStream<Uint8Array>): Promise<void> {
  await using streaming = drawingTo(destination);
  streaming.endPoly();
}
void used;
void awaited;
// A promise from onData is the caller's to await.
drawing({ onData: async (chunk) => { await Promise.resolve(chunk.length); } }).close();

// @ts-expect-error a string where a number belongs
d.addLine('5', 1, 0, 5, 4, 0, 'WALLS');
// @ts-expect-error a layer is missing
d.addPoint(0, 0, 0);
// @ts-expect-error a number where a name belongs
d.addPoly(7);
// @ts-expect-error the extents are numbers (their count is checked when the drawing opens)
drawing({ extents: ['0', 0, 1, 1] });
// @ts-expect-error a layer is a name and a colour
drawing({ extents, layers: [['A', 'red']] });
// @ts-expect-error no such writer
d.addEllipse(0, 0, 0, 1, 'L');
// @ts-expect-error a drawing is made by drawing()
new Drawing();
// @ts-expect-error a stream drawing's close is a promise, not the bytes
const notBytes: Uint8Array = drawingTo(new WritableStream()).close();
// @ts-expect-error drawingTo gives its bytes to the destination, not to onData
drawingTo(new WritableStream(), { onData: () => {} });
// load() gives the same exports.
void load().then((loaded) => loaded.drawing({ extents }).close());
