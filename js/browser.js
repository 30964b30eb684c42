// The package in a browser, and for bundlers: the module is fetched from beside this file by
// the URL that bundlers recognise and copy the file for (vite, webpack, parcel, rollup's
// plugins); a bundler that copies nothing (esbuild) takes embedded.js instead.
import { importsOf, start } from './index.js';

// The module's bytes from `url`, or null when the answer is not a module: a development server
// that moved this file elsewhere (vite's pre-bundling, into node_modules/.vite/deps) answers
// with its page instead.
async function fetched(url) {
  const response = await fetch(url);
  if (!response.ok) return null;
  const bytes = new Uint8Array(await response.arrayBuffer());
  return bytes[0] === 0 && bytes[1] === 0x61 && bytes[2] === 0x73 && bytes[3] === 0x6D
    ? bytes : null;
}

const url = new URL('./vormalin.wasm', import.meta.url);
// The package's folder where a development server serves node_modules as they are.
const base = import.meta.url;
const moved = /\/node_modules\/\.vite\/deps\//.test(url.pathname)
  ? new URL(`${url.pathname.replace(/\/\.vite\/deps\/.*$/, '')}/vormalin/vormalin.wasm`, base)
  : null;
const bytes = await fetched(url) ?? (moved && await fetched(moved));
if (bytes === null) throw new Error(`vormalin: ${url} is not the module vormalin.wasm`);
const compiled = await WebAssembly.compile(bytes);
start(await WebAssembly.instantiate(compiled, importsOf(compiled)));

export { Drawing, VormalinError, drawing, drawingTo, load } from './index.js';
