// The example page in Debian's headless chromium, driven by puppeteer-core: several sets of
// values typed into the form, and each downloaded ZORBAN2.DXF compared with the drawing of the
// native ZORBAN2 given the same answers, the fields as its lines; an answer that ZORBAN2
// refuses is refused with its error.
//   VORMALIN_PACKAGE       the unpacked package's folder, which the page loads
//   VORMALIN_READER        the folder of ZORBAN2's number reader built for the page
//   VORMALIN_ZORBAN2       the native ZORBAN2
//   VORMALIN_ZORBAN2_WASM  ZORBAN2 built for WebAssembly, run by node (its error is the page's)
//   VORMALIN_SCREENSHOT  where the screenshot of the first set goes (for docs/bindings.md)
//   VORMALIN_CHROMIUM    the browser, chromium on PATH unless given
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';

import { launch, open, serve } from './chromium.js';

const work = mkdtempSync(join(tmpdir(), 'vormalin-page-'));
let server;
let browser;
let page;
let address;

before(async () => {
  ({ server, address } = await serve(['--package', process.env.VORMALIN_PACKAGE,
    '--reader', process.env.VORMALIN_READER]));
  browser = await launch();
  const problems = [];
  page = await open(browser, address, problems);
  await page.setViewport({ width: 1000, height: 620 });
  await page.waitForSelector('body[data-ready="true"]', { timeout: 20000 });
  assert.deepEqual(problems, []);
});

after(async () => {
  await browser?.close();
  server?.kill();
  rmSync(work, { recursive: true, force: true });
});

// What the native ZORBAN2 writes for these answers, one a line.
function nativeDrawing(answers, folder) {
  const result = spawnSync(process.env.VORMALIN_ZORBAN2, [], {
    cwd: folder, input: `${answers.join('\n')}\n`, timeout: 30000,
  });
  assert.equal(result.status, 0, String(result.stderr));
  return readFileSync(join(folder, 'ZORBAN2.DXF'));
}

async function typed(values) {
  for (let n = 0; n < values.length; n++) {
    const field = `#value${n}`;
    await page.click(field, { clickCount: 3 });
    await page.keyboard.press('Backspace');
    await page.type(field, values[n]);
  }
  await page.click('#draw');
}

async function downloadedDrawing(values, folder) {
  const session = await page.createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
  await typed(values);
  await page.waitForSelector('#download:not([hidden])');
  await page.click('#download');
  const file = join(folder, 'ZORBAN2.DXF');
  for (let waited = 0; !existsSync(file); waited += 50) {
    if (waited > 20000) assert.fail('no download within 20 s');
    await sleep(50);
  }
  await sleep(100);  // the download is renamed into place once it is complete
  await session.detach();
  return readFileSync(file);
}

const sets = [
  // the values of the picture of docs/bindings.md
  ['1', '2.5', '-1', '3', '10', '0.725', '4', '0.5', '6', '8.75'],
  // the platform tests' dialogue, which ZORBAN2 reads with its own arithmetic
  ['4.2', '-1.5', '7.3', '0.35', '2.675', '6.02e0', '0.05', '5', '3.14159265358979', '7.25E-1'],
  // none above 0: the title stands at 1
  ['-3', '0', '-0.5', '-12.25', '0', '-1e-3', '-7', '-0.05', '-2', '-9.95'],
  // large and small magnitudes, labels of many digits
  ['123456.789', '0.001', '98765.4321', '5e4', '1e5', '0.15', '77777.7', '3', '0.95', '65432.1'],
  // what ZORBAN2's reader takes that JavaScript's Number() does not: the first word of a line,
  // a lone point, a hexadecimal exponent; a value of 1e300, whose bar no SVG number holds
  ['5 7', '.', '1e$10', '1e300', '-.5', '+3.', '1E+2', '7\tx', '0.1', '2'],
  // fields of blanks: the next field answers the point, and the last points are 0
  ['1', ' ', '2', '', '3', '4', '5', '6', '7', '8'],
];

test('the downloaded drawings are the native ZORBAN2\'s, byte for byte', async () => {
  for (const [k, values] of sets.entries()) {
    const folder = mkdtempSync(join(work, `set${k}-`));
    const nativeFolder = mkdtempSync(join(work, `native${k}-`));
    const downloaded = await downloadedDrawing(values, folder);
    const expected = nativeDrawing(values, nativeFolder);
    assert.ok(downloaded.equals(expected), `set ${k} (${values.join(' ')}): ` +
      `${downloaded.length} bytes downloaded, ${expected.length} written natively`);
    // the preview shows the ten bars of the drawing, in numbers that an SVG holds
    assert.equal(await page.$$eval('#preview polygon.bar', (bars) => bars.length), 10);
    const box = await page.$eval('#preview',
      (svg) => ({ width: svg.viewBox.baseVal.width, height: svg.viewBox.baseVal.height }));
    assert.ok(box.width > 0 && box.height > 0 && box.height <= 1000, JSON.stringify(box));
    if (k === 0 && process.env.VORMALIN_SCREENSHOT) {
      await page.screenshot({ path: process.env.VORMALIN_SCREENSHOT });
    }
  }
});

// What ZORBAN2 built for WebAssembly reports for these answers; it must fail.
function programError(answers) {
  const result = spawnSync(process.execPath, ['--no-experimental-fetch',
    process.env.VORMALIN_ZORBAN2_WASM], {
    cwd: mkdtempSync(join(work, 'refused-')), input: `${answers.join('\n')}\n`,
    encoding: 'latin1', timeout: 30000,
  });
  assert.equal(result.status, 106, result.stdout + result.stderr);
  return (result.stdout + result.stderr).match(/Runtime error \d+ at [0-9A-F]{4}:[0-9A-F]{4}\./)[0];
}

test('answers that ZORBAN2 refuses are refused with its error; the old chart goes', async () => {
  const refused = [['0x10'], ['2,5'], ['1e'], ['1e400'], ['abc'], ['1', '5abc'], ['+']];
  for (const answers of refused) {
    await typed(['1', '2', '3', '4', '5', '6', '7', '8', '9', '10']);  // a chart is shown
    assert.equal(await page.$$eval('#preview polygon.bar', (bars) => bars.length), 10);
    await typed(answers);
    const status = await page.$eval('#status', (element) => element.textContent);
    assert.ok(status.startsWith(programError(answers)), `${answers}: ${status}`);
    assert.equal(await page.$eval('#download', (link) => link.hidden), true);
    assert.equal(await page.$$eval('#preview *', (shown) => shown.length), 0, `${answers}`);
  }
});
