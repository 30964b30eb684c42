// The example page in Debian's headless chromium, driven by puppeteer-core: several sets of
// values typed into the form, and each downloaded ZORBAN2.DXF compared with the drawing of the
// native ZORBAN2 given the same answers.
//   VORMALIN_PACKAGE     the unpacked package's folder, which the page loads
//   VORMALIN_ZORBAN2     the native ZORBAN2
//   VORMALIN_SCREENSHOT  where the screenshot of the first set goes (for docs/bindings.md)
//   VORMALIN_CHROMIUM    the browser, /usr/bin/chromium unless given
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';

import puppeteer from 'puppeteer-core';

const web = new URL('../../web/', import.meta.url);
const work = mkdtempSync(join(tmpdir(), 'vormalin-page-'));
let server;
let browser;
let page;
let address;

before(async () => {
  server = spawn(process.execPath, [new URL('serve.mjs', web).pathname, '--port', '0',
    '--package', process.env.VORMALIN_PACKAGE], { stdio: ['ignore', 'pipe', 'inherit'] });
  address = await new Promise((resolve, reject) => {
    server.stdout.once('data', (data) => resolve(String(data).trim()));
    server.once('exit', (code) => reject(new Error(`the server ended with ${code}`)));
  });
  browser = await puppeteer.launch({
    executablePath: process.env.VORMALIN_CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    // chromium's sandbox refuses to run as root; as anyone else it stays on
    args: process.getuid?.() === 0 ? ['--no-sandbox'] : [],
  });
  page = await browser.newPage();
  await page.setViewport({ width: 1000, height: 620 });
  const problems = [];
  page.on('pageerror', (error) => problems.push(error));
  await page.goto(address, { waitUntil: 'load' });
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

async function downloadedDrawing(values, folder) {
  const session = await page.createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
  for (let n = 0; n < values.length; n++) {
    const field = `#value${n}`;
    await page.click(field, { clickCount: 3 });
    await page.keyboard.press('Backspace');
    await page.type(field, values[n]);
  }
  await page.click('#draw');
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
];

test('the downloaded drawings are the native ZORBAN2\'s, byte for byte', async () => {
  for (const [k, values] of sets.entries()) {
    const folder = mkdtempSync(join(work, `set${k}-`));
    const nativeFolder = mkdtempSync(join(work, `native${k}-`));
    const downloaded = await downloadedDrawing(values, folder);
    const expected = nativeDrawing(values, nativeFolder);
    assert.ok(downloaded.equals(expected), `set ${k} (${values.join(' ')}): ` +
      `${downloaded.length} bytes downloaded, ${expected.length} written natively`);
    // the preview shows the ten bars of the drawing
    assert.equal(await page.$$eval('#preview polygon.bar', (bars) => bars.length), 10);
    if (k === 0 && process.env.VORMALIN_SCREENSHOT) {
      await page.screenshot({ path: process.env.VORMALIN_SCREENSHOT });
    }
  }
});

test('an answer that is not a number is refused, and no download is offered', async () => {
  await page.click('#value3', { clickCount: 3 });
  await page.type('#value3', '2,5');
  await page.click('#draw');
  assert.equal(await page.$eval('#download', (link) => link.hidden), true);
  assert.match(await page.$eval('#status', (status) => status.textContent),
    /point 3: "2,5" is not a number/);
});
