// Code of the caller's that runs inside the library, onData, and the lifetime of a drawing:
// a call of onData's own on its drawing is refused with an error that onData sees, and the
// drawing fails only if onData lets it through; whatever goes wrong in the sink fails the
// drawing with 29 and its cause; other drawings may be used meanwhile, the module's memory
// growing; a drawing is closed by `using` and, dropped unclosed, released by the collector.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { test } from 'node:test';

import { packageFolder, vormalin } from './load.js';

const lines = (d, count, layer = 'L') => {
  for (let i = 0; i < count; i++) d.addLine(i, 0, 0, 1, 1, 0, layer);
};
const whole = (count) => {
  const d = vormalin.drawing({ extents: [0, 0, 1, 1] });
  lines(d, count);
  return Buffer.from(d.close());
};
const isWriteFault = (cause) => (error) => error instanceof vormalin.VormalinError &&
  error.number === 29 && cause(error.cause);
const refusal = /onData called back into its own drawing/;

test('onData calling its own drawing is refused; the drawing fails only if onData lets it', () => {
  const cases = [
    // [what onData does, whether it lets the refusal through]
    ['close', (d) => d.close(), true],
    ['write', (d) => d.addPoint(0, 0, 0, 'P'), true],
    ['close, caught', (d) => d.close(), false],
    ['write, caught', (d) => d.addPoint(0, 0, 0, 'P'), false],
  ];
  for (const [name, call, through] of cases) {
    const refused = [];
    const chunks = [];
    const d = vormalin.drawing({
      extents: [0, 0, 1, 1],
      onData: (chunk) => {
        chunks.push(chunk);
        try {
          call(d);
        } catch (error) {
          refused.push(error);
          if (through) throw error;
        }
      },
    });
    if (through) {
      assert.throws(() => lines(d, 3000), isWriteFault((cause) => refusal.test(cause.message)),
        name);
      assert.throws(() => d.close(), isWriteFault((cause) => refusal.test(cause.message)), name);
    } else {
      lines(d, 3000);
      assert.deepEqual(d.close(), new Uint8Array(0), name);
      assert.ok(Buffer.concat(chunks).equals(whole(3000)), `${name}: the drawing is whole`);
    }
    assert.ok(refused.length > 0 && refused.every((error) => refusal.test(error.message) &&
      error instanceof vormalin.VormalinError && error.number === 33), name);
    assert.equal(d.closed, true, name);
  }
  // The module is whole afterwards: drawings of before and after are the same.
  const later = Array.from({ length: 20 }, () => vormalin.drawing({ extents: [0, 0, 1, 1] }));
  for (const d of later) lines(d, 3000);
  for (const d of later) assert.ok(Buffer.from(d.close()).equals(whole(3000)));
});

test('another drawing inside onData, growing the memory, leaves the stream whole', () => {
  const chunks = [];
  let grown = false;
  const d = vormalin.drawing({
    extents: [0, 0, 1, 1],
    onData: (chunk) => {
      chunks.push(chunk);
      if (grown) return;
      grown = true;
      const other = vormalin.drawing();  // 50 MB of text: more than the module's memory
      other.addText10(0, 0, 0, 1, 0, 'y'.repeat(5e7), 'X');
      assert.ok(other.close().length > 5e7);
    },
  });
  lines(d, 3000);
  d.close();
  assert.ok(grown);
  assert.ok(Buffer.concat(chunks).equals(whole(3000)));
});

test('whatever goes wrong in the sink fails the drawing with 29, the error its cause', () => {
  const failures = [
    ['onData throws a value that is no Error', () => { throw 'no room'; }, (c) => c === 'no room'],
    ['onData throws a RangeError', () => { throw new RangeError('full'); },
      (c) => c instanceof RangeError],
    ['onData is a getter-less stub', () => { null.write(); }, (c) => c instanceof TypeError],
  ];
  for (const [name, onData, cause] of failures) {
    const d = vormalin.drawing({ onData });
    assert.throws(() => lines(d, 3000), isWriteFault(cause), name);
    assert.throws(() => d.addPoint(0, 0, 0, 'L'), isWriteFault(cause), name);
    assert.throws(() => d.close(), isWriteFault(cause), name);
  }
});

test('Symbol.dispose closes a drawing once; close() after it throws 105', () => {
  const chunks = [];
  const d = vormalin.drawing({ onData: (chunk) => chunks.push(chunk) });
  d.endPoly();
  d[Symbol.dispose]();
  assert.equal(d.closed, true);
  assert.equal(Buffer.concat(chunks).toString('latin1'),
    '0\r\nSEQEND\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n');
  d[Symbol.dispose]();  // closed already: nothing
  assert.throws(() => d.close(), (error) => error.number === 105);
});

// In a node of its own, whose collector the test may run: 100 000 drawings dropped unclosed
// would hold more than 400 MB of the module's memory if none were released.
test('drawings dropped unclosed are released by the garbage collector', () => {
  const program = `
    const vormalin = await import(${JSON.stringify(new URL('node.js', packageFolder).href)});
    let start = 0;
    for (let round = 0; round < 200; round++) {
      for (let i = 0; i < 500; i++) vormalin.drawing().addPoint(i, 0, 0, 'P');
      globalThis.gc();
      await new Promise((resolve) => setTimeout(resolve, 0));
      if (round === 20) start = process.memoryUsage().rss;
    }
    process.stdout.write(String((process.memoryUsage().rss - start) / 2 ** 20));`;
  const result = spawnSync(process.execPath, ['--expose-gc', '--input-type=module', '-e', program],
    { encoding: 'utf8' });
  assert.equal(result.status, 0, result.stderr);
  const grown = Number(result.stdout);
  console.log(`memory grown after the first 10 000 drawings: ${grown.toFixed(1)} MiB`);
  assert.ok(grown < 100, `${grown} MiB`);
});
