// drawingTo: the bytes go to a Node Writable or a WritableStream at the pace it takes them. To
// a slow consumer, a writer returns a promise while the consumer's queue is full, and a caller
// that awaits it holds no more than the queue in memory; the consumer gets the drawing's bytes;
// its failure fails the drawing.
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { Writable } from 'node:stream';
import { pipeline } from 'node:stream/promises';
import { createGzip, gunzipSync } from 'node:zlib';
import { test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';

import { vormalin } from './load.js';

const LINES = 2e6;  // about 120 MB of drawing
const layers = [['A', 1]];

// The drawing's digest, written at once.
function expectedDigest() {
  const hash = createHash('sha256');
  const d = vormalin.drawing({ extents: [0, 0, LINES, 1], layers, onData: (c) => hash.update(c) });
  for (let i = 0; i < LINES; i++) d.addLine(i, 0, 0, i + 0.5, 1, 0, 'A');
  d.close();
  return hash.digest('hex');
}

// What JavaScript holds: its heap and the bytes of its arrays (the chunks in a queue).
const held = () => {
  const { heapUsed, arrayBuffers } = process.memoryUsage();
  return heapUsed + arrayBuffers;
};

// Writes the drawing to `destination`, awaiting the writers; the rise of what JavaScript holds
// above its start, at its highest, in MiB.
async function written(destination) {
  const start = held();
  let peak = 0;
  const d = vormalin.drawingTo(destination, { extents: [0, 0, LINES, 1], layers });
  for (let i = 0; i < LINES; i++) {
    const waiting = d.addLine(i, 0, 0, i + 0.5, 1, 0, 'A');
    if (waiting !== undefined) await waiting;
    if (i % 100000 === 0) peak = Math.max(peak, held() - start);
  }
  await d.close();
  return peak / 2 ** 20;
}

// A generous ceiling: without waiting, the whole drawing would be held.
const CEILING = 64;

test('to a slow Node Writable, memory stays flat and the bytes are the drawing', async () => {
  const hash = createHash('sha256');
  let finished = false;
  const slow = new Writable({
    highWaterMark: 65536,
    write(chunk, encoding, done) {
      hash.update(chunk);
      setTimeout(done, 0);
    },
    final(done) { finished = true; done(); },
  });
  const peak = await written(slow);
  console.log(`Node Writable: memory at most ${peak.toFixed(1)} MiB above the start`);
  assert.ok(peak < CEILING, `${peak} MiB`);
  assert.ok(finished, 'close() ends the stream');
  assert.equal(hash.digest('hex'), expectedDigest());
});

test('to a slow WritableStream, memory stays flat and the bytes are the drawing', async () => {
  const hash = createHash('sha256');
  let closed = false;
  const slow = new WritableStream({
    async write(chunk) {
      hash.update(chunk);
      await sleep(0);
    },
    close() { closed = true; },
  }, new CountQueuingStrategy({ highWaterMark: 4 }));
  const peak = await written(slow);
  console.log(`WritableStream: memory at most ${peak.toFixed(1)} MiB above the start`);
  assert.ok(peak < CEILING, `${peak} MiB`);
  assert.ok(closed, 'close() closes the stream');
  assert.equal(hash.digest('hex'), expectedDigest());
});

test('a destination that fails fails the drawing with 29, its error the cause', async () => {
  const failure = new Error('no space left');
  const destinations = [
    ['Node Writable', () => new Writable({ write(chunk, encoding, done) { done(failure); } })],
    ['WritableStream', () => new WritableStream({ write() { throw failure; } })],
  ];
  for (const [name, make] of destinations) {
    const d = vormalin.drawingTo(make());
    const isFailure = (error) => error.number === 29 && error.cause === failure;
    await assert.rejects(async () => {
      for (let i = 0; i < 1e5; i++) await d.addLine(i, 0, 0, 1, 1, 0, 'A');
    }, isFailure, name);
    await assert.rejects(d.close(), isFailure, name);
    assert.equal(d.closed, true, name);
  }
});

test('end: false keeps the destination open; no onData, no plain object', async () => {
  const chunks = [];
  const stream = new Writable({ write(chunk, encoding, done) { chunks.push(chunk); done(); } });
  const d = vormalin.drawingTo(stream, { end: false });
  d.endPoly();
  await d.close();
  assert.equal(stream.writableEnded, false);
  assert.equal(Buffer.concat(chunks).toString('latin1'),
    '0\r\nSEQEND\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n');
  assert.throws(() => vormalin.drawingTo(stream, { onData: () => {} }), TypeError);
  assert.throws(() => vormalin.drawingTo({}), TypeError);
});

test('into a pipeline: its first stream is the destination, ended by close()', async () => {
  const gzip = createGzip();
  const parts = [];
  const piped = pipeline(gzip, new Writable({
    write(chunk, encoding, done) { parts.push(chunk); setTimeout(done, 0); },
  }));
  const d = vormalin.drawingTo(gzip, { extents: [0, 0, 1, 1], layers });
  const alone = vormalin.drawing({ extents: [0, 0, 1, 1], layers });
  for (let i = 0; i < 1e5; i++) {
    alone.addCircle(i, 1, 0, 0.5, 0, 'A');
    const full = d.addCircle(i, 1, 0, 0.5, 0, 'A');
    if (full) await full;
  }
  await d.close();
  await piped;
  assert.ok(gunzipSync(Buffer.concat(parts)).equals(Buffer.from(alone.close())));
});
