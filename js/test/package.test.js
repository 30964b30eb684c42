// The package's own tests, under node --test: the bytes of hand-worked records, the bar chart
// of ZORBAN2 made through the package, drawings side by side, the stream, and what a caller
// gets for wrong arguments and failures.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';

import { packageFolder, vormalin } from './load.js';

const text = (bytes) => Buffer.from(bytes).toString('latin1');
const crlf = (...lines) => lines.map((line) => `${line}\r\n`).join('');
const ending = crlf('0', 'ENDSEC', '0', 'EOF');

// ZORBAN2's chart, made as the program makes it, from its ten answers.
function barChart(values, options = {}) {
  const d = vormalin.drawing({
    extents: [1, 1, 10, 10],
    layers: [['TITLE', 3], ['BARS', 7], ['AXES', 1]],
    ...options,
  });
  let maximum = 0;
  values.forEach((value, n) => {
    if (value > maximum) maximum = value;
    d.addBar(n, 0, 1, value, 'BARS');
  });
  d.addXAxis(0, 0, 10, 10, 'AXES');
  d.addYAxis(0, 0, maximum, 10, 'AXES');
  d.addText10(2, maximum + 1, 0, 0.25, 0, 'Vormalin Bar Chart Demo', 'TITLE');
  return d;
}

const platformData = new URL('../../tests/platforms/data/', import.meta.url);

test('the values JavaScript prints by its history are written by their rounding', () => {
  const cases = [
    // [decimals, the six coordinates, the six renderings]
    [1, [-0, 0.1 + 0.2, 1e21, 0.25, 0.15, -0.04],
      ['-0.0', '0.3', '1000000000000000000000.0', '0.3', '0.1', '-0.0']],
    [1, [NaN, Infinity, -Infinity, 1e36, 10, 0.95],
      ['NAN', 'INF', '-INF', ' 1.00000000000000004E+0036', '10.0', '0.9']],
    [2, [2.675, 0.125, -0.005, 1 / 3, 5e-324, 1.005],
      ['2.67', '0.13', '-0.01', '0.33', '0.00', '1.00']],
    [0, [2.5, -2.5, 0.49999999999999994, 1e15 + 0.5, 0, 7],
      ['3', '-3', '0', '1000000000000001', '0', '7']],
  ];
  for (const [decimals, values, rendered] of cases) {
    const d = vormalin.drawing({ decimals });
    d.addLine(...values, 'L');
    const [x1, y1, z1, x2, y2, z2] = rendered;
    assert.equal(text(d.close()),
      crlf('0', 'LINE', '8', 'L', '10', x1, '20', y1, '30', z1, '11', x2, '21', y2, '31', z2) +
        ending, `decimals ${decimals}: ${values}`);
  }
});

test('strings: control characters in caret notation, bytes as given, null empty', () => {
  const d = vormalin.drawing();
  d.addPoint(0, 0, 0, 'a\tb\r\nc^');
  d.addPoint(0, 0, 0, new Uint8Array([0x41, 0xE9, 0x0A]));
  d.addPoint(0, 0, 0, null);
  d.addPoint(0, 0, 0, 'x'.repeat(700));  // longer than the strings the package keeps
  const point = (layer) => crlf('0', 'POINT', '8', layer, '10', '0.0', '20', '0.0', '30', '0.0');
  assert.equal(text(d.close()),
    point('a^Ib^M^Jc^') + point('A\xE9^J') + point('') + point('x'.repeat(700)) + ending);
});

test('the bar chart of ZORBAN2 is the native program\'s drawing, byte for byte', () => {
  const answers = readFileSync(new URL('ZORBAN2.in', platformData), 'latin1')
    .split('\n').filter((line) => line !== '').map(Number);
  assert.equal(answers.length, 10);
  const expected = readFileSync(new URL('ZORBAN2.DXF', platformData));
  assert.deepEqual(Buffer.from(barChart(answers).close()), expected);
});

