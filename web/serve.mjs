// A static server for the example page: web/example/ at /, the vormalin package's folder (the
// built package: browser.js, vormalin.wasm) at /vormalin/, and the folder of ZORBAN2's number
// reader built for the page (number_reader.wasm, web/build-reader) at /reader/.
//
// Usage: node web/serve.mjs [--port N] [--package FOLDER] [--reader FOLDER] [--root FOLDER]
//   The package defaults to build/wasm/packed/package, where scripts/test-wasm unpacks the
//   packed package, the reader to build/wasm/reader; port 8080, 0 for any free port. --root
//   serves another folder at / (a bundled app). The address is printed once the server listens.
import { createReadStream, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { dirname, extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const options = {
  port: '8080',
  package: join(here, '..', 'build', 'wasm', 'packed', 'package'),
  reader: join(here, '..', 'build', 'wasm', 'reader'),
  root: join(here, 'example'),
};
const args = process.argv.slice(2);
for (let i = 0; i < args.length; i += 2) {
  const name = args[i].replace(/^--/, '');
  if (!(name in options) || args[i + 1] === undefined) {
    console.error('usage: node web/serve.mjs [--port N] [--package FOLDER] [--reader FOLDER] ' +
      '[--root FOLDER]');
    process.exit(2);
  }
  options[name] = args[i + 1];
}

const roots = [['/vormalin/', resolve(options.package)], ['/reader/', resolve(options.reader)],
  ['/', resolve(options.root)]];
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.png': 'image/png', '.ts': 'text/plain',
};

const server = createServer((request, response) => {
  const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
  const [prefix, root] = roots.find(([start]) => path.startsWith(start));
  const file = normalize(join(root, path.slice(prefix.length) || 'index.html'));
  let found = false;
  try {
    found = (file === root || file.startsWith(root + sep)) && statSync(file).isFile();
  } catch {
    found = false;
  }
  if (!found) {
    response.writeHead(404, { 'content-type': 'text/plain' });
    response.end('not found\n');
    return;
  }
  response.writeHead(200, { 'content-type': types[extname(file)] ?? 'application/octet-stream' });
  createReadStream(file).pipe(response);
});
server.listen(Number(options.port), '127.0.0.1', () => {
  console.log(`http://127.0.0.1:${server.address().port}/`);
});
