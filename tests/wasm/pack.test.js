// What scripts/pack-npm packed, as a release packs it: exactly the module (as a file and as
// text), its loaders, its types, its README, the licence and package.json, with the project's
// version, which the tree's js/package.json says too.
//   VORMALIN_PACKED_FILES  the tarball's list of files (tar -t)
//   VORMALIN_PACKAGE       the tarball unpacked
//   VORMALIN_VERSION       the project's version
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';

test('the packed package holds exactly its files, with the project\'s version', () => {
  const files = readFileSync(process.env.VORMALIN_PACKED_FILES, 'utf8').split('\n')
    .filter((line) => line !== '').sort();
  assert.deepEqual(files, ['package/LICENSE', 'package/README.md', 'package/browser.js',
    'package/embedded.js', 'package/index.cjs', 'package/index.d.cts', 'package/index.d.ts',
    'package/index.js', 'package/node.js', 'package/package.json', 'package/vormalin-module.js',
    'package/vormalin.wasm']);
  const manifest = JSON.parse(
    readFileSync(join(process.env.VORMALIN_PACKAGE, 'package.json'), 'utf8'));
  assert.equal(manifest.name, 'vormalin');
  assert.equal(manifest.version, process.env.VORMALIN_VERSION);
  assert.equal(manifest.license, 'MIT');
  const tree = JSON.parse(readFileSync(new URL('../../js/package.json', import.meta.url), 'utf8'));
  assert.equal(tree.version, process.env.VORMALIN_VERSION, 'js/package.json');
});
