// Installed to a tablet and opened without a network: the service worker serves every file
// of the game from its copy. The page is loaded once online; then the server stops and the
// browser goes offline, and a reload still reaches the menu without an error.
// Usage: node offline_test.mjs PAGE-DIR EXECUTABLE FIXTURES-DIR
import fs from 'node:fs';
import { check, start, waitFor, watch } from './browser.mjs';

const [pageDir] = process.argv.slice(2);
const manifest = JSON.parse(fs.readFileSync(`${pageDir}/manifest.webmanifest`, 'utf8'));
check(manifest.orientation === 'landscape' && manifest.display && manifest.start_url, 'the manifest installs the game in landscape');
for (const icon of manifest.icons) check(fs.existsSync(`${pageDir}/${icon.src}`), `the manifest's icon ${icon.src}`);

const { browser, url, close } = await start(pageDir);
try {
  const page = await browser.newPage();
  let seen = watch(page);
  await page.goto(url);
  await waitFor('the service worker to keep the game', () => page.evaluate(async () =>
    (await navigator.serviceWorker.ready).active?.state === 'activated'), 60);
  await waitFor('the game', async () => seen.has('Renderer: '), 60);
  check(seen.errors.length === 0, seen.errors.join('\n'));
  await browser.setOffline(true);
  await close.stopServer();
  seen = watch(page);
  await page.reload();
  await waitFor('the game offline', async () => seen.has('The initialization has succeeded'), 60);
  check(await page.evaluate(() => !!navigator.serviceWorker.controller), 'the reloaded page came from the service worker');
  check(seen.errors.length === 0, seen.errors.join('\n'));
  console.log('ok: the game started again offline, from the service worker');
} finally {
  await close();
}
