// vormalin: the VORMALIN library, built as WebAssembly (vormalin.wasm beside this file), for
// Node and the browser. The module needs no runtime but the few imports it has, given here;
// the entries of the package load it, each as its platform loads files (browser.js by a URL
// that bundlers recognise, node.js from the package's folder, embedded.js from its own text),
// and hand it to start(). Each drawing is a handle of the library's own whose bytes come back
// to JavaScript through the host sink, gathered until close() or passed on as they come.

// The library's block for the package's drawings: what onData is given at once at most, and
// the size of the parts that close() joins.
const STREAM_CHUNK = 65536;

// The library's error numbers that the package names itself (library/src/failure.h; a test
// compares them).
const NO_MEMORY = 8;
const NOT_OPEN = 105;
const RANGE_CHECK = 201;
const CALL_IN_PROGRESS = 33;
const WRITE_FAULT = 29;

// Integers of the library are 16-bit; the values of integer groups 32-bit.
const INTEGER_MIN = -32768;
const INTEGER_MAX = 32767;
const LONG_MIN = -2147483648;
const LONG_MAX = 2147483647;

// The writers: the method's name, the library's function and its parameters after the handle,
// each a name and a kind: r a real (a number), i an Integer (a whole number from -32768 to
// 32767), l a 32-bit whole number, s a string (ASCII, bytes as they are, or null for an empty
// value), a reals (an array of numbers, or null). The words beyond the 24 refuse an argument
// out of range with error 201. Made from vormalin.h and the Python binding's names by
// scripts/lib/made_lists.py.
const WRITERS = [
  ['header', 'DXFHEADER_R', 'minX r', 'minY r', 'maxX r', 'maxY r'],
  ['startTables', 'DXFSTARTTABLES_R', 'layerCount i'],
  ['addLayer', 'DXFADDLAYER_R', 'layer s', 'color i'],
  ['startViewTable', 'DXFSTARTVIEWTABLE_R', 'viewCount i'],
  ['addView', 'DXFADDVIEW_R', 'viewName s', 'height r', 'width r', 'centerX r', 'centerY r'],
  ['endTables', 'DXFENDTABLES_R'],
  ['addText11', 'DXFADDTEXT11_R', 'x r', 'y r', 'z r', 'height r', 'rotation r', 'verticalAlign i',
    'horizontalJustify i', 'text s', 'layer s'],
  ['addText10', 'DXFADDTEXT10_R', 'x r', 'y r', 'z r', 'height r', 'rotation r', 'text s',
    'layer s'],
  ['addPoint', 'DXFADDPOINT_R', 'x r', 'y r', 'z r', 'layer s'],
  ['addArc', 'DXFADDARC_R', 'x r', 'y r', 'z r', 'radius r', 'startAngle r', 'endAngle r',
    'layer s'],
  ['addSolid', 'DXFADDSOLID_R', 'x1 r', 'y1 r', 'z1 r', 'x2 r', 'y2 r', 'z2 r', 'x3 r', 'y3 r',
    'z3 r', 'x4 r', 'y4 r', 'z4 r', 'layer s'],
  ['addLine', 'DXFADDLINE_R', 'x1 r', 'y1 r', 'z1 r', 'x2 r', 'y2 r', 'z2 r', 'layer s'],
  ['addPoly', 'DXFADDPOLY_R', 'layer s'],
  ['addVertex', 'DXFADDVERTEX_R', 'x r', 'y r', 'z r', 'startWidth r', 'endWidth r', 'layer s'],
  ['endPoly', 'DXFENDPOLY_R'],
  ['add3dFace', 'DXFADD3DFACE_R', 'x1 r', 'y1 r', 'z1 r', 'x2 r', 'y2 r', 'z2 r', 'x3 r', 'y3 r',
    'z3 r', 'x4 r', 'y4 r', 'z4 r', 'layer s'],
  ['addCircle', 'DXFADDCIRCLE_R', 'x r', 'y r', 'z r', 'radius r', 'thickness r', 'layer s'],
  ['addBar', 'DXFADDBAR_R', 'x r', 'y r', 'width r', 'height r', 'layer s'],
  ['addXAxis', 'DXFADDXAXIS_R', 'xStart r', 'y r', 'xEnd r', 'divisions i', 'layer s'],
  ['addYAxis', 'DXFADDYAXIS_R', 'x r', 'yStart r', 'yEnd r', 'divisions i', 'layer s'],
  ['setDecimals', 'DXFSETDECIMALS_R', 'decimals i'],
  ['setPen', 'DXFSETPEN_R', 'color i', 'lineType s'],
  ['headerUnits', 'DXFHEADERUNITS_R', 'minX r', 'minY r', 'maxX r', 'maxY r', 'units i'],
  ['startLtypeTable', 'DXFSTARTLTYPETABLE_R', 'lineTypeCount i'],
  ['addLineType', 'DXFADDLINETYPE_R', 'name s', 'description s', 'elementCount i', 'elements a'],
  ['addStdLineType', 'DXFADDSTDLINETYPE_R', 'name s', 'dashLength r'],
  ['startLayerTable', 'DXFSTARTLAYERTABLE_R', 'layerCount i'],
  ['addLayerLtype', 'DXFADDLAYERLTYPE_R', 'layer s', 'color i', 'lineType s', 'state i'],
  ['startBlocks', 'DXFSTARTBLOCKS_R'],
  ['startBlock', 'DXFSTARTBLOCK_R', 'name s', 'x r', 'y r', 'z r', 'layer s'],
  ['endBlock', 'DXFENDBLOCK_R'],
  ['endBlocks', 'DXFENDBLOCKS_R'],
  ['addInsert', 'DXFADDINSERT_R', 'name s', 'x r', 'y r', 'z r', 'xScale r', 'yScale r',
    'zScale r', 'rotation r', 'layer s'],
  ['addInsertArray', 'DXFADDINSERTARRAY_R', 'name s', 'x r', 'y r', 'z r', 'xScale r', 'yScale r',
    'zScale r', 'rotation r', 'columns i', 'rows i', 'columnSpacing r', 'rowSpacing r', 'layer s'],
  ['addPolyFlags', 'DXFADDPOLYFLAGS_R', 'flags i', 'layer s'],
  ['addBulgeVertex', 'DXFADDBULGEVERTEX_R', 'x r', 'y r', 'z r', 'startWidth r', 'endWidth r',
    'bulge r', 'layer s'],
  ['addGroup', 'DXFADDGROUP_R', 'code i', 'value s'],
  ['addRealGroup', 'DXFADDREALGROUP_R', 'code i', 'value r'],
  ['addIntGroup', 'DXFADDINTGROUP_R', 'code i', 'value l'],
];

