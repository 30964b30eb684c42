// The package against the native library: the calls of a random-values drawing that the
// native build wrote (random_drawing.c) are made again through the package, and the bytes
// must be the same.
//   VORMALIN_PACKAGE  the unpacked package's folder
//   VORMALIN_RANDOM   the native build's CALLS and DRAWING, separated by a colon
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import { pathToFileURL } from 'node:url';

const vormalin = await import(pathToFileURL(`${process.env.VORMALIN_PACKAGE}/node.js`));
const [callsFile, drawingFile] = process.env.VORMALIN_RANDOM.split(':');

function argument(token) {
  const [kind, value] = [token[0], token.slice(2)];
  if (kind === 'r') {
    const view = new DataView(new ArrayBuffer(8));
    view.setBigUint64(0, BigInt(`0x${value}`));
    return view.getFloat64(0);
  }
  if (kind === 'i') return Number(value);
  if (kind === 'a') {
    return value === '' ? [] : value.split(',').map((bits) => argument(`r:${bits}`));
  }
  return Uint8Array.from(value.match(/../g) ?? [], (pair) => parseInt(pair, 16));
}

test('a random-values drawing made through the package is the native one, byte for byte', () => {
  const expected = readFileSync(drawingFile);
  const calls = readFileSync(callsFile, 'latin1').split('\n').filter((line) => line !== '');
  const d = vormalin.drawing();
  for (const line of calls) {
    const [method, ...tokens] = line.split(' ');
    d[method](...tokens.map(argument));
  }
  const written = Buffer.from(d.close());
  if (!written.equals(expected)) {
    const at = written.findIndex((byte, i) => byte !== expected[i]);
    assert.fail(`first difference at byte ${at}: expected ${JSON.stringify(
      expected.subarray(at - 30, at + 30).toString('latin1'))}, written ${JSON.stringify(
      written.subarray(at - 30, at + 30).toString('latin1'))}; ` +
      `sizes ${expected.length} and ${written.length}`);
  }
  assert.ok(calls.length > 1000 && expected.length > 1e6);
});