test('drawings open side by side keep their own bytes and decimals', () => {
  const values = [1, 2.5, -1, 3, 10, 0.725, 4, 0.5, 6, 8.75];
  const alone = [barChart(values).close(), barChart(values, { decimals: 3 }).close()];
  const tables = { extents: [1, 1, 10, 10], layers: [['TITLE', 3], ['BARS', 7], ['AXES', 1]] };
  const a = vormalin.drawing(tables);
  const b = vormalin.drawing({ ...tables, decimals: 3 });
  let maximum = 0;
  values.forEach((value, n) => {
    maximum = Math.max(maximum, value);
    a.addBar(n, 0, 1, value, 'BARS');
    b.addBar(n, 0, 1, value, 'BARS');
  });
  for (const d of [b, a]) {
    d.addXAxis(0, 0, 10, 10, 'AXES');
    d.addYAxis(0, 0, maximum, 10, 'AXES');
    d.addText10(2, maximum + 1, 0, 0.25, 0, 'Vormalin Bar Chart Demo', 'TITLE');
  }
  assert.deepEqual(b.close(), alone[1]);
  assert.deepEqual(a.close(), alone[0]);
  assert.notDeepEqual(alone[0], alone[1]);
});

test('a stream passes the same bytes in chunks of at most 64 KiB, as they are written', () => {
  const write = (d) => {
    for (let i = 0; i < 20000; i++) d.addLine(i, i / 7, 0, -i, i * 1e-3, 1, 'LINES');
  };
  const whole = vormalin.drawing();
  write(whole);
  const expected = whole.close();
  const chunks = [];
  const streamed = vormalin.drawing({ onData: (chunk) => chunks.push(chunk) });
  write(streamed);
  assert.ok(chunks.length > 0, 'chunks arrive before close');
  assert.deepEqual(streamed.close(), new Uint8Array(0));
  assert.ok(chunks.every((chunk) => chunk.length <= 65536 && chunk.length > 0));
  assert.ok(chunks.length > expected.length / 65536);
  assert.deepEqual(Buffer.concat(chunks), Buffer.from(expected));
});

test('wrong arguments throw as JavaScript does, before anything is written', () => {
  const d = vormalin.drawing();
  const cases = [
    [() => d.addLine('1', 0, 0, 0, 0, 0, 'L'), TypeError, /x1 must be a number/],
    [() => d.addLine(0, undefined, 0, 0, 0, 0, 'L'), TypeError, /y1 must be a number/],
    [() => d.addLine(0, 0, 1n, 0, 0, 0, 'L'), TypeError, /z1/],
    [() => d.addLine(0, 0, 0, 0, 0, 0), TypeError, /takes 7 arguments/],
    [() => d.addLine(0, 0, 0, 0, 0, 0, 7), TypeError, /layer must be a string/],
    [() => d.addLine(0, 0, 0, 0, 0, 0, undefined), TypeError, /layer/],
    [() => d.addLayer('L', 32768), RangeError, /color must be a whole number from -32768 to 32767/],
    [() => d.addLayer('L', -32769), RangeError, /color/],
    [() => d.addLayer('L', 1.5), RangeError, /color/],
    [() => d.addLayer('L', NaN), RangeError, /color/],
    [() => d.startTables('3'), TypeError, /layerCount/],
    [() => d.addPoint(0, 0, 0, 'caf\u00E9'), RangeError, /ASCII.*U\+00E9/],
    [() => d.addPoint(0, 0, 0, 'a\0b'), RangeError, /NUL/],
    [() => d.addPoint(0, 0, 0, new Uint8Array([65, 0])), RangeError, /NUL byte at 1/],
    [() => vormalin.drawing({ onData: 'file' }), TypeError, /onData must be a function/],
    [() => vormalin.drawing({ extents: [0, 0, 1] }), TypeError, /extents/],
    [() => vormalin.drawing({ layers: [['A', 1]] }), TypeError, /give extents too/],
    [() => vormalin.drawing({ extents: [0, 0, 1, 1], layers: [['A', 99999]] }), RangeError,
      /color/],
  ];
  for (const [call, type, message] of cases) {
    assert.throws(call, { name: type.name, message }, String(call));
  }
  d.addLayer('L', -32768);
  d.addLayer('M', 32767);
  assert.equal(text(d.close()),
    crlf('0', 'LAYER', '2', 'L', '70', '0', '62', '-32768', '6', 'CONTINUOUS') +
    crlf('0', 'LAYER', '2', 'M', '70', '0', '62', '32767', '6', 'CONTINUOUS') + ending);
});