// A failure of the library: `number` is its error number (3 path not found, 8 memory, 29 a
// write fault, 105 a drawing not open, 200, 205, 206, 207 arithmetic faults, 201 an argument
// refused, after which the drawing goes on, ...),
// `systemError` the system's or the sink's own code, 0 when there is none.
export class VormalinError extends Error {
  constructor(number, message, systemError = 0, options = undefined) {
    super(message, options);
    this.name = 'VormalinError';
    this.number = number;
    this.systemError = systemError;
  }
}

// ---------------------------------------------------------------------------------------
// The module and its imports.
// ---------------------------------------------------------------------------------------

let exports_;      // the module's exports
let bytes = null;  // the module's memory as bytes, made again when the memory grows
// The open drawings by their number, which the sink is given. Held weakly: a drawing that its
// caller drops unclosed is released by the registry below.
const drawings = new Map();
let nextNumber = 1;
let take;  // the sink's way into a drawing: Drawing's own, set by the class
let installWriters;  // Drawing's methods, made once the module's functions are there

function memoryBytes() {
  if (bytes.buffer !== exports_.memory.buffer) bytes = new Uint8Array(exports_.memory.buffer);
  return bytes;
}

// The imports: the host sink, and what the C library asks of its system. No file is opened
// by the package's drawings; the standard streams serve only the report of the global
// procedures, which the package does not call.
const ENOSYS = 52;
const imports = {
  vormalin: {
    write(number, data, size) {
      const drawing = drawings.get(number)?.deref();
      return drawing === undefined ? 1 : take(drawing, data, size);
    },
  },
  env: {
    emscripten_notify_memory_growth() { bytes = new Uint8Array(exports_.memory.buffer); },
    // raise(): the C library's handler of the signal, at its place in the function table
    __call_sighandler(handler, signal) { exports_.__indirect_function_table.get(handler)(signal); },
    // and every system call that the C library's file functions import: none is available
  },
  wasi_snapshot_preview1: {
    fd_write(fd, iovs, count, written) {
      const view = new DataView(exports_.memory.buffer);
      let text = '';
      let total = 0;
      for (let i = 0; i < count; i++) {
        const base = view.getUint32(iovs + 8 * i, true);
        const length = view.getUint32(iovs + 8 * i + 4, true);
        text += String.fromCharCode(...memoryBytes().subarray(base, base + length));
        total += length;
      }
      (fd === 2 ? console.error : console.log)(text.replace(/\n$/, ''));
      view.setUint32(written, total, true);
      return 0;
    },
    fd_close: () => 0,
    proc_exit(status) {
      throw new VormalinError(status, `vormalin: the library ended with ${status}`);
    },
  },
};

