// The package's TypeScript types, checked by tsc (pinned in package.json) with types_example.ts:
// correct calls compile, and wrong ones are errors.
//   VORMALIN_PACKAGE  the unpacked package's folder
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

test('the types accept what a caller writes and refuse the mistakes', () => {
  const folder = mkdtempSync(join(tmpdir(), 'vormalin-types-'));
  try {
    const config = join(folder, 'tsconfig.json');
    writeFileSync(config, JSON.stringify({
      compilerOptions: {
        strict: true, noEmit: true, target: 'es2022', module: 'es2022',
        moduleResolution: 'bundler', types: [],
        paths: { vormalin: [join(process.env.VORMALIN_PACKAGE, 'index.d.ts')] },
      },
      files: [fileURLToPath(new URL('types_example.ts', import.meta.url))],
    }));
    const tsc = createRequire(import.meta.url).resolve('typescript/bin/tsc');
    const result = spawnSync(process.execPath, [tsc, '-p', config], { encoding: 'utf8' });
    assert.equal(result.status, 0, result.stdout + result.stderr);
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
});
