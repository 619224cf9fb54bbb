// The page as a tablet's screen: the game keeps its buttons inside the page's safe area (a
// notch on the left, as the browser reports it), follows the page when it turns wider, and the
// browser's back gesture is the Escape key (in the menu it brings the exit question). Held
// upright, the game asks to turn the tablet; the page's own button takes it fullscreen.
// Screenshots go to SUPERMARKET_WEB_SHOTS when it is set.
// Usage: node page_test.mjs PAGE-DIR EXECUTABLE FIXTURES-DIR
import { check, handIn, pageUrl, start, waitFor, watch } from './browser.mjs';

const [pageDir] = process.argv.slice(2);
const shots = process.env.SUPERMARKET_WEB_SHOTS;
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

// Whether the game's question to turn the screen covers it.
function turnPromptShown(dump) {
  let shown = false;
  const walk = (objects) => {
    for (const o of objects) {
      if (/(^|\/)TurnPrompt\/Panel$/.test(o.path || '') && o.activeInHierarchy) shown = true;
      walk(o.children || []);
    }
  };
  walk(dump.objects);
  return shown;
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
  await page.close();

  // Held upright, the tablet shows the game's question to turn it; turned, the question goes.
  const upright = await browser.newPage();
  await upright.setViewportSize({ width: 360, height: 640 });
  const uprightSeen = watch(upright);
  await handIn(upright);
  await upright.goto(pageUrl(url, ['--seed', '1', '--fixed-rate', '60', '--dump', '/work/out/upright.json', '--at', '5',
    '--dump', '/work/out/turned.json', '--at', '12', '--seconds', '13']));
  await waitFor('the upright dump', () => fileThere(upright, '/work/out/upright.json'), 90);
  if (shots) await upright.screenshot({ path: `${shots}/portrait.png` });
  check(uprightSeen.has('Portrait screen: asking to turn it'), 'the game saw the portrait page');
  check(turnPromptShown(await readJson(upright, '/work/out/upright.json')), 'the question to turn shows in a portrait page');
  await upright.setViewportSize({ width: 640, height: 360 });
  await waitFor('the end of the upright run', () => upright.evaluate(() => window.supermarketEnded === true), 60);
  check(!turnPromptShown(await readJson(upright, '/work/out/turned.json')), 'the question goes once the page is landscape');
  check(uprightSeen.errors.length === 0, uprightSeen.errors.join('\n'));
  await upright.close();
  console.log('ok: the question to turn a portrait page');

  // The page's fullscreen button, bottom right inside the page: a tap (the user gesture the
  // browser asks for) takes the page fullscreen and the button away; out of it, it is back.
  const tablet = await browser.newPage();
  await tablet.setViewportSize({ width: 640, height: 360 });
  const tabletSeen = watch(tablet);
  await handIn(tablet);
  await tablet.goto(pageUrl(url, ['--seconds', '30']));
  await waitFor('the game', () => tabletSeen.has('Renderer: '), 90);
  const button = () => tablet.evaluate(() => {
    const b = document.getElementById('fullscreen'), r = b.getBoundingClientRect();
    return { shown: !b.hidden && r.width > 0, x: r.x + r.width / 2, y: r.y + r.height / 2, right: r.right, bottom: r.bottom };
  });
  const b = await button();
  check(b.shown, 'the page shows a fullscreen button');
  check(b.x > 560 && b.y > 280 && b.right <= 640 && b.bottom <= 360, `the button sits in the bottom right corner: ${JSON.stringify(b)}`);
  await tablet.waitForTimeout(4000);  // the menu, for the picture
  if (shots) await tablet.screenshot({ path: `${shots}/fullscreen-button.png` });
  await tablet.touchscreen.tap(b.x, b.y);
  await waitFor('fullscreen', () => tablet.evaluate(() => document.fullscreenElement === document.documentElement), 10);
  await waitFor('no button in fullscreen', async () => !(await button()).shown, 10);
  await tablet.evaluate(() => document.exitFullscreen());
  await waitFor('the button after fullscreen', async () => (await button()).shown, 10);
  check(tabletSeen.errors.length === 0, tabletSeen.errors.join('\n'));
  console.log('ok: the fullscreen button');
} finally {
  await close();
}
