// The packed package as a new user gets it: installed into a project made by `npm init -y`
// (CommonJS), README's examples run there as they are, from a .js file and an .mjs one, and
// the package required and imported side by side.
//   VORMALIN_TARBALL  the packed package
//   VORMALIN_PACKAGE  the same, unpacked (for its README)
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

const project = mkdtempSync(join(tmpdir(), 'vormalin-project-'));
const run = (command, ...args) =>
  execFileSync(command, args, { cwd: project, encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });

before(() => {
  run('npm', 'init', '-y');
  run('npm', 'install', '--offline', '--no-audit', '--no-fund', process.env.VORMALIN_TARBALL);
});
after(() => rmSync(project, { recursive: true, force: true }));

const readme = readFileSync(join(process.env.VORMALIN_PACKAGE, 'README.md'), 'utf8');
const examples = [...readme.matchAll(/```js\n([\s\S]*?)```/g)].map((match) => match[1]);

test('README\'s examples run in a CommonJS project: the module one, and the CommonJS one', () => {
  const [moduleExample, commonExample] = examples;
  assert.match(commonExample, /require\('vormalin'\)/);
  for (const [file, source] of [['example.mjs', moduleExample], ['example.js', commonExample]]) {
    rmSync(join(project, 'house.dxf'), { force: true });
    writeFileSync(join(project, file), source);
    run(process.execPath, file);
    const drawing = readFileSync(join(project, 'house.dxf'), 'latin1');
    assert.match(drawing, /^0\r\nSECTION\r\n2\r\nHEADER\r\n/, file);
    assert.match(drawing, /\r\nLINE\r\n8\r\nWALLS\r\n/, file);
    assert.ok(drawing.endsWith('0\r\nEOF\r\n'), file);
  }
});

test('require() and import give the same drawings', () => {
  writeFileSync(join(project, 'both.cjs'), `
    const required = require('vormalin');
    required.load().then(async (loaded) => {
      const imported = await import('vormalin');
      const draw = (vormalin) => { const d = vormalin.drawing(); d.addPoint(1, 2, 3, 'P'); return Buffer.from(d.close()); };
      process.stdout.write(JSON.stringify([typeof required.drawing, loaded.drawing === imported.drawing,
        draw(loaded).equals(draw(imported)), draw(imported).toString('latin1')]));
    });`);
  const [requiredDrawing, same, equal, text] = JSON.parse(run(process.execPath, 'both.cjs'));
  assert.equal(requiredDrawing, 'undefined', 'require() gives load() alone');
  assert.equal(same, true, 'load() gives the package that import gives');
  assert.equal(equal, true);
  assert.match(text, /^0\r\nPOINT\r\n8\r\nP\r\n10\r\n1.0\r\n/);
});
