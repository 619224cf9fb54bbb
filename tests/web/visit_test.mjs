// The page as a child plays it on a touch tablet: a finger's tap on Play reaches the store,
// a tap on the strip's first picture walks into a section; then a whole visit to the coin
// (the recorded visit, replayed frame for frame) with no page error and no console error.
// Screenshots of the menu, a section and the coin go to SUPERMARKET_WEB_SHOTS when it is set.
// Usage: node visit_test.mjs PAGE-DIR EXECUTABLE FIXTURES-DIR
import fs from 'node:fs';
import path from 'node:path';
import { check, handIn, pageUrl, start, waitFor, watch } from './browser.mjs';

const [pageDir, , fixtures] = process.argv.slice(2);
const shots = process.env.SUPERMARKET_WEB_SHOTS;
const shot = async (page, name) => { if (shots) await page.screenshot({ path: path.join(shots, name) }); };

const { browser, url, close } = await start(pageDir);
try {
  // Touch: the splash, the menu, a finger on Play, then on the strip's first picture.
  let page = await browser.newPage();
  let seen = watch(page);
  await handIn(page);
  await page.goto(pageUrl(url, ['--seed', '129', '--fixed-rate', '60', '--seconds', '45', '--dump', '/work/out/end.json']));
  await waitFor('the menu', async () => seen.has('The initialization has succeeded') && seen.has('Renderer: '), 180);
  check(seen.has('Renderer: opengles2'), 'the page draws with WebGL: ' + seen.log.find((l) => l.includes('Renderer')));
  await page.waitForTimeout(6000);  // the splash gives way to the menu after 3 s of the game's time
  await shot(page, 'menu.png');
  // A child taps again when nothing seems to happen (the menu may still be on its way).
  let taps = 0;
  await waitFor('the store after a tap on Play', async () => {
    if (seen.has('Door Click : 0')) return true;
    if (taps++ % 20 === 0) await page.touchscreen.tap(640, 505);
    return false;
  }, 60);
  // The shopper walks in and the board turns into the strip: tap its first picture until the
  // fade into the section asks for its interstitial (the second fade of a run does); with the
  // house ads off, as they ship, the facade says it skipped it.
  const asked = () => seen.has('OnInterstitialAdOpenedEvent') || seen.has('Interstitial skipped');
  await waitFor('a section after a tap on the strip', async () => {
    if (asked()) return true;
    await page.touchscreen.tap(340, 648);
    await page.waitForTimeout(1500);
    return asked();
  }, 40);
  await waitFor('the end of the run', () => page.evaluate(() => window.supermarketEnded === true), 120);
  const end = JSON.parse(await page.evaluate(() => FS.readFile('/work/out/end.json', { encoding: 'utf8' })));
  check(end.scene.buildIndex === 3, 'the store is open');
  const controller = JSON.stringify(end).match(/"activeSceneIndex":\s*(\d+)/);
  check(controller && Number(controller[1]) < 7, `inside a section, not on the street: ${controller && controller[1]}`);
  check(seen.errors.length === 0, seen.errors.join('\n'));
  await page.close();

  // A whole visit to the coin, replayed with the recorded taps at a fixed 60 frames a second.
  const visit = fs.readFileSync(path.join(fixtures, 'counter/visit_seed129.txt'), 'utf8');
  page = await browser.newPage();
  // A smaller tablet: SwiftShader draws it at 60 frames a second, so the visit takes its 2 minutes.
  await page.setViewportSize({ width: 640, height: 360 });
  seen = watch(page);
  await handIn(page, { '/work/visit.txt': visit });
  await page.goto(pageUrl(url, ['--seed', '129', '--scene', '3', '--fixed-rate', '60', '--input', '/work/visit.txt']));
  await waitFor('a section of the visit', async () => seen.has('Require Item Clicked'), 120);
  await page.waitForTimeout(500);
  await shot(page, 'section.png');
  // The counter bills each item; after the last one the coin waits for its tap.
  let billed = 0;
  await waitFor('the coin', async () => {
    const n = seen.log.filter((l) => l.includes('Counter : ')).length;
    if (n > billed && !seen.has('Effect cue : Coin')) {
      billed = n;
      await page.waitForTimeout(1200);
      if (!seen.has('Effect cue : Coin')) await shot(page, 'coin.png');
    }
    return seen.has('Effect cue : Coin');
  }, 240);
  check(billed > 0, 'the counter billed the items');
  await waitFor('the end of the visit', async () => seen.has('Celebration : Party'), 30);
  check(seen.errors.length === 0, seen.errors.join('\n'));
  console.log('ok: touch reached the store and a section; a whole visit without errors');
} finally {
  await close();
}
