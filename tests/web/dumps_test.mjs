// Seeded headless runs of the page give the same dumps as the executable, byte for byte: the
// splash into the menu, a store visit left alone, and a whole played visit to the coin.
// Usage: node dumps_test.mjs PAGE-DIR EXECUTABLE FIXTURES-DIR
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { check, fail, runPage, start } from './browser.mjs';

const [pageDir, exe, fixtures] = process.argv.slice(2);
const visit = fs.readFileSync(path.join(fixtures, 'counter/visit_seed129.txt'), 'utf8');
const cases = [
  { name: 'splash into the menu', flags: ['--seed', '4', '--seconds', '8'], dumps: [2, 8] },
  { name: 'the store left alone', flags: ['--seed', '11', '--scene', '3', '--seconds', '30'], dumps: [12, 30] },
  { name: 'a played visit to the coin', flags: ['--seed', '129', '--scene', '3', '--input', '/work/visit.txt',
    '--seconds', '125'], dumps: [40, 90, 125], input: visit },
];

const { browser, url, close } = await start(pageDir);
const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'supermarket-dumps-'));
try {
  for (const c of cases) {
    const dumpFlags = (dir) => c.dumps.flatMap((t, i) => ['--dump', `${dir}/dump${i}.json`, '--at', String(t)]);
    const nativeFlags = c.flags.map((f) => (f === '/work/visit.txt' ? path.join(tmp, 'visit.txt') : f));
    if (c.input) fs.writeFileSync(path.join(tmp, 'visit.txt'), c.input);
    execFileSync(exe, ['--headless', ...nativeFlags, ...dumpFlags(tmp), '--data-dir', path.join(tmp, 'data')],
      { stdio: ['ignore', 'ignore', 'inherit'], env: { ...process.env, ASAN_OPTIONS: 'detect_leaks=0' } });
    const read = c.dumps.map((_, i) => `/work/out/dump${i}.json`);
    const { out, seen } = await runPage(browser, url, ['--headless', ...c.flags, ...dumpFlags('/work/out')],
      c.input ? { '/work/visit.txt': c.input } : {}, read);
    check(seen.errors.length === 0, `${c.name}: ${seen.errors.join('; ')}`);
    c.dumps.forEach((t, i) => {
      const mine = fs.readFileSync(path.join(tmp, `dump${i}.json`), 'utf8');
      const page = out[read[i]];
      if (mine !== page) {
        fs.writeFileSync(path.join(tmp, `page${i}.json`), page);
        fail(`${c.name}: the page's dump at ${t} s differs from the executable's (diff ${tmp}/dump${i}.json ${tmp}/page${i}.json)`);
      }
    });
    console.log(`ok: ${c.name} (${c.dumps.length} dumps equal)`);
  }
  fs.rmSync(tmp, { recursive: true, force: true });
} finally {
  await close();
}