// The imports of the compiled module, for WebAssembly.instantiate.
export function importsOf(compiled) {
  for (const { module: from, name } of WebAssembly.Module.imports(compiled)) {
    if (from === 'env' && name.startsWith('__syscall_')) imports.env[name] = () => -ENOSYS;
  }
  return imports;
}

// Room in the module's memory that the package keeps: the slots for a new handle, and for the
// system code and the report that a close keeps; the strings of one call.
const REPORT_SIZE = 40;
let handleSlot = 0;
let codeSlot = 0;
let reportSlot = 0;

// What load() settles with: the package's exports, once the module is ready.
let ready = null;

// The module, instantiated with importsOf's imports, made the package's: called once, by the
// entry that loaded it, before any drawing. `instance` may be a promise of it.
export function start(instance) {
  if (typeof instance.then === 'function') {
    ready = instance.then(start).then(() => ready);
    return;
  }
  exports_ = instance.exports;
  bytes = new Uint8Array(exports_.memory.buffer);
  exports_._initialize();
  handleSlot = exports_.malloc(8 + REPORT_SIZE);
  codeSlot = handleSlot + 4;
  reportSlot = handleSlot + 8;
  installWriters();
  ready = Promise.resolve(Object.freeze({ Drawing, VormalinError, drawing, drawingTo, load }));
}

// The package's exports, once the module is ready: for an entry that cannot wait for it while
// it is imported (embedded.js, index.cjs).
export function load() {
  return ready;
}

let stringArea = 0;
let stringAreaSize = 0;

// Strings the drawings name again and again (layers), kept in the module's memory once each.
const KEPT_STRINGS = 1024;
const KEPT_LENGTH = 64;
const keptStrings = new Map();

// ---------------------------------------------------------------------------------------
// Arguments: checked as JavaScript checks its own, and put where the library reads them.
// ---------------------------------------------------------------------------------------

function real(value, name) {
  if (typeof value !== 'number') notANumber(value, name);
  return value;
}

function notANumber(value, name) {
  throw new TypeError(`${name} must be a number, not ${describe(value)}`);
}

function integer(value, name) {
  if (typeof value !== 'number') notANumber(value, name);
  if (!Number.isInteger(value) || value < INTEGER_MIN || value > INTEGER_MAX) {
    throw new RangeError(
      `${name} must be a whole number from ${INTEGER_MIN} to ${INTEGER_MAX}, not ${value}`);
  }
  return value;
}

function long(value, name) {
  if (typeof value !== 'number') notANumber(value, name);
  if (!Number.isInteger(value) || value < LONG_MIN || value > LONG_MAX) {
    throw new RangeError(
      `${name} must be a whole number from ${LONG_MIN} to ${LONG_MAX}, not ${value}`);
  }
  return value;
}

// The address of a call's array of reals in the module's memory (0 for null), in room of its
// own that grows as needed.
let realsArea = 0;
let realsAreaSize = 0;
function placeReals(value, name) {
  if (value === null) return 0;
  if (!Array.isArray(value) && !(value instanceof Float64Array)) {
    throw new TypeError(`${name} must be an array of numbers or null, not ${describe(value)}`);
  }
  for (let i = 0; i < value.length; i++) real(value[i], `${name}[${i}]`);
  const needed = 8 * Math.max(value.length, 1);
  if (needed > realsAreaSize) {
    if (realsArea !== 0) exports_.free(realsArea);
    realsAreaSize = Math.max(needed, 256);
    realsArea = exports_.malloc(realsAreaSize);
    if (realsArea === 0) {
      realsAreaSize = 0;
      throw new VormalinError(NO_MEMORY, 'vormalin: no memory left for an array');
    }
  }
  new Float64Array(exports_.memory.buffer, realsArea, value.length).set(value);
  return realsArea;
}

