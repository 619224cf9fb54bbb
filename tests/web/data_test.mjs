// The page's data comes in two parts: the first frame needs only the first, the rest comes
// after it. Held back, the rest does not stop the splash (nothing the splash reads is
// missing); the menu waits for it with the game's time standing still and the page showing
// how much has come; let go, the run goes on, and its dumps are the executable's byte for byte.
// Usage: node data_test.mjs PAGE-DIR EXECUTABLE FIXTURES-DIR
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { check, handIn, pageUrl, start, waitFor, watch } from './browser.mjs';

const [pageDir, exe] = process.argv.slice(2);
const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'supermarket-data-'));
// Dumps in the splash (1 s), just before its 3 s end, and in the menu.
const times = [1, 2.9, 8];
const dumpFlags = (dir) => times.flatMap((t, i) => ['--dump', `${dir}/dump${i}.json`, '--at', String(t)]);
const flags = ['--headless', '--seed', '4', '--seconds', '8'];
execFileSync(exe, [...flags, ...dumpFlags(tmp), '--data-dir', path.join(tmp, 'data')],
  { stdio: ['ignore', 'ignore', 'inherit'], env: { ...process.env, ASAN_OPTIONS: 'detect_leaks=0' } });

const shots = process.env.SUPERMARKET_WEB_SHOTS;
const { browser, url, close } = await start(pageDir, { serviceWorkers: 'block' });
// A run of the page with the rest of the data held back until the splash is over and the
// menu waits for it.
async function heldRun(args, name) {
  const page = await browser.newPage();
  const seen = watch(page);
  await handIn(page);
  await page.addInitScript(() => {
    window.supermarketHoldLater = new Promise((resolve) => { window.supermarketLetGo = resolve; });
  });
  await page.goto(pageUrl(url, [...args, ...dumpFlags('/work/out')]));
  const written = (i) => page.evaluate((p) => { try { FS.stat(p); return true; } catch (e) { return false; } }, `/work/out/dump${i}.json`);
  const shown = () => page.evaluate(() => {
    const s = document.getElementById('status');
    return getComputedStyle(s).display !== 'none' ? s.textContent : null;
  });
  await waitFor(`${name}: the end of the splash on the first data alone`, () => written(1), 90);
  await waitFor(`${name}: the page to show the wait`, async () => /^\d+ %$/.test((await shown()) || ''), 30);
  await page.waitForTimeout(1500);
  if (shots) await page.screenshot({ path: path.join(shots, `wait-${name}.png`) });
  check(!(await written(2)), `${name}: the menu waited for the rest of the data`);
  check(!(await page.evaluate(() => window.supermarketEnded === true)), `${name}: the game's time stood still while it waited`);
  await page.evaluate(() => window.supermarketLetGo());
  await waitFor(`${name}: the end of the run`, () => page.evaluate(() => window.supermarketEnded === true), 90);
  check((await shown()) === null, `${name}: the wait is no longer shown`);
  // The game's own error lines (a file it could not read) go to the console as plain lines;
  // a headless page has no mixing device (emscripten's OpenAL has none), which it says so.
  const errors = [...seen.errors, ...seen.log.filter((l) => /^\[[ \d.]+\] error: /.test(l) &&
    !l.includes('cannot open the loopback device'))];
  check(errors.length === 0, `${name}: ${errors.join('\n')}`);
  return page;
}
try {
  // In a window the splash also draws and plays its music: each from the first data.
  await (await heldRun(flags.slice(1), 'window')).close();
  const page = await heldRun(flags, 'headless');
  for (let i = 0; i < times.length; ++i) {
    const mine = fs.readFileSync(path.join(tmp, `dump${i}.json`), 'utf8');
    const theirs = await page.evaluate((p) => FS.readFile(p, { encoding: 'utf8' }), `/work/out/dump${i}.json`);
    if (mine !== theirs) fs.writeFileSync(path.join(tmp, `page${i}.json`), theirs);
    check(mine === theirs, `the page's dump at ${times[i]} s differs from the executable's (diff ${tmp}/dump${i}.json ${tmp}/page${i}.json)`);
  }
  console.log('ok: the splash on the first data, the menu after the rest, the dumps equal');
  fs.rmSync(tmp, { recursive: true, force: true });
} finally {
  await close();
}
