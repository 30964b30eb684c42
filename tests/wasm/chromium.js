// What the browser tests share: Debian's chromium, found on PATH (or VORMALIN_CHROMIUM), driven
// headless by puppeteer-core, and web/serve.mjs serving the folders a page loads.
import { spawn, spawnSync } from 'node:child_process';

import puppeteer from 'puppeteer-core';

export function launch() {
  const found = spawnSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' });
  const executablePath = process.env.VORMALIN_CHROMIUM ?? found.stdout.trim();
  if (executablePath === '') throw new Error('no chromium on PATH (apt-get install chromium)');
  return puppeteer.launch({
    executablePath,
    headless: true,
    // chromium's sandbox refuses to run as root; as anyone else it stays on
    args: process.getuid?.() === 0 ? ['--no-sandbox'] : [],
  });
}

// web/serve.mjs with `args`; resolves with the server and its address.
export function serve(args) {
  const server = spawn(process.execPath,
    [new URL('../../web/serve.mjs', import.meta.url).pathname, '--port', '0', ...args],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    server.stdout.once('data', (data) => resolve({ server, address: String(data).trim() }));
    server.once('exit', (code) => reject(new Error(`the server ended with ${code}`)));
  });
}

// Opens `address` in a new page of `browser`; the page's errors are collected in `problems`.
export async function open(browser, address, problems) {
  const page = await browser.newPage();
  page.on('pageerror', (error) => problems.push(error));
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(message.text());
  });
  await page.goto(address, { waitUntil: 'load' });
  return page;
}