function describe(value) {
  if (value === null) return 'null';
  return typeof value === 'string' ? `the string ${JSON.stringify(value)}` : typeof value;
}

// The length in bytes of a string argument, its NUL excluded; throws for what cannot be
// passed.
function stringLength(value, name) {
  if (typeof value === 'string') {
    for (let i = 0; i < value.length; i++) {
      const code = value.charCodeAt(i);
      if (code === 0 || code > 0x7F) {
        throw new RangeError(`${name} must be ASCII without NUL characters: character ${i} is U+${
          code.toString(16).toUpperCase().padStart(4, '0')}`);
      }
    }
    return value.length;
  }
  if (value instanceof Uint8Array) {
    const nul = value.indexOf(0);
    if (nul >= 0) throw new RangeError(`${name} holds a NUL byte at ${nul}`);
    return value.length;
  }
  throw new TypeError(`${name} must be a string, a Uint8Array or null, not ${describe(value)}`);
}

function copyString(value, length, at) {
  const memory = memoryBytes();
  if (typeof value === 'string') {
    for (let i = 0; i < length; i++) memory[at + i] = value.charCodeAt(i);
  } else {
    memory.set(value, at);
  }
  memory[at + length] = 0;
}

// Puts a call's string arguments where the library reads them, their addresses into
// `addresses` in order; null is the null pointer. A string the drawings name often (short
// enough, while there is room) is kept in the module once and for all.
const lengths = [];
function placeStrings(values, names, addresses) {
  let needed = 0;
  for (let k = 0; k < values.length; k++) {
    const value = values[k];
    addresses[k] = -1;
    if (value === null) {
      addresses[k] = 0;
      continue;
    }
    if (typeof value === 'string') {
      const kept = keptStrings.get(value);
      if (kept !== undefined) {
        addresses[k] = kept;
        continue;
      }
    }
    const length = stringLength(value, names[k]);
    lengths[k] = length;
    if (typeof value === 'string' && length <= KEPT_LENGTH && keptStrings.size < KEPT_STRINGS) {
      const at = exports_.malloc(length + 1);
      if (at === 0) throw new VormalinError(NO_MEMORY, 'vormalin: no memory left for a string');
      copyString(value, length, at);
      keptStrings.set(value, at);
      addresses[k] = at;
      continue;
    }
    needed += length + 1;
  }
  if (needed === 0) return;
  if (needed > stringAreaSize) {
    if (stringArea !== 0) exports_.free(stringArea);
    stringAreaSize = Math.max(needed, 2 * stringAreaSize, 4096);
    stringArea = exports_.malloc(stringAreaSize);
    if (stringArea === 0) {
      stringAreaSize = 0;
      throw new VormalinError(NO_MEMORY, 'vormalin: no memory left for a string');
    }
  }
  let at = stringArea;
  for (let k = 0; k < values.length; k++) {
    if (addresses[k] !== -1) continue;
    copyString(values[k], lengths[k], at);
    addresses[k] = at;
    at += lengths[k] + 1;
  }
}

// The address of one string argument: a kept string's at once, any other placed by
// placeStrings.
const oneString = [null];
const oneName = [''];
const oneAddress = [0];
function placeString(value, name) {
  if (typeof value === 'string') {
    const kept = keptStrings.get(value);
    if (kept !== undefined) return kept;
  }
  oneString[0] = value;
  oneName[0] = name;
  placeStrings(oneString, oneName, oneAddress);
  return oneAddress[0];
}

