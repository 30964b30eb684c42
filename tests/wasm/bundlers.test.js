// The packed package in a small app bundled by esbuild and by vite with their defaults (and
// served by vite's development server, which pre-bundles it), each loaded in Debian's
// headless chromium: the drawing made there is the one the package makes in node. Also
// `using`, whose syntax node 20 has not, run in chromium.
//   VORMALIN_TARBALL  the packed package
//   VORMALIN_PACKAGE  the same, unpacked
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { pathToFileURL } from 'node:url';

import * as esbuild from 'esbuild';
import * as vite from 'vite';
import * as vite7 from 'vite7';

import { launch, open, serve } from './chromium.js';

const vormalin = await import(pathToFileURL(join(process.env.VORMALIN_PACKAGE, 'node.js')));
const project = mkdtempSync(join(tmpdir(), 'vormalin-bundled-'));
let browser;
const stopping = [];

// The app: a drawing, its text put on the page.
const draw = (v) => `
  const d = ${v}.drawing({ extents: [0, 0, 10, 10], layers: [['A', 1]] });
  d.addLine(1, 2, 0, 3.25, 4, 0, 'A');
  d.addText10(1, 1, 0, 0.5, 0, 'bundled', 'A');
  document.body.dataset.drawing = new TextDecoder('latin1').decode(d.close());`;
const expected = (() => {
  const d = vormalin.drawing({ extents: [0, 0, 10, 10], layers: [['A', 1]] });
  d.addLine(1, 2, 0, 3.25, 4, 0, 'A');
  d.addText10(1, 1, 0, 0.5, 0, 'bundled', 'A');
  return Buffer.from(d.close()).toString('latin1');
})();
const page = (script) => '<!doctype html><html><head><meta charset="utf-8">' +
  `<link rel="icon" href="data:,"><script type="module" src="${script}"></script></head>` +
  '<body></body></html>\n';

before(async () => {
  const run = (...args) => execFileSync('npm', args, { cwd: project, stdio: 'ignore' });
  run('init', '-y');
  run('install', '--offline', '--no-audit', '--no-fund', process.env.VORMALIN_TARBALL);
  // The page of the default entry, as vite takes it: index.html and its script.
  writeFileSync(join(project, 'main.js'), `import * as vormalin from 'vormalin';${draw('vormalin')}`);
  writeFileSync(join(project, 'index.html'), page('/main.js'));
  // For esbuild, whose default format (a script, not a module) has no top-level await.
  writeFileSync(join(project, 'embedded.js'),
    `import { load } from 'vormalin/embedded';\nload().then((vormalin) => {${draw('vormalin')}\n});`);
  browser = await launch();
});

after(async () => {
  await browser?.close();
  for (const stop of stopping) await stop();
  rmSync(project, { recursive: true, force: true });
});

// The drawing that the page at `address` makes, with nothing wrong on the way.
async function drawn(address) {
  const problems = [];
  const tab = await open(browser, address, problems);
  try {
    await tab.waitForSelector('body[data-drawing]', { timeout: 20000 });
    assert.deepEqual(problems, []);
    return await tab.$eval('body', (body) => body.dataset.drawing);
  } finally {
    await tab.close();
  }
}

async function served(folder) {
  const { server, address } = await serve(['--root', folder]);
  stopping.push(() => server.kill());
  return address;
}

test('esbuild, its defaults: the embedded entry, bundled into one script', async () => {
  const out = join(project, 'esbuild');
  mkdirSync(out);
  const result = await esbuild.build({
    entryPoints: [join(project, 'embedded.js')], bundle: true, outdir: out, logLevel: 'silent',
  });
  assert.deepEqual(result.errors, []);
  writeFileSync(join(out, 'index.html'), page('embedded.js'));
  assert.equal(await drawn(await served(out)), expected);
  // The default entry bundles too, with nothing of Node's in it.
  const entry = await esbuild.build({
    entryPoints: [join(project, 'main.js')], bundle: true, format: 'esm', write: false,
    logLevel: 'silent',
  });
  assert.deepEqual(entry.errors, []);
  assert.doesNotMatch(entry.outputFiles[0].text, /node:/);
});

test('vite build, its defaults: the module copied beside the bundle', async () => {
  await vite.build({ root: project, logLevel: 'silent' });
  const assets = readdirSync(join(project, 'dist', 'assets'));
  assert.ok(assets.some((name) => /^vormalin-.*\.wasm$/.test(name)), assets.join(' '));
  assert.equal(await drawn(await served(join(project, 'dist'))), expected);
});

// vite 8 points the module's URL of the pre-bundled package at the package's folder; vite 7
// points it into its folder of pre-bundled packages, where the module is not, and the package
// fetches it from its own folder then.
test('vite\'s development server, which pre-bundles the package: vite 8 and vite 7', async () => {
  for (const tool of [vite, vite7]) {
    rmSync(join(project, 'node_modules', '.vite'), { recursive: true, force: true });
    const server = await tool.createServer({
      root: project, logLevel: 'silent', server: { port: 0, host: '127.0.0.1' },
    });
    await server.listen();
    stopping.push(() => server.close());
    const { port } = server.httpServer.address();
    assert.equal(await drawn(`http://127.0.0.1:${port}/`), expected, tool.version);
  }
});

test('using, in chromium: the drawing is closed at the end of its block', async () => {
  const out = join(project, 'using');
  mkdirSync(out);
  writeFileSync(join(out, 'index.html'), page('using.js'));
  writeFileSync(join(out, 'using.js'), `
    import * as vormalin from '/vormalin/browser.js';
    const chunks = [];
    let kept;
    {
      using d = vormalin.drawing({ onData: (chunk) => chunks.push(...chunk) });
      kept = d;
      d.endPoly();
    }
    document.body.dataset.drawing = JSON.stringify([kept.closed, String.fromCharCode(...chunks)]);`);
  const { server, address } = await serve(['--root', out, '--package',
    process.env.VORMALIN_PACKAGE]);
  stopping.push(() => server.kill());
  assert.deepEqual(JSON.parse(await drawn(address)),
    [true, '0\r\nSEQEND\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n']);
});
