// The web build beside a minimal SDL2 page built the same way (bench/reference/minimal_page.cpp),
// measured in one run: bytes to download (gzip), launch to the first presented frame from
// loopback and over a 20 Mbit/s link, and the CPU of a frame in the browser against the
// executable's frame in a window. See bench/README.md.
// Usage: node bench/web/page_bench.mjs PAGE-DIR EXECUTABLE [RUNS]
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { pageUrl, start, waitFor, watch } from '../../tests/web/browser.mjs';

const [pageDir, exe, runsText = '5'] = process.argv.slice(2);
const runs = Number(runsText);
const median = (xs) => [...xs].sort((a, b) => a - b)[xs.length >> 1];
const gz = (dir, files) => files.reduce((n, f) => n + zlib.gzipSync(fs.readFileSync(path.join(dir, f)), { level: 9 }).length, 0);
const raw = (dir, files) => files.reduce((n, f) => n + fs.statSync(path.join(dir, f)).size, 0);

// Everything the page fetches to play every scene; the first frame waits for all but the later data.
const firstFiles = ['index.html', 'page.js', 'supermarket.js', 'supermarket.wasm', 'supermarket.data'];
const gameFiles = [...firstFiles, 'supermarket-later.data'];
const refFiles = ['index.html', 'minimal_page.js', 'minimal_page.wasm'];
const out = {
  game_bytes: raw(pageDir, gameFiles), game_gzip_bytes: gz(pageDir, gameFiles),
  first_frame_gzip_bytes: gz(pageDir, firstFiles),
  reference_gzip_bytes: gz(path.join(pageDir, 'reference'), refFiles),
};
for (const f of ['supermarket.wasm', 'supermarket.data', 'supermarket-later.data']) out[`${f}_gzip_bytes`] = gz(pageDir, [f]);

const { browser, url, close } = await start(pageDir, { serviceWorkers: 'block' });
// One load of a page with the network as given; resolves with its first frame in ms (page clock).
async function firstFrame(which, link) {
  const page = await browser.newPage();
  const seen = watch(page);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  if (link) await cdp.send('Network.emulateNetworkConditions', link);
  let ms;
  if (which === 'game') {
    await page.goto(pageUrl(url, ['--seconds', '1', '--frame-stats', '/tmp/fs.txt']));
    await waitFor('the game', () => page.evaluate(() => window.supermarketEnded === true), 120);
    const stats = await page.evaluate(() => FS.readFile('/tmp/fs.txt', { encoding: 'utf8' }));
    ms = Number(stats.match(/first_present_ns (\d+)/)[1]) / 1e6;
  } else {
    await page.goto(url + 'reference/');
    await waitFor('the reference', async () => seen.has('first_present_ms'), 120);
    ms = Number(seen.log.find((l) => l.startsWith('first_present_ms')).split(' ')[1]);
  }
  await page.close();
  return ms;
}
const link20 = { offline: false, latency: 20, downloadThroughput: 20e6 / 8, uploadThroughput: 20e6 / 8 };
for (const [name, link] of [['loopback', null], ['20mbit', link20]]) {
  const game = [], ref = [];
  for (let i = 0; i < runs; ++i) {
    game.push(await firstFrame('game', link));
    ref.push(await firstFrame('reference', link));
  }
  out[`first_frame_${name}_game_ms`] = median(game);
  out[`first_frame_${name}_reference_ms`] = median(ref);
  out[`first_frame_${name}_ratio`] = median(game) / median(ref);
}

// A frame's CPU on the street after the walk-in and the board (seed 129, from 14 s on): the
// page's frame function against the executable's main thread, both drawing through OpenGL
// (SwiftShader in the browser's GPU process, llvmpipe's threads natively) at 1280x720.
const flags = ['--seed', '129', '--scene', '3', '--fixed-rate', '60', '--seconds', '24'];
const streetFrames = (text) => text.split('\n').slice(2).filter(Boolean).map((l) => Number(l.split(' ')[0])).slice(14 * 60);
{
  const page = await browser.newPage();
  await page.goto(pageUrl(url, [...flags, '--frame-stats', '/tmp/fs.txt']));
  await waitFor('the street', () => page.evaluate(() => window.supermarketEnded === true), 180);
  out.frame_cpu_browser_ms = median(streetFrames(await page.evaluate(() => FS.readFile('/tmp/fs.txt', { encoding: 'utf8' }))));
  await page.close();
  const ref = await browser.newPage();
  const seen = watch(ref);
  await ref.goto(url + 'reference/');
  await waitFor('the reference frames', async () => seen.has('frame_cpu_ms'), 120);
  out.frame_cpu_reference_browser_ms = Number(seen.log.find((l) => l.startsWith('frame_cpu_ms')).split(' ')[1]);
  await ref.close();
}
await close();
const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'supermarket-bench-'));
execFileSync('xvfb-run', ['-a', '-s', '-screen 0 1280x720x24', exe, ...flags, '--frame-stats', `${tmp}/fs.txt`,
  '--data-dir', `${tmp}/data`, '--mute'], { stdio: 'ignore', env: { ...process.env, SUPERMARKET_RENDERER: 'opengl' } });
out.frame_cpu_native_ms = median(streetFrames(fs.readFileSync(`${tmp}/fs.txt`, 'utf8')));
out.frame_cpu_ratio = out.frame_cpu_browser_ms / out.frame_cpu_native_ms;
fs.rmSync(tmp, { recursive: true, force: true });
for (const [k, v] of Object.entries(out)) console.log(`${k.padEnd(36)} ${Number.isInteger(v) ? v : v.toFixed(3)}`);