// A writer as source text: `addPoint(x, y, z, layer)` checks x, y and z as reals and places
// the layer, then returns check's verdict on call(handle, x, y, z, layer address).
// Undefined where code cannot be made from text.
function spelledOut(method, names, kinds, call, live, check) {
  const strings = names.filter((name, k) => kinds[k] === 's');
  const lines = [
    `return function ${method}(${names.join(', ')}) {`,
    '  const handle = $live(this);',
    `  if (arguments.length !== ${names.length}) {`,
    `    throw new TypeError(\`${method} takes ${names.length} arguments, \` +`,
    '      `not ${arguments.length}`);',
    '  }',
    ...names.flatMap((name, k) => (kinds[k] === 'r' ? [`  $real(${name}, '${name}');`]
      : kinds[k] === 'i' ? [`  $integer(${name}, '${name}');`]
        : kinds[k] === 'l' ? [`  $long(${name}, '${name}');`]
          : kinds[k] === 'a' ? [`  const $${name} = $placeReals(${name}, '${name}');`] : [])),
  ];
  if (strings.length === 1) {
    lines.push(`  const $${strings[0]} = $placeString(${strings[0]}, '${strings[0]}');`);
  } else if (strings.length > 1) {
    lines.push(`  const $at = [];`,
      `  $placeStrings([${strings.join(', ')}], ${JSON.stringify(strings)}, $at);`,
      ...strings.map((name, k) => `  const $${name} = $at[${k}];`));
  }
  const passed = names.map((name, k) => (kinds[k] === 's' || kinds[k] === 'a' ? `$${name}`
    : name));
  lines.push(`  return $check(this, $call(handle${passed.map((name) => `, ${name}`).join('')}));`,
    '};');
  try {
    return new Function('$live', '$check', '$call', '$real', '$integer', '$long',
      '$placeReals', '$placeString', '$placeStrings', lines.join('\n'))(live, check, call, real,
      integer, long, placeReals, placeString, placeStrings);
  } catch {
    return undefined;
  }
}

// The same writer, the table read as it runs.
function general(method, names, kinds, call, live, check) {
  const stringAt = kinds.flatMap((kind, k) => (kind === 's' ? [k] : []));
  const stringNames = stringAt.map((k) => names[k]);
  const strings = new Array(stringAt.length);
  const addresses = new Array(stringAt.length);
  return {
    [method](...args) {
      const handle = live(this);
      if (args.length !== names.length) {
        throw new TypeError(`${method} takes ${names.length} arguments, not ${args.length}`);
      }
      for (let k = 0; k < names.length; k++) {
        if (kinds[k] === 'r') real(args[k], names[k]);
        else if (kinds[k] === 'i') integer(args[k], names[k]);
        else if (kinds[k] === 'l') long(args[k], names[k]);
        else if (kinds[k] === 'a') args[k] = placeReals(args[k], names[k]);
      }
      if (stringAt.length > 0) {
        for (let j = 0; j < stringAt.length; j++) strings[j] = args[stringAt[j]];
        placeStrings(strings, stringNames, addresses);
        for (let j = 0; j < stringAt.length; j++) args[stringAt[j]] = addresses[j];
      }
      return check(this, call(handle, ...args));
    },
  }[method];
}

// ---------------------------------------------------------------------------------------
// Drawings.
// ---------------------------------------------------------------------------------------

function report(handle) {
  const length = exports_.DXFREPORT_R(handle, reportSlot, REPORT_SIZE);
  return String.fromCharCode(...memoryBytes().subarray(reportSlot, reportSlot + length));
}

// DXFCLOSE_R, with the system code and the report of the drawing's first failure, the close's
// own included.
function closeWithReport(handle) {
  const result = exports_.DXFCLOSEREPORT_R(handle, codeSlot, reportSlot, REPORT_SIZE);
  const systemError = new DataView(exports_.memory.buffer).getInt32(codeSlot, true);
  const end = memoryBytes().indexOf(0, reportSlot);
  return { result, systemError,
    message: String.fromCharCode(...memoryBytes().subarray(reportSlot, end)) };
}

// A drawing that its caller drops without closing it is closed and released when the garbage
// collector takes it: the module's memory is not lost for good. Its bytes go nowhere then.
const unclosed = new FinalizationRegistry(({ number, handle }) => {
  drawings.delete(number);
  exports_.DXFCLOSE_R(handle);
});

const dispose = typeof Symbol.dispose === 'symbol' ? Symbol.dispose : undefined;
const asyncDispose = typeof Symbol.asyncDispose === 'symbol' ? Symbol.asyncDispose : undefined;

