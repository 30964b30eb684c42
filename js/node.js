// The package in Node, Deno and Bun: the module is read from the package's folder and made
// ready before the import ends, with no top-level await, so that require() of this file works
// where the runtime requires ES modules.
import { readFileSync } from 'node:fs';

import { importsOf, start } from './index.js';

const compiled = new WebAssembly.Module(readFileSync(new URL('./vormalin.wasm', import.meta.url)));
start(new WebAssembly.Instance(compiled, importsOf(compiled)));

export { Drawing, VormalinError, drawing, drawingTo, load } from './index.js';
