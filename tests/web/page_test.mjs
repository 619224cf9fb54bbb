// The page as a tablet's screen: the game keeps its buttons inside the page's safe area (a
// notch on the left, as the browser reports it), follows the page when it turns wider, and the
// browser's back gesture is the Escape key (in the menu it brings the exit question).
// Usage: node page_test.mjs PAGE-DIR EXECUTABLE FIXTURES-DIR
import { check, handIn, pageUrl, start, waitFor, watch } from './browser.mjs';

const [pageDir] = process.argv.slice(2);
const fileThere = (page, p) => page.evaluate((f) => { try { FS.stat(f); return true; } catch (e) { return false; } }, p);
const readJson = async (page, p) => JSON.parse(await page.evaluate((f) => FS.readFile(f, { encoding: 'utf8' }), p));
// The left edge of the panel the game fits into the safe area, and whether the exit question shows.
function menuState(dump) {
  let safeLeft = null, exitShown = false;
  const walk = (objects) => {
    for (const o of objects) {
      const types = (o.components || []).map((c) => c.type);
      if (types.includes('SafeArea')) safeLeft = o.components.find((c) => c.type === 'RectTransform').fields.anchorMin[0];
      if ((o.path || '').endsWith('/Exit Panel') && o.activeInHierarchy) exitShown = true;
      walk(o.children || []);
    }
  };
  walk(dump.objects);
  return { safeLeft, exitShown };
}

const { browser, url, close } = await start(pageDir);
try {
  const page = await browser.newPage();
  await page.setViewportSize({ width: 640, height: 360 });
  const seen = watch(page);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { left: 44, top: 0, right: 0, bottom: 0 } });
  await handIn(page);
  await page.goto(pageUrl(url, ['--seed', '1', '--fixed-rate', '60', '--dump', '/work/out/menu.json', '--at', '8',
    '--dump', '/work/out/back.json', '--at', '11', '--dump', '/work/out/store.json', '--seconds', '32']));
  await waitFor('the menu', () => fileThere(page, '/work/out/menu.json'), 90);
  const menu = menuState(await readJson(page, '/work/out/menu.json'));
  check(Math.abs(menu.safeLeft - 44 / 640) < 1e-6, `the menu's safe area from ${44 / 640}, got ${menu.safeLeft}`);
  check(!menu.exitShown, 'no exit question before the back gesture');
  await page.goBack();  // the back gesture: the game's page stays
  await waitFor('the back gesture', () => fileThere(page, '/work/out/back.json'), 60);
  check(page.url().startsWith(url), 'back stayed on the game');
  check(menuState(await readJson(page, '/work/out/back.json')).exitShown,
    'the back gesture brought the exit question, as Escape does');
  await page.goBack();  // and again: the question goes
  // The tablet turns to a wider page (20:9); the next scene is laid out for it.
  await page.setViewportSize({ width: 800, height: 360 });
  let taps = 0;
  await waitFor('the store', async () => {
    if (seen.has('Door Click : 0')) return true;
    // A click: after DevTools resizes the page its emulated touches start as scrolls.
    if (taps++ % 20 === 0) await page.mouse.click(400, 252);
    return false;
  }, 60);
  await waitFor('the end of the run', () => page.evaluate(() => window.supermarketEnded === true), 60);
  const store = menuState(await readJson(page, '/work/out/store.json'));
  check(Math.abs(store.safeLeft - 44 / 800) < 1e-6, `the store's safe area on the wider page from ${44 / 800}, got ${store.safeLeft}`);
  check(seen.errors.length === 0, seen.errors.join('\n'));
  console.log('ok: safe area, a wider page and the back gesture');
} finally {
  await close();
}
