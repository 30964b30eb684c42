// The WebAssembly figures: the module's size, the package's load time, and the decimal LINE
// drawing of the benchmark (../line_drawing.h) written to memory by the npm package, by the
// native library (lines_memory, a memory sink), by the library as WebAssembly called from C
// (lines_memory built by emcc, under node) and by two npm DXF writers. Each round runs every
// writer once, in a new shuffled order, each in a process of its own that writes the drawing
// twice: cold, then warm (JIT compiled, memory grown). The figures are medians over the rounds.
//
// Usage: node bench/wasm/lines.mjs --package DIR --native PROGRAM --native-wasm PROGRAM.js
//          [--lines N] [--rounds R] [--work DIR]
import { execFileSync } from 'node:child_process';
import { readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';

const options = { lines: '100000', rounds: '7', work: '.' };
for (let i = 2; i < process.argv.length; i += 2) {
  options[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
}
const lines = Number(options.lines);

// The drawing's coordinates, as line_drawing.h has them ("decimal"); the native program's
// drawing, which every run of the package is compared with, holds them too.
const [a, b, c, d] = [0.37, 0.61, 1.13, 2.71];
const maxX = a * (lines - 1) + c;
const maxY = b * (lines - 1) + d;

// ---- A child: one writer, cold and warm; prints "cold-ns warm-ns bytes [load-ns]". ----

async function child(writer) {
  const encoder = new TextEncoder();
  let write;
  let load = 0;
  if (writer === 'package') {
    const start = process.hrtime.bigint();
    const vormalin = await import(pathToFileURL(join(options.package, 'node.js')));
    load = Number(process.hrtime.bigint() - start);
    write = () => {
      const drawing = vormalin.drawing({ extents: [0, 0, maxX, maxY], layers: [['LINES', 7]] });
      for (let i = 0; i < lines; i++) {
        drawing.addLine(a * i, b * i, 0, a * i + c, b * i + d, 0, 'LINES');
      }
      return drawing.close();
    };
  } else if (writer === 'dxf-writer') {
    const { default: Drawing } = await import('dxf-writer');
    write = () => {
      const drawing = new Drawing();
      drawing.addLayer('LINES', Drawing.ACI.WHITE, 'CONTINUOUS');
      drawing.setActiveLayer('LINES');
      for (let i = 0; i < lines; i++) drawing.drawLine(a * i, b * i, a * i + c, b * i + d);
      return encoder.encode(drawing.toDxfString());
    };
  } else if (writer === '@tarikjabiri/dxf') {
    const { DxfWriter, point3d } = await import('@tarikjabiri/dxf');
    write = () => {
      const drawing = new DxfWriter();
      drawing.addLayer('LINES', 7, 'CONTINUOUS');
      drawing.setCurrentLayerName('LINES');
      for (let i = 0; i < lines; i++) {
        drawing.addLine(point3d(a * i, b * i, 0), point3d(a * i + c, b * i + d, 0));
      }
      return encoder.encode(drawing.stringify());
    };
  }
  const times = [];
  let bytes;
  for (let run = 0; run < 2; run++) {
    const start = process.hrtime.bigint();
    bytes = write();
    times.push(Number(process.hrtime.bigint() - start));
  }
  if (writer === 'package') {
    const native = readFileSync(join(options.work, 'native.dxf'));
    if (!Buffer.from(bytes).equals(native)) {
      throw new Error('the package wrote another drawing than the native library');
    }
  }
  console.log(`${times[0]} ${times[1]} ${bytes.length} ${load}`);
}

// ---- The parent: the rounds. ----

const writers = {
  'npm package (WebAssembly)': [process.execPath, [process.argv[1], '--child', 'package']],
  'native library, memory sink':
    [options.native, [join(options.work, 'native.dxf'), String(lines), 'decimal']],
  'WebAssembly from C, memory sink': [process.execPath, ['--no-experimental-fetch',
    options['native-wasm'], join(options.work, 'wasm.dxf'), String(lines), 'decimal']],
  'dxf-writer 1.18.4': [process.execPath, [process.argv[1], '--child', 'dxf-writer']],
  '@tarikjabiri/dxf 2.9.0': [process.execPath, [process.argv[1], '--child', '@tarikjabiri/dxf']],
};

function run(name) {
  const [program, args] = writers[name];
  const passed = ['--package', options.package, '--lines', options.lines, '--work', options.work];
  const child = program === process.execPath && args[1] === '--child';
  const output = execFileSync(program, child ? [...args, ...passed] : args,
    { encoding: 'utf8', cwd: options.work });
  const [cold, warm, size, load = '0'] = output.trim().split(/\s+/).map(Number);
  return { cold, warm, size, load };
}

const median = (values) => {
  const sorted = [...values].sort((x, y) => x - y);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const ms = (ns) => (ns / 1e6).toFixed(1);

async function parent() {
  const results = Object.fromEntries(Object.keys(writers).map((name) => [name, []]));
  // The native drawing first: the package's runs are compared with it.
  run('native library, memory sink');
  for (let round = 0; round < Number(options.rounds); round++) {
    const order = Object.keys(writers);
    for (let i = order.length - 1; i > 0; i--) {
      const j = Math.floor(Math.random() * (i + 1));
      [order[i], order[j]] = [order[j], order[i]];
    }
    for (const name of order) results[name].push(run(name));
  }
  const wasm = readFileSync(join(options.package, 'vormalin.wasm'));
  const packageRuns = results['npm package (WebAssembly)'];
  const gzipped = gzipSync(wasm, { level: 9 }).length;
  console.log(`vormalin.wasm: ${wasm.length} bytes, ${gzipped} gzipped`);
  const load = ms(median(packageRuns.map((r) => r.load)));
  console.log(`package load (import, in a new node process): median ${load} ms`);
  console.log(`${lines} LINEs to memory, ${options.rounds} interleaved rounds, medians:`);
  console.log('| writer | warm ms | cold ms | MB | package faster by (range) |');
  console.log('|---|---:|---:|---:|---:|');
  const ratios = {};
  for (const [name, runs] of Object.entries(results)) {
    const perRound = runs.map((r, k) => r.warm / packageRuns[k].warm);
    ratios[name] = median(runs.map((r) => r.warm)) / median(packageRuns.map((r) => r.warm));
    const range = `${Math.min(...perRound).toFixed(2)} to ${Math.max(...perRound).toFixed(2)}`;
    console.log(`| ${name} | ${ms(median(runs.map((r) => r.warm)))} | ` +
      `${ms(median(runs.map((r) => r.cold)))} | ${(runs[0].size / 1e6).toFixed(1)} | ` +
      `${ratios[name].toFixed(2)} (${range}) |`);
  }
  const toNative = 1 / ratios['native library, memory sink'];
  const toPeers = Math.min(ratios['dxf-writer 1.18.4'], ratios['@tarikjabiri/dxf 2.9.0']);
  const judged = lines >= 100000;
  const verdict = (met) => (judged ? (met ? 'met' : 'MISSED')
    : `not judged: ${lines} LINEs, the goals are judged from 100000 on`);
  console.log(`goal: within 3x of the native library: ${toNative.toFixed(2)}x, ` +
    verdict(toNative <= 3));
  console.log(`goal: at least 5x faster than the npm writers: ${toPeers.toFixed(2)}x, ` +
    verdict(toPeers >= 5));
}

if (options.child !== undefined) await child(options.child);
else await parent();