test('a closed drawing throws error 105; close releases it once', () => {
  const d = vormalin.drawing();
  assert.equal(d.closed, false);
  d.close();
  assert.equal(d.closed, true);
  for (const call of [() => d.addPoint(0, 0, 0, 'L'), () => d.close(), () => d.endTables()]) {
    assert.throws(call, (error) => error instanceof vormalin.VormalinError && error.number === 105);
  }
});

test('a stream whose onData throws fails the drawing with 29, the cause kept', () => {
  const failure = new Error('disk full');
  let calls = 0;
  const d = vormalin.drawing({ onData: () => { calls++; throw failure; } });
  // WebAssembly code has no address: the report names the fixed place FFFF:FFFF. The sink's
  // refusal, its system error, is 1.
  const isWriteFault = (error) => error instanceof vormalin.VormalinError && error.number === 29 &&
    error.cause === failure && error.systemError === 1 &&
    error.message === 'vormalin: Runtime error 29 at FFFF:FFFF.';
  assert.throws(() => { for (;;) d.addLine(1, 2, 3, 4, 5, 6, 'LAYER'); }, isWriteFault);
  assert.equal(calls, 1);
  assert.throws(() => d.addPoint(0, 0, 0, 'L'), isWriteFault,
    'every later call throws the first failure');
  assert.throws(() => d.close(), isWriteFault);
  assert.equal(d.closed, true);
  assert.equal(calls, 1, 'nothing is passed on after the failure');
  // The module is whole afterwards: a new drawing writes as before.
  const next = vormalin.drawing();
  next.endPoly();
  assert.equal(text(next.close()), crlf('0', 'SEQEND') + ending);
});

// 3000 drawings take more than the module's first 16 MiB: its memory grows while they open.
test('many drawings at once, opened and closed in any order', () => {
  const open = [];
  for (let i = 0; i < 3000; i++) {
    const d = vormalin.drawing({ decimals: i % 17 });  // 1/3 is 0.333333333333333315
    d.addCircle(1 / 3, 0, 0, 1, 0, `C${i}`);
    open.push(d);
  }
  open.reverse().forEach((d, k) => {
    const i = 2999 - k;
    const third = i % 17 === 0 ? '0' : `0.${'3'.repeat(i % 17)}`;
    assert.ok(text(d.close()).startsWith(crlf('0', 'CIRCLE', '8', `C${i}`, '10', third)));
  });
});