export class Drawing {
  #handle = 0;
  #number = 0;
  #onData = null;
  // Without onData, the bytes in room that doubles as it fills, up to STREAM_CHUNK; a full
  // chunk goes to the parts that close() joins. onData is given each block as it comes.
  #bytes = new Uint8Array(1024);
  #used = 0;
  #parts = [];
  #sinkError = undefined;
  // Whether onData is running: the library is then inside a call on this drawing, and a call
  // of onData's own on it is refused.
  #passing = false;
  // The promise that onData returned for the chunk of the call in progress, which that call
  // returns: the consumer's sign to wait.
  #waiting = undefined;
  // drawingTo's destination: what close() waits for.
  #destination = null;

  // Use vormalin.drawing(options).
  constructor(onData, destination = null) {
    if (exports_ === undefined) {
      throw new Error('vormalin: the module is not loaded yet: await load() first');
    }
    if (onData !== undefined && typeof onData !== 'function') {
      throw new TypeError(`onData must be a function, not ${describe(onData)}`);
    }
    this.#onData = onData ?? null;
    this.#destination = destination;
    this.#number = nextNumber++;
    drawings.set(this.#number, new WeakRef(this));
    const result = exports_.vormalin_open_host(this.#number, STREAM_CHUNK, handleSlot);
    this.#handle = new DataView(exports_.memory.buffer).getUint32(handleSlot, true);
    if (result !== 0) {
      if (this.#handle !== 0) exports_.DXFCLOSE_R(this.#handle);
      this.#handle = 0;
      drawings.delete(this.#number);
      throw new VormalinError(result,
        `vormalin: the drawing could not be opened (error ${result})`);
    }
    unclosed.register(this, { number: this.#number, handle: this.#handle }, this);
  }

  // Whether close() has been called.
  get closed() { return this.#handle === 0; }

  // The sink: `size` bytes at `data` in the module's memory. Returns 0, or 1 when the
  // caller's onData threw or anything else went wrong here: the drawing then fails with 29,
  // and the call that wrote throws, the error the cause. Nothing may leave this function by
  // an exception: it would unwind through the library, in the middle of its call.
  static {
    take = (drawing, data, size) => {
      try {
        return drawing.#take(data, size);
      } catch (error) {
        drawing.#sinkError ??= error;
        return 1;
      }
    };
  }

  #take(data, size) {
    // The memory is read afresh each time: onData may have made it grow, which leaves a view
    // of before without its buffer.
    if (this.#onData !== null) return this.#pass(memoryBytes().slice(data, data + size)) ? 0 : 1;
    let from = data;
    const end = data + size;
    while (from < end) {
      if (this.#used === this.#bytes.length) {
        if (this.#bytes.length < STREAM_CHUNK) {
          const larger = new Uint8Array(2 * this.#bytes.length);
          larger.set(this.#bytes);
          this.#bytes = larger;
        } else {
          this.#parts.push(this.#bytes);
          this.#bytes = new Uint8Array(STREAM_CHUNK);
          this.#used = 0;
        }
      }
      const part = Math.min(end - from, this.#bytes.length - this.#used);
      this.#bytes.set(memoryBytes().subarray(from, from + part), this.#used);
      this.#used += part;
      from += part;
    }
    return 0;
  }

  // Hands a chunk to onData; false when it threw.
  #pass(chunk) {
    this.#passing = true;
    try {
      const returned = this.#onData(chunk);
      if (typeof returned?.then === 'function') this.#waiting = returned;
      return true;
    } catch (error) {
      this.#sinkError = error;
      return false;
    } finally {
      this.#passing = false;
    }
  }

  // A writer's result: nothing, or the promise that onData returned meanwhile; throws the
  // drawing's failure.
  #check(result) {
    const waiting = this.#waiting;
    this.#waiting = undefined;
    if (result === 0) return waiting;
    const systemError = exports_.DXFSYSERROR_R(this.#handle);
    const message = result === RANGE_CHECK ? 'an argument out of range (error 201), nothing written'
      : report(this.#handle);
    const cause = this.#sinkError;
    throw new VormalinError(result, `vormalin: ${message || `error ${result}`}`, systemError,
      cause === undefined ? undefined : { cause });
  }

  #live() {
    if (this.#passing) {
      throw new VormalinError(CALL_IN_PROGRESS,
        'vormalin: onData called back into its own drawing, which is writing (error 33)');
    }
    if (this.#handle === 0) {
      throw new VormalinError(NOT_OPEN, 'vormalin: the drawing is closed');
    }
    return this.#handle;
  }

  // One method per writer: the arguments are checked, then the library's function is called
  // with the handle first; a failure throws. Each method is made from the writers' table as
  // source text, its checks and its call spelled out, which a JIT compiles to much less than a
  // loop over the parameters. Where the page forbids making code from text (a Content Security
  // Policy without 'unsafe-eval'), a general method does the same from the table as it runs.
  static {
    installWriters = () => {
      const live = (drawing) => drawing.#live();
      const check = (drawing, result) => drawing.#check(result);
      for (const [method, cName, ...parameters] of WRITERS) {
        const names = parameters.map((parameter) => parameter.split(' ')[0]);
        const kinds = parameters.map((parameter) => parameter.split(' ')[1]);
        const call = exports_[cName];
        const writer = spelledOut(method, names, kinds, call, live, check) ??
          general(method, names, kinds, call, live, check);
        Object.defineProperty(Drawing.prototype, method,
          { value: writer, writable: true, configurable: true });
      }
    };
  }

  // Passes on what the library holds of the drawing, the bytes unchanged: onData (or
  // drawingTo's destination) then has every byte written so far. Returns what a writer
  // returns: nothing, or the promise that onData returned; throws the drawing's failure.
  flush() {
    return this.#check(exports_.DXFFLUSH_R(this.#live()));
  }

  // Ends the drawing (ENDSEC and EOF) and releases it. Returns the drawing's bytes, or, with
  // onData, an empty array once the last chunk has gone to onData; drawingTo's drawing returns
  // a promise instead, settled once its destination has taken everything. Throws the first
  // failure of the drawing, after releasing it all the same.
  close() {
    if (this.#destination === null) return this.#release();
    let failure;
    try {
      this.#release();
    } catch (error) {
      failure = error;
    }
    return this.#destination.finish(failure);
  }

  #release() {
    const handle = this.#live();
    unclosed.unregister(this);
    const { result, systemError, message } = closeWithReport(handle);
    this.#handle = 0;
    drawings.delete(this.#number);
    this.#waiting = undefined;
    if (result !== 0) {
      const cause = this.#sinkError;
      this.#parts = this.#bytes = null;
      throw new VormalinError(result, `vormalin: ${message || `error ${result}`}`, systemError,
        cause === undefined ? undefined : { cause });
    }
    if (this.#onData !== null) return new Uint8Array(0);
    const parts = this.#parts;
    const last = this.#bytes.subarray(0, this.#used);
    this.#parts = this.#bytes = null;
    if (parts.length === 0) return last.slice();
    const all = new Uint8Array(STREAM_CHUNK * parts.length + last.length);
    parts.forEach((part, k) => all.set(part, STREAM_CHUNK * k));
    all.set(last, STREAM_CHUNK * parts.length);
    return all;
  }

  static {
    // `using d = vormalin.drawing()` closes d at the block's end, unless it is closed already;
    // its bytes then go nowhere but to onData. `await using` waits for drawingTo's destination.
    if (dispose !== undefined) {
      Object.defineProperty(Drawing.prototype, dispose, {
        value() { if (!this.closed) this.#release(); },
        writable: true, configurable: true,
      });
    }
    if (asyncDispose !== undefined) {
      Object.defineProperty(Drawing.prototype, asyncDispose, {
        async value() { if (!this.closed) await this.close(); },
        writable: true, configurable: true,
      });
    }
  }
}

// A new drawing, open at once; several may be open at the same time. With `extents`
// ([minX, minY, maxX, maxY]) the header and the tables are written too: the layers
// ([name, color] pairs) and the views ([name, height, width, centerX, centerY]), after
// `decimals` (0 to 18) when it is given. Without `extents` nothing is written yet: the caller
// calls header() and the rest itself. `onData(chunk)` receives the bytes as they are written,
// in chunks of up to 64 KiB, instead of close() returning them; a promise it returns is
// returned by the call that wrote the chunk, for the caller to await.
export function drawing(options = {}) {
  return opened(options, null);
}

// A drawing whose bytes go to `destination`, a Node Writable (a file stream, a socket,
// process.stdout) or a WritableStream, at the pace the destination takes them: a writer
// returns a promise when the destination's queue is full, to be awaited before writing on.
// close() returns a promise, settled once the destination has taken everything and (unless
// `end` is false) been ended; an error of the destination fails the drawing with 29.
export function drawingTo(destination, options = {}) {
  if (options === null || typeof options !== 'object') {
    throw new TypeError(`the options must be an object, not ${describe(options)}`);
  }
  if (options.onData !== undefined) {
    throw new TypeError('drawingTo passes the bytes to its destination: give no onData');
  }
  return opened(options, destinationOf(destination, options.end ?? true));
}

function opened(options, destination) {
  if (options === null || typeof options !== 'object') {
    throw new TypeError(`the options must be an object, not ${describe(options)}`);
  }
  const { extents, layers = [], views = [], decimals } = options;
  const result = new Drawing(destination === null ? options.onData : destination.write,
    destination);
  try {
    if (decimals !== undefined) result.setDecimals(decimals);
    if (extents !== undefined) {
      if (!Array.isArray(extents) || extents.length !== 4) {
        throw new TypeError('extents must be an array [minX, minY, maxX, maxY]');
      }
      if (!Array.isArray(layers)) throw new TypeError('layers must be an array of [name, color]');
      if (!Array.isArray(views)) {
        throw new TypeError('views must be an array of [name, height, width, centerX, centerY]');
      }
      result.header(...extents);
      result.startTables(layers.length);
      for (const layer of layers) result.addLayer(...entry(layer, 2, 'a layer'));
      result.startViewTable(views.length);
      for (const view of views) result.addView(...entry(view, 5, 'a view'));
      result.endTables();
    } else if (options.layers !== undefined || options.views !== undefined) {
      throw new TypeError('layers and views are written with the extents: give extents too');
    }
  } catch (error) {
    try {
      result.close()?.catch?.(() => {});
    } catch { /* the first error is the one to report */ }
    throw error;
  }
  return result;
}

function entry(value, size, what) {
  if (!Array.isArray(value) || value.length !== size) {
    throw new TypeError(`${what} must be an array of ${size} values`);
  }
  return value;
}

// ---------------------------------------------------------------------------------------
// Destinations: write(chunk) gives onData's result, finish(failure) close()'s promise. An
// error of the destination is kept and thrown by the next write, which fails the drawing.
// ---------------------------------------------------------------------------------------

function destinationOf(destination, end) {
  if (typeof destination?.getWriter === 'function') return webDestination(destination, end);
  if (typeof destination?.write === 'function' && typeof destination?.once === 'function') {
    return nodeDestination(destination, end);
  }
  throw new TypeError('the destination must be a Node Writable or a WritableStream, not ' +
    describe(destination));
}

function nodeDestination(stream, end) {
  let failure;
  const failed = (error) => { failure ??= error; };
  stream.on('error', failed);
  // Settled when the stream has room again, or can take nothing more.
  const room = () => new Promise((resolve) => {
    const settle = () => {
      for (const event of ['drain', 'error', 'close']) stream.off(event, settle);
      resolve();
    };
    for (const event of ['drain', 'error', 'close']) stream.once(event, settle);
  });
  return {
    write(chunk) {
      if (failure !== undefined) throw failure;
      return stream.write(chunk) ? undefined : room();
    },
    async finish(drawingFailure) {
      // Everything written so far has been taken once a last write, or the end, is done.
      await new Promise((resolve) => {
        if (end) stream.end(resolve);
        else stream.write(new Uint8Array(0), resolve);
      });
      stream.off('error', failed);
      if (drawingFailure !== undefined) throw drawingFailure;
      if (failure !== undefined) throw failure;
    },
  };
}

function webDestination(stream, end) {
  const writer = stream.getWriter();
  let failure;
  let last = Promise.resolve();
  return {
    write(chunk) {
      if (failure !== undefined) throw failure;
      last = writer.write(chunk).catch((error) => { failure ??= error; });
      // The queue is full at a desired size of 0 or less; null once the stream has failed.
      return writer.desiredSize === null || writer.desiredSize > 0 ? undefined
        : writer.ready.catch(() => {});
    },
    async finish(drawingFailure) {
      await last;
      if (drawingFailure !== undefined || failure !== undefined) {
        if (end) await writer.abort(drawingFailure ?? failure).catch(() => {});
      } else if (end) {
        await writer.close().catch((error) => { failure ??= error; });
      }
      writer.releaseLock();
      if (drawingFailure !== undefined) throw drawingFailure;
      if (failure !== undefined) throw failure;
    },
  };
}
