// The package with the module inside its own text (vormalin-module.js, made when the package
// is packed): for a bundler that copies no file that code names by URL (esbuild), and for any
// place that serves scripts alone. A third larger than the module as a file. It waits for
// nothing while it is imported, so that it also goes into scripts without top-level await
// (esbuild's default format): `const vormalin = await load()`, or `load().then(...)`.
import { importsOf, start } from './index.js';
import text from './vormalin-module.js';

const bytes = Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
start(WebAssembly.compile(bytes).then(
  (compiled) => WebAssembly.instantiate(compiled, importsOf(compiled))));

export { Drawing, VormalinError, drawing, drawingTo, load } from './index.js';
