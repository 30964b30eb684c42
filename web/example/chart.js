// The page: ten values in a form, read as ZORBAN2 reads its answers, the bar chart of ZORBAN2
// drawn from them with the vormalin package, a preview read back from the drawing's bytes, and
// the bytes as a download.
import * as vormalin from './vormalin/browser.js';

const POINTS = 10;
const FIRST_VALUES = ['1', '2.5', '-1', '3', '10', '0.725', '4', '0.5', '6', '8.75'];

// The chart as ZORBAN2 writes it: a bar per value, the axes, and the title one unit above the
// largest value (the largest is at least 0).
function barChart(values) {
  const d = vormalin.drawing({
    extents: [1, 1, 10, 10],
    layers: [['TITLE', 3], ['BARS', 7], ['AXES', 1]],
  });
  let maximum = 0;
  values.forEach((value, n) => {
    if (value > maximum) maximum = value;
    d.addBar(n, 0, 1, value, 'BARS');
  });
  d.addXAxis(0, 0, 10, POINTS, 'AXES');
  d.addYAxis(0, 0, maximum, 10, 'AXES');
  d.addText10(2, maximum + 1, 0, 0.25, 0, 'Vormalin Bar Chart Demo', 'TITLE');
  return d.close();
}

// ---- The answers, read by ZORBAN2's own number reader (web/build-reader). ----

const reader = (await WebAssembly.instantiateStreaming(fetch('./reader/number_reader.wasm'), {
  wasi_snapshot_preview1: { proc_exit(status) { throw new Error(`the reader ended: ${status}`); } },
})).instance.exports;
reader._initialize();
const NOTHING = 0;
const NUMBER = 1;

// What ZORBAN2 reports for an answer that is not a number, as its WebAssembly build does (the
// module has no code addresses: the error address is FFFF:FFFF).
const INVALID_NUMERIC_FORMAT = 'Runtime error 106 at FFFF:FFFF.';

class RefusedAnswer extends Error {}

// The values of the fields, each a line of ZORBAN2's input in turn: a field of blanks answers
// nothing (the next field answers the same point), and the points left without an answer once
// the fields are read are 0, as when the program's input ends. A field whose answer is not a
// number stops the reading, as the program stops.
function answers(texts) {
  const found = [];
  const encoder = new TextEncoder();
  for (const [n, text] of texts.entries()) {
    if (found.length === POINTS) break;
    const bytes = encoder.encode(text).subarray(0, reader.reader_line_size());
    new Uint8Array(reader.memory.buffer, reader.reader_line(), bytes.length).set(bytes);
    const content = reader.reader_read(bytes.length);
    if (content === NUMBER) {
      found.push(reader.reader_value());
    } else if (content !== NOTHING) {
      throw new RefusedAnswer(`${INVALID_NUMERIC_FORMAT} (point ${found.length}, field ${n}: ` +
        `${JSON.stringify(text)})`);
    }
  }
  while (found.length < POINTS) found.push(0);
  return found;
}

// ---- The preview: the drawing's LINE, SOLID and TEXT entities, read from its bytes. ----

const COLORS = { 1: '#ff4040', 3: '#40d040', 7: '#f0f0f0' };

function entities(bytes) {
  const lines = new TextDecoder('latin1').decode(bytes).split('\r\n');
  const found = [];
  const layerColors = {};
  let current = null;
  for (let i = 0; i + 1 < lines.length; i += 2) {
    const code = Number(lines[i]);
    const data = lines[i + 1];
    if (code === 0) {
      current = { type: data, groups: {} };
      found.push(current);
    } else if (current !== null && !(code in current.groups)) {
      current.groups[code] = data;
    }
  }
  for (const entity of found) {
    if (entity.type === 'LAYER') layerColors[entity.groups[2]] = Number(entity.groups[62]);
  }
  return found.filter((entity) => ['LINE', 'SOLID', 'TEXT'].includes(entity.type))
    .map((entity) => ({ ...entity, color: COLORS[layerColors[entity.groups[8]]] ?? '#f0f0f0' }));
}

// The preview in coordinates of at most 1000, scaled from the drawing's in double precision:
// an SVG's numbers are single precision, in which a bar of 1e300 would be infinite.
const PREVIEW_SIZE = 1000;

