// The package with the module inside its own text (vormalin-module.js, made when the package
// is packed): for a bundler that copies no file that code names by URL (esbuild), and for any
// place that serves scripts alone. A third larger than the module as a file.
import { importsOf, start } from './index.js';
import text from './vormalin-module.js';

const bytes = Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
const compiled = await WebAssembly.compile(bytes);
start(await WebAssembly.instantiate(compiled, importsOf(compiled)));

export { Drawing, VormalinError, drawing, drawingTo } from './index.js';
