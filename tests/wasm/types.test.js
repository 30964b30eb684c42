// The package's TypeScript types, checked by tsc (pinned in package.json) with types_example.ts:
// correct calls compile, and wrong ones are errors; and its types for CommonJS.
//   VORMALIN_PACKAGE  the unpacked package's folder
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

// tsc with `compilerOptions` on `files`, in a folder where the package is installed (a link).
function compiled(compilerOptions, files) {
  const folder = mkdtempSync(join(tmpdir(), 'vormalin-types-'));
  try {
    mkdirSync(join(folder, 'node_modules'));
    symlinkSync(process.env.VORMALIN_PACKAGE, join(folder, 'node_modules', 'vormalin'));
    const config = join(folder, 'tsconfig.json');
    writeFileSync(config, JSON.stringify({
      compilerOptions: { strict: true, noEmit: true, types: [], ...compilerOptions },
      files: files.map(([name, text]) => {
        if (text !== undefined) writeFileSync(join(folder, name), text);
        return text === undefined ? name : join(folder, name);
      }),
    }));
    const tsc = createRequire(import.meta.url).resolve('typescript/bin/tsc');
    return spawnSync(process.execPath, [tsc, '-p', config], { encoding: 'utf8' });
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

test('the types accept what a caller writes and refuse the mistakes', () => {
  const result = compiled({
    target: 'es2022', module: 'es2022', lib: ['es2022', 'dom', 'esnext.disposable'],
    moduleResolution: 'bundler',
    paths: { vormalin: [join(process.env.VORMALIN_PACKAGE, 'index.d.ts')] },
  }, [[fileURLToPath(new URL('types_example.ts', import.meta.url))]]);
  assert.equal(result.status, 0, result.stdout + result.stderr);
});

test('CommonJS: require() gives load(), typed with the package\'s exports', () => {
  const result = compiled({ module: 'nodenext', moduleResolution: 'nodenext' }, [['use.cts', `
    import vormalin = require('vormalin');
    vormalin.load().then((loaded) => loaded.drawing({ extents: [0, 0, 1, 1] }).close());
    // @ts-expect-error require() gives load() alone
    vormalin.drawing();
  `]]);
  assert.equal(result.status, 0, result.stdout + result.stderr);
});