function preview(svg, bytes) {
  const shown = entities(bytes);
  const g = (entity, code) => Number(entity.groups[code]);
  const xs = [];
  const ys = [];
  for (const entity of shown) {
    for (const [x, y] of [[10, 20], [11, 21], [12, 22], [13, 23]]) {
      if (entity.groups[x] !== undefined) {
        xs.push(g(entity, x));
        ys.push(g(entity, y));
      }
    }
  }
  const margin = 1;
  const minX = Math.min(...xs) - margin;
  const maxX = Math.max(...xs) + margin;
  const minY = Math.min(...ys) - margin;
  const maxY = Math.max(...ys) + margin;
  const scale = PREVIEW_SIZE / Math.max(maxX - minX, maxY - minY);
  const shownNumber = (value) => String(Math.round(value * 1e4) / 1e4);
  // A drawing a thousand million times as tall as it is wide is a line: one unit wide here.
  const box = (size) => shownNumber(Math.max(size * scale, 1));
  svg.setAttribute('viewBox', `0 0 ${box(maxX - minX)} ${box(maxY - minY)}`);
  // Strokes of a fixed width on the screen, so that a bar too thin for its scale still shows.
  const stroke = 'vector-effect="non-scaling-stroke" stroke-width="1.5"';
  const parts = shown.map((entity) => {
    const x = (code) => shownNumber((g(entity, code) - minX) * scale);
    const y = (code) => shownNumber((maxY - g(entity, code)) * scale);
    if (entity.type === 'LINE') {
      return `<line x1="${x(10)}" y1="${y(20)}" x2="${x(11)}" y2="${y(21)}" ` +
        `stroke="${entity.color}" ${stroke}/>`;
    }
    if (entity.type === 'SOLID') {  // corners 1, 2, 4, 3 go round the outline
      const corners = [[10, 20], [11, 21], [13, 23], [12, 22]];
      const points = corners.map(([cx, cy]) => `${x(cx)},${y(cy)}`).join(' ');
      return `<polygon class="bar" points="${points}" fill="${entity.color}" fill-opacity="0.8" ` +
        `stroke="${entity.color}" ${stroke}/>`;
    }
    const justified = entity.groups[72] !== undefined || entity.groups[73] !== undefined;
    const [px, py] = justified && entity.groups[11] !== undefined ? [x(11), y(21)] : [x(10), y(20)];
    const anchor = { 1: 'middle', 2: 'end' }[entity.groups[72]] ?? 'start';
    const baseline = { 2: 'middle', 3: 'hanging' }[entity.groups[73]] ?? 'auto';
    const label = entity.groups[1].replace(/&/g, '&amp;').replace(/</g, '&lt;');
    return `<text x="${px}" y="${py}" font-size="${shownNumber(g(entity, 40) * scale)}" ` +
      `fill="${entity.color}" text-anchor="${anchor}" dominant-baseline="${baseline}">` +
      `${label}</text>`;
  });
  svg.innerHTML = parts.join('');
}

// ---- The form. ----

const fields = document.getElementById('fields');
for (let n = 0; n < POINTS; n++) {
  const label = document.createElement('label');
  label.textContent = `Point ${n}`;
  const input = document.createElement('input');
  input.name = `value${n}`;
  input.id = `value${n}`;
  input.inputMode = 'decimal';
  input.value = FIRST_VALUES[n];
  label.append(input);
  fields.append(label);
}

const form = document.getElementById('values');
const download = document.getElementById('download');
const status = document.getElementById('status');
let url = null;

function draw() {
  try {
    const texts = [...form.querySelectorAll('input')].map((input) => input.value);
    const bytes = barChart(answers(texts));
    preview(document.getElementById('preview'), bytes);
    if (url !== null) URL.revokeObjectURL(url);
    url = URL.createObjectURL(new Blob([bytes], { type: 'application/dxf' }));
    download.href = url;
    download.hidden = false;
    status.className = '';
    status.textContent = `ZORBAN2.DXF: ${bytes.length} bytes`;
  } catch (error) {
    // The chart of before is not these answers': it goes.
    download.hidden = true;
    const svg = document.getElementById('preview');
    svg.innerHTML = '';
    svg.removeAttribute('viewBox');
    status.className = 'error';
    status.textContent = error instanceof RefusedAnswer ? error.message : `${error}`;
  }
}

form.addEventListener('submit', (event) => {
  event.preventDefault();
  draw();
});
draw();
document.body.dataset.ready = 'true';
