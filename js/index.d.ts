// The types of the vormalin package: drawings in the ASCII DXF format, written by the VORMALIN
// library built as WebAssembly.

// The symbols of `using` and `await using`, for a compiler whose library has them not yet
// (declared as the library declares them).
declare global {
  interface SymbolConstructor {
    readonly dispose: unique symbol;
    readonly asyncDispose: unique symbol;
  }
}

/** A name or a text: ASCII without NUL characters, bytes as they are, or null for an empty value. */
export type Text = string | Uint8Array | null;

/** A failure of the library, with its error number. */
export class VormalinError extends Error {
  constructor(number: number, message: string, systemError?: number,
              options?: { cause?: unknown });
  /** 3 path not found, 8 memory, 29 a write fault (onData threw: see `cause`), 105 the
   * drawing is closed, 200 division by zero, 201 an argument out of range (nothing written,
   * the drawing goes on), 205 overflow, 206 underflow, 207 invalid
   * operation, and the other numbers of the library's report. */
  readonly number: number;
  /** The system's or the sink's own code of the failure, 0 when there is none. */
  readonly systemError: number;
}

/** [minX, minY, maxX, maxY]; a number[] too, whose length is checked when the drawing opens. */
export type Extents = readonly [number, number, number, number] | readonly number[];

export interface StreamOptions {
  /** [minX, minY, maxX, maxY]: the header and the tables are written at once. */
  extents?: Extents;
  /** The layers of the table, [name, color]; only with `extents`. */
  layers?: ReadonlyArray<readonly [Text, number]>;
  /** The views of the table, [name, height, width, centerX, centerY]; only with `extents`. */
  views?: ReadonlyArray<readonly [Text, number, number, number, number]>;
  /** Digits after the point of every real in fixed notation, 0 to 18 (1 unless given). */
  decimals?: number;
}

export interface DrawingOptions extends StreamOptions {
  /** Receives the bytes as they are written, in chunks of up to 64 KiB; close() then returns
   * an empty array. A promise it returns is returned by the writer whose call passed the
   * chunk, for the caller to await. onData must not call its own drawing: that call throws. */
  onData?: (chunk: Uint8Array) => void | PromiseLike<unknown>;
}

export interface DestinationOptions extends StreamOptions {
  /** Whether close() ends the destination (true unless given). */
  end?: boolean;
}

/** A Node Writable (a file stream, a socket, process.stdout): what drawingTo uses of it. */
export interface NodeWritable {
  write(chunk: Uint8Array, callback?: (error?: Error | null) => void): boolean;
  end(callback?: () => void): unknown;
  on(event: 'error', listener: (error: Error) => void): unknown;
  once(event: 'drain' | 'close' | 'error', listener: (...args: any[]) => void): unknown;
  off(event: 'drain' | 'close' | 'error', listener: (...args: any[]) => void): unknown;
}

/** One drawing. Reals are numbers (NaN and the infinities are written NAN, INF and -INF),
 * Integers whole numbers from -32768 to 32767. Every method throws a VormalinError on a
 * failure, a TypeError for a wrong type and a RangeError for a value out of range. */
