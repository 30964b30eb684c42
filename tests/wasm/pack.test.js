// What `npm pack` put into the package (scripts/test-wasm packs it): exactly the module, its
// loader, its types, its README and package.json.
//   VORMALIN_PACK_JSON  the output of npm pack --json
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';

test('the packed package holds exactly its files', () => {
  const [packed] = JSON.parse(readFileSync(process.env.VORMALIN_PACK_JSON, 'utf8'));
  assert.equal(packed.name, 'vormalin');
  assert.deepEqual(packed.files.map((file) => file.path).sort(),
    ['README.md', 'index.d.ts', 'index.js', 'package.json', 'vormalin.wasm']);
  const wasm = packed.files.find((file) => file.path === 'vormalin.wasm');
  assert.ok(wasm.size > 10000, `vormalin.wasm is ${wasm.size} bytes`);
});
