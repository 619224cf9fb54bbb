// The data folder outlives a reload: what the game wrote into it (its preferences, the
// pictures' rasters it keeps between runs) is in the browser's storage (IndexedDB) and comes
// back, byte for byte, when the page is loaded again. A half-written file never shows.
// Usage: node keep_test.mjs PAGE-DIR EXECUTABLE FIXTURES-DIR
import { check, start, waitFor, watch } from './browser.mjs';

const [pageDir] = process.argv.slice(2);
// The data folder (~/.local/share/supermarket) and the cache folder (~/.cache/supermarket, where
// the rasters are kept) both lie in the page's home folder.
const data = '/home/web_user';

// Every file under the data folder with a checksum of its bytes.
const listing = (page) => page.evaluate((root) => {
  const out = {};
  const walk = (dir) => {
    let names = [];
    try { names = FS.readdir(dir); } catch (e) { return; }
    for (const n of names) {
      if (n === '.' || n === '..') continue;
      const p = dir + '/' + n;
      if (FS.isDir(FS.stat(p).mode)) { walk(p); continue; }
      const bytes = FS.readFile(p);
      let h = 2166136261;
      for (const b of bytes) h = Math.imul(h ^ b, 16777619) >>> 0;
      out[p.substring(root.length + 1)] = bytes.length + ':' + h;
    }
  };
  walk(root);
  return out;
}, data);

const { browser, url, close } = await start(pageDir);
try {
  const page = await browser.newPage();
  const seen = watch(page);
  await page.goto(url);
  // The menu's pictures are made and kept as rasters in the cache folder.
  let before = {};
  await waitFor('files in the data folder', async () => {
    if (!(await page.evaluate(() => typeof FS !== 'undefined'))) return false;
    before = await listing(page);
    return Object.keys(before).length > 0;
  }, 60);
  await page.waitForTimeout(3000);  // what is being written now, too
  before = await listing(page);
  // The game saved them itself, as it wrote them: the reload comes without a word to the page.
  await page.waitForTimeout(1000);
  await page.reload();
  await waitFor('the page again', async () => page.evaluate(() => typeof FS !== 'undefined' && !!Module.calledRun));
  const after = await listing(page);
  for (const [file, sum] of Object.entries(before))
    check(after[file] === sum, `${file} after the reload: ${after[file] || 'missing'}, before: ${sum}`);
  check(!Object.keys(after).some((f) => /(^|\/)\.[^/]*\.[A-Za-z0-9]{6}$/.test(f)), 'a temporary file was kept: ' +
    Object.keys(after).join(', '));
  check(seen.errors.length === 0, seen.errors.join('\n'));
  console.log(`ok: ${Object.keys(before).length} files of the data folder came back after a reload`);
} finally {
  await close();
}