test('the types declare exactly the methods a drawing has', () => {
  const declared = readFileSync(new URL('index.d.ts', packageFolder), 'utf8');
  const body = declared.slice(declared.indexOf('export class Drawing'));
  const methods = [...body.slice(0, body.indexOf('\n}')).matchAll(/^ {2}(\w+)\(/gm)]
    .map((match) => match[1]).sort();
  const prototype = vormalin.Drawing.prototype;
  const actual = Object.getOwnPropertyNames(prototype)
    .filter((name) => name !== 'constructor' &&
      typeof Object.getOwnPropertyDescriptor(prototype, name).value === 'function')
    .sort();
  assert.deepEqual(methods, actual);
});

// scripts/test-wasm runs these tests twice: as they are, and where no code may be made from
// text, as under a Content Security Policy without 'unsafe-eval'.
test('the writers are spelled out where code can be made from text, general elsewhere', () => {
  let codeFromText = true;
  try {
    new Function('');
  } catch {
    codeFromText = false;
  }
  const { prototype } = vormalin.Drawing;
  assert.equal(prototype.addLine.length, codeFromText ? 7 : 0);
  assert.equal(prototype.addLine.name, 'addLine');
});

test('the words of real drawings: hand-worked records, a pattern array, a 32-bit group', () => {
  const d = vormalin.drawing();
  d.setPen(1, 'DASHED');
  d.addLine(0, 0, 0, 1, 1, 0, 'L');
  d.setPen(-1, null);
  d.addLineType('DD', '_ .', 4, [0.5, -0.25, 0, -0.25]);
  d.addLineType('E', null, 2, new Float64Array([2, -1]));
  d.addStdLineType('CENTER', 10);
  d.addPolyFlags(1, 'W');
  d.addBulgeVertex(1, 2, 0, 0, 0, Math.SQRT2 - 1, 'W');
  d.addInsertArray('B', 1, 1, 0, 2, 2, 2, 0, 3, 2, 1.5, 2.5, 'P');
  d.addIntGroup(90, -2147483648);
  assert.equal(text(d.close()), crlf(
    '0', 'LINE', '8', 'L', '6', 'DASHED', '62', '1',
    '10', '0.0', '20', '0.0', '30', '0.0', '11', '1.0', '21', '1.0', '31', '0.0',
    '0', 'LTYPE', '2', 'DD', '70', '0', '3', '_ .', '72', '65', '73', '4',
    '40', '1.0', '49', '0.5', '49', '-0.3', '49', '0.0', '49', '-0.3',
    '0', 'LTYPE', '2', 'E', '70', '0', '3', '', '72', '65', '73', '2',
    '40', '3.0', '49', '2.0', '49', '-1.0',
    '0', 'LTYPE', '2', 'CENTER', '70', '0', '3', 'Center ____ _ ____ _', '72', '65', '73', '4',
    '40', '16.0', '49', '10.0', '49', '-2.0', '49', '2.0', '49', '-2.0',
    '0', 'POLYLINE', '8', 'W', '66', '1', '70', '1',
    '0', 'VERTEX', '8', 'W', '10', '1.0', '20', '2.0', '30', '0.0', '40', '0.0', '41', '0.0',
    '42', ' 4.14213562373095E-0001',
    '0', 'INSERT', '8', 'P', '2', 'B', '10', '1.0', '20', '1.0', '30', '0.0',
    '41', '2.0', '42', '2.0', '43', '2.0', '50', '0.0', '70', '3', '71', '2', '44', '1.5',
    '45', '2.5',
    '90', '-2147483648') + ending);
});

test('a refused argument throws error 201, writes nothing and the drawing goes on', () => {
  const d = vormalin.drawing();
  for (const call of [() => d.setPen(257, null), () => d.headerUnits(0, 0, 1, 1, 21),
    () => d.addLineType('X', '', 13, new Array(13).fill(0)), () => d.addGroup(1072, 'x')]) {
    assert.throws(call, (error) => error instanceof vormalin.VormalinError &&
      error.number === 201);
  }
  assert.throws(() => d.addIntGroup(90, 2 ** 31), RangeError);
  assert.throws(() => d.addLineType('X', '', 1, 'not an array'), TypeError);
  d.addPoint(0, 0, 0, 'P');
  assert.equal(text(d.close()),
    crlf('0', 'POINT', '8', 'P', '10', '0.0', '20', '0.0', '30', '0.0') + ending);
});

test('flush passes on every byte so far; a failure met by close keeps its report', () => {
  const POINT = '0\r\nPOINT\r\n8\r\nP\r\n10\r\n0.0\r\n20\r\n0.0\r\n30\r\n0.0\r\n';
  const chunks = [];
  const text = () => Buffer.concat(chunks).toString('latin1');
  const d = vormalin.drawing({ onData: (chunk) => chunks.push(chunk) });
  d.addPoint(0, 0, 0, 'P');
  assert.equal(chunks.length, 0, 'a block of 64 KiB is not full yet');
  assert.equal(d.flush(), undefined);
  assert.equal(text(), POINT);
  d.addPoint(0, 0, 0, 'P');
  d.close();
  assert.equal(text(), `${POINT}${POINT}0\r\nENDSEC\r\n0\r\nEOF\r\n`);
  // The only block goes at close(), and onData refuses it: the error has the close's report
  // and the sink's code, the cause what onData threw.
  const full = new RangeError('full');
  const failing = vormalin.drawing({ onData: () => { throw full; } });
  failing.addPoint(0, 0, 0, 'P');
  assert.throws(() => failing.close(), (error) => error.number === 29 && error.systemError === 1 &&
    /^vormalin: Runtime error 29 at [0-9A-F]{4}:[0-9A-F]{4}\.$/.test(error.message) &&
    error.cause === full);
  assert.throws(() => failing.flush(), (error) => error.number === 105);
});
