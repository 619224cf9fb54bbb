// What the web tests share: the page served on loopback, Debian's chromium started headless
// (as a touch tablet when asked), the page's console, and runs of the page with the
// executable's own flags. Anything missing fails loudly: a web test never skips.
import { chromium } from './chromium.mjs';
import fs from 'node:fs';
import { serve } from '../../tools/web/serve.mjs';

export const CHROMIUM = process.env.SUPERMARKET_CHROMIUM || '/usr/bin/chromium';

export function fail(message) {
  console.error('FAIL: ' + message);
  process.exit(1);
}

export function check(ok, message) {
  if (!ok) fail(message);
}

// `serviceWorkers: 'block'` for measuring loads that must come from the server each time.
export async function start(pageDir, { serviceWorkers = 'allow' } = {}) {
  check(fs.existsSync(`${pageDir}/supermarket.wasm`), `no page in ${pageDir} (tools/web/build.sh builds it)`);
  check(fs.existsSync(CHROMIUM), `no chromium at ${CHROMIUM} (Debian package chromium)`);
  const server = await serve(pageDir);
  const url = `http://127.0.0.1:${server.address().port}/`;
  // The network is closed and nothing of the machine's profile may leak in: a fresh profile,
  // no background traffic. WebGL runs on SwiftShader (no GPU here).
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required',
    '--disable-dev-shm-usage'];  // a container's /dev/shm may be small or missing
  if (process.getuid?.() === 0) args.push('--no-sandbox');  // chromium refuses root otherwise
  const profile = fs.mkdtempSync('/tmp/supermarket-chromium-');
  const browser = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM, args, headless: true,
    viewport: { width: 1280, height: 720 }, hasTouch: true, isMobile: false, serviceWorkers,
  });
  let serving = true;
  const stopServer = () => new Promise((resolve) => {
    if (!serving) { resolve(); return; }
    serving = false;
    server.closeAllConnections?.();
    server.close(() => resolve());
  });
  const close = async () => {
    await browser.close();
    await stopServer();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  close.stopServer = stopServer;
  return { browser, url, close };
}

// The page's console and errors, kept per page: `errors` are page errors and console errors.
export function watch(page) {
  const log = [], errors = [];
  page.on('console', (m) => {
    log.push(m.text());
    if (m.type() === 'error') errors.push('console error: ' + m.text());
  });
  page.on('pageerror', (e) => errors.push('page error: ' + e.message));
  return { log, errors, has: (text) => log.some((l) => l.includes(text)) };
}

export async function waitFor(what, test, seconds = 60) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    if (await test()) return;
    await new Promise((r) => setTimeout(r, 100));
  }
  fail(`waited ${seconds} s for ${what}`);
}

// Files the page writes before the game starts (path -> text). /work/out, where the tests ask
// for dumps, is always made: the game checks the folder of a --dump before it runs.
export function handIn(page, files = {}) {
  return page.addInitScript((f) => { window.supermarketFiles = f; }, { '/work/out/.keep': '', ...files });
}

export function pageUrl(url, args) {
  return url + '?' + args.map((a) => 'arg=' + encodeURIComponent(a)).join('&');
}

// A run of the page with these flags (as the executable takes them) and files handed in
// (path -> text) before it starts; resolves with the files asked for, read back from the page.
export async function runPage(browser, url, args, files, read) {
  const page = await browser.newPage();
  const seen = watch(page);
  await handIn(page, files);
  await page.goto(pageUrl(url, args));
  await waitFor('the run to end', () => page.evaluate(() => window.supermarketEnded === true), 240);
  const out = {};
  for (const path of read) out[path] = await page.evaluate((p) => FS.readFile(p, { encoding: 'utf8' }), path);
  await page.close();
  return { out, seen };
}