export class Drawing {
  private constructor();
  /** Whether close() has been called. */
  readonly closed: boolean;
  // The writers, as scripts/lib/made_lists.py makes them.
  header(minX: number, minY: number, maxX: number, maxY: number): void;
  startTables(layerCount: number): void;
  addLayer(layer: Text, color: number): void;
  startViewTable(viewCount: number): void;
  addView(viewName: Text, height: number, width: number, centerX: number, centerY: number): void;
  endTables(): void;
  addText11(x: number, y: number, z: number, height: number, rotation: number,
            verticalAlign: number, horizontalJustify: number, text: Text, layer: Text): void;
  addText10(x: number, y: number, z: number, height: number, rotation: number, text: Text,
            layer: Text): void;
  addPoint(x: number, y: number, z: number, layer: Text): void;
  addArc(x: number, y: number, z: number, radius: number, startAngle: number, endAngle: number,
         layer: Text): void;
  addSolid(x1: number, y1: number, z1: number, x2: number, y2: number, z2: number, x3: number,
           y3: number, z3: number, x4: number, y4: number, z4: number, layer: Text): void;
  addLine(x1: number, y1: number, z1: number, x2: number, y2: number, z2: number,
          layer: Text): void;
  addPoly(layer: Text): void;
  addVertex(x: number, y: number, z: number, startWidth: number, endWidth: number,
            layer: Text): void;
  endPoly(): void;
  add3dFace(x1: number, y1: number, z1: number, x2: number, y2: number, z2: number, x3: number,
            y3: number, z3: number, x4: number, y4: number, z4: number, layer: Text): void;
  addCircle(x: number, y: number, z: number, radius: number, thickness: number, layer: Text): void;
  addBar(x: number, y: number, width: number, height: number, layer: Text): void;
  addXAxis(xStart: number, y: number, xEnd: number, divisions: number, layer: Text): void;
  addYAxis(x: number, yStart: number, yEnd: number, divisions: number, layer: Text): void;
  setPen(color: number, lineType: Text): void;
  headerUnits(minX: number, minY: number, maxX: number, maxY: number, units: number): void;
  startLtypeTable(lineTypeCount: number): void;
  addLineType(name: Text, description: Text, elementCount: number,
              elements: number[] | Float64Array | null): void;
  addStdLineType(name: Text, dashLength: number): void;
  startLayerTable(layerCount: number): void;
  addLayerLtype(layer: Text, color: number, lineType: Text, state: number): void;
  startBlocks(): void;
  startBlock(name: Text, x: number, y: number, z: number, layer: Text): void;
  endBlock(): void;
  endBlocks(): void;
  addInsert(name: Text, x: number, y: number, z: number, xScale: number, yScale: number,
            zScale: number, rotation: number, layer: Text): void;
  addInsertArray(name: Text, x: number, y: number, z: number, xScale: number, yScale: number,
                 zScale: number, rotation: number, columns: number, rows: number,
                 columnSpacing: number, rowSpacing: number, layer: Text): void;
  addPolyFlags(flags: number, layer: Text): void;
  addBulgeVertex(x: number, y: number, z: number, startWidth: number, endWidth: number,
                 bulge: number, layer: Text): void;
  addGroup(code: number, value: Text): void;
  addRealGroup(code: number, value: number): void;
  addIntGroup(code: number, value: number): void;
  // The end of the writers.
  /** Digits after the point from now on, for this drawing alone: below 0 counts as 0, above
   * 18 as 18. */
  setDecimals(decimals: number): void;
  /** Passes on what the library holds of the drawing, the bytes unchanged: onData (or the
   * destination) then has every byte written so far. Throws the drawing's failure. */
  flush(): void;
  /** Ends the drawing (ENDSEC, EOF) and releases it, even when it throws its first failure.
   * Returns its bytes; with onData an empty array. A drawing that is never closed is released
   * once the garbage collector takes it; `using` closes it at the end of its block. */
  close(): Uint8Array;
  /** `using`: close() at the end of the block, unless the drawing is closed already. */
  [Symbol.dispose](): void;
}

/** A drawing of drawingTo: each writer returns a promise while the destination's queue is
 * full, to be awaited before writing on, and undefined otherwise. */
export type DestinationDrawing = {
  readonly [K in keyof Drawing as K extends string ? K : never]: K extends 'closed' ? boolean
    : K extends 'close' ? () => Promise<void>
    : Drawing[K] extends (...args: infer A) => void ? (...args: A) => Promise<void> | undefined
    : Drawing[K];
} & {
  /** `await using`: close() and its promise at the end of the block. */
  [Symbol.asyncDispose](): Promise<void>;
};

/** A new drawing; several may be open at once. */
export function drawing(options?: DrawingOptions): Drawing;

/** A new drawing whose bytes go to `destination` at the pace it takes them; close() settles
 * once the destination has taken everything and (unless `end` is false) been ended. */
export function drawingTo(destination: NodeWritable | WritableStream<Uint8Array>,
                          options?: DestinationOptions): DestinationDrawing;

/** The package's exports once its module is ready: at once where the import waited for it,
 * after the module's compiling from `vormalin/embedded` (which waits for nothing). */
export function load(): Promise<Pick<typeof import('./index.js'),
  'Drawing' | 'VormalinError' | 'drawing' | 'drawingTo' | 'load'>>;
