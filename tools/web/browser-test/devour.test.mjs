// The browser build played in headless Chromium (Debian's package), as a phone would: a first
// start on a fresh profile, taps through the menus into a classic match, steering by a finger,
// the name typed through the page's text box, an autopilot level that ends on the gift, the
// record after a reload, a second tab refused the save, and screenshots against references.
//   node devour.test.mjs SITE_DIR OUT_DIR        (tools/web/browser-test.sh runs it beside its
//   driver and tools/web/serve.mjs; DEVOUR_REFERENCE names the folder of reference pictures)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { PNG } from 'pngjs';
import pixelmatch from 'pixelmatch';
import { serve } from './serve.mjs';

const references = process.env.DEVOUR_REFERENCE || path.join(path.dirname(fileURLToPath(import.meta.url)), 'reference');
const [site, out = 'browser-test-out'] = process.argv.slice(2);
fs.mkdirSync(out, { recursive: true });
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
let failures = 0;
const check = (name, ok, detail = '') => {
  if (!ok) failures++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ' - ' + detail : ''}`);
};

function chromium() {
  for (const c of [process.env.CHROMIUM, '/usr/bin/chromium', '/usr/bin/chromium-browser']) if (c && fs.existsSync(c)) return c;
  throw new Error('no chromium (apt-get install chromium, or set CHROMIUM)');
}

const server = await serve(site);
const base = `http://127.0.0.1:${server.address().port}/index.html`;
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'devour-browser-'));
const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-renderer-backgrounding',
  '--disable-background-timer-throttling', '--disable-backgrounding-occluded-windows'];
// Chromium refuses to start as root with its sandbox; nobody else needs it off.
if (process.getuid?.() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: chromium(), headless: true, userDataDir: profile, args });

const problems = [];
async function open(url, view = { width: 540, height: 960, deviceScaleFactor: 1 }) {
  const page = await browser.newPage();
  await page.setViewport({ ...view, hasTouch: true, isMobile: true });
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push(m.text());
    if (!/ScriptProcessorNode|apple-mobile-web-app-capable/.test(m.text())) console.log(`     ${m.type()}: ${m.text().slice(0, 200)}`);
  });
  page.on('pageerror', (e) => problems.push('page error: ' + e.message));
  const t0 = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.devourFrames > 2, { timeout: 90000 });
  page.startMs = Date.now() - t0;
  return page;
}
const record = async (page) => {
  const text = await page.evaluate(() => Module.ccall('devour_web_stored', 'string', ['string'], ['data']));
  return text ? JSON.parse(text) : null;
};
const frames = (page) => page.evaluate(() => Module.devourFrames);
async function fps(page, seconds) {
  const f0 = await frames(page);
  await sleep(seconds * 1000);
  return (await frames(page) - f0) / seconds;
}
async function shot(page, name) {
  const file = path.join(out, name + '.png');
  await page.screenshot({ path: file });
  return PNG.sync.read(fs.readFileSync(file));
}
// Differing pixels against the committed reference (Chromium's updates shift a few).
function compare(name, img, tolerance) {
  const ref = path.join(references, name + '.png');
  if (!fs.existsSync(ref)) {
    check(`screenshot ${name} has a reference`, false, `none at ${ref}; copy ${out}/${name}.png there after looking at it`);
    return;
  }
  const want = PNG.sync.read(fs.readFileSync(ref));
  if (want.width !== img.width || want.height !== img.height) {
    check(`screenshot ${name} matches its reference`, false, 'sizes differ');
    return;
  }
  const diff = new PNG({ width: img.width, height: img.height });
  const n = pixelmatch(want.data, img.data, diff.data, img.width, img.height, { threshold: 0.2 });
  fs.writeFileSync(path.join(out, name + '-diff.png'), PNG.sync.write(diff));
  const share = n / (img.width * img.height);
  check(`screenshot ${name} matches its reference`, share <= tolerance, `${(share * 100).toFixed(2)}% of pixels differ (at most ${tolerance * 100}%)`);
}
// How far the picture moved between two screenshots (pixels, x right, y down), from the lower
// middle, clear of the HUD, the hole and the stick: the camera follows the hero, so the world
// moves against its steering.
function shift(a, b) {
  const grey = (img, x, y) => { const i = (y * img.width + x) * 4; return img.data[i] + img.data[i + 1] + img.data[i + 2]; };
  const x0 = Math.floor(a.width * 0.37), x1 = Math.floor(a.width * 0.63);
  const y0 = Math.floor(a.height * 0.72), y1 = Math.floor(a.height * 0.88);
  const reach = Math.min(x0, 200), down = Math.min(a.height - y1, 110);
  let best = [0, 0], bestCost = Infinity;
  for (let dy = -down; dy <= down; dy += 4) {
    for (let dx = -reach; dx <= reach; dx += 4) {
      let cost = 0, n = 0;
      for (let y = y0; y < y1; y += 3) {
        for (let x = x0; x < x1; x += 3) {
          cost += Math.abs(grey(a, x, y) - grey(b, x + dx, y + dy));
          n++;
        }
      }
      if (cost / n < bestCost) { bestCost = cost / n; best = [dx, dy]; }
    }
  }
  return best;
}

try {
  // A first start on a fresh profile: the daily sign-in over the menu.
  let page = await open(`${base}?args=--seed%201`);
  console.log(`     menu up ${page.startMs} ms after the page was asked for`);
  await sleep(1500);
  compare('first-start', await shot(page, 'first-start'), 0.03);
  check('a fresh profile starts with no console error', problems.length === 0, problems.slice(0, 3).join(' | '));
  await page.touchscreen.tap(270, 620);  // sign in
  await sleep(1500);
  compare('menu', await shot(page, 'menu'), 0.03);
  const menuFps = await fps(page, 3);

  // The name through the page's text box (a phone's keyboard types there).
  await page.touchscreen.tap(270, 127);
  await sleep(600);
  const boxShown = await page.evaluate(() => getComputedStyle(document.getElementById('text')).display === 'block' && document.activeElement.id === 'text');
  check('tapping the name field opens the page\'s text box', boxShown);
  await page.keyboard.press('End');
  for (let i = 0; i < 12; i++) await page.keyboard.press('Backspace');
  await page.keyboard.type('Ann 安');
  await page.keyboard.press('Enter');
  await sleep(800);
  const named = await page.evaluate(() => Module.ccall('devour_web_stored', 'string', ['string'], ['name']));
  check('the name typed in the box is the player\'s', /Ann 安/.test(named), `stored name ${JSON.stringify(named)}`);

  // Taps through the hit test: the mode chooser, then a classic match.
  await page.touchscreen.tap(270, 825);
  await sleep(1200);
  await shot(page, 'mode');
  await page.touchscreen.tap(280, 310);
  await sleep(3000);
  compare('match', await shot(page, 'match'), 0.15);
  // A finger held and dragged to the right steers the hero right: the camera follows it, so
  // the world moves left between two pictures taken while the finger is held.
  // The streets repeat, so one pair of pictures can match a wrong shift: the median of seven
  // pairs is what counts.
  await page.touchscreen.touchStart(270, 600);
  for (let i = 1; i <= 6; i++) { await page.touchscreen.touchMove(270 + i * 10, 600); await sleep(40); }
  const shifts = [];
  let before = await shot(page, 'match-steering-0');
  for (let k = 1; k <= 7; k++) {
    const after = await shot(page, `match-steering-${k}`);
    shifts.push(shift(before, after));
    before = after;
  }
  await page.touchscreen.touchEnd();
  const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];
  const dx = median(shifts.map((s) => s[0])), dy = median(shifts.map((s) => s[1]));
  check('a finger dragged right steers the hero right', dx < -4 && Math.abs(dy) < -dx,
        `the world moved ${dx} px across, ${dy} px down (median of ${shifts.map((s) => s.join(',')).join(' ')})`);
  const classicFps = await fps(page, 3);
  await page.close();

  // An autopilot reward level ends on the gift, and collecting it pays.
  page = await open(`${base}?args=--seed%201%20--match%203%20--level%204%20--autopilot`);
  const startDiamonds = (await record(page))?.mDiamond ?? 0;
  const levelFps = await fps(page, 4);
  await page.waitForFunction(() => Module.devourFrames > 0 && Module.ccall('devour_web_stored', 'string', ['string'], ['data']).includes('"mLevelCount"'), { timeout: 5000 }).catch(() => {});
  let r = null;
  for (let t = 0; t < 90; t++) {
    r = await record(page);
    if (r && r.mDiamond > startDiamonds) break;
    await sleep(1000);
  }
  await shot(page, 'level-after');
  check('the autopilot level\'s gift pays diamonds', r && r.mDiamond > startDiamonds, `diamonds ${startDiamonds} -> ${r?.mDiamond}`);
  await sleep(1500);  // the write to IndexedDB follows the save
  const saves = await page.evaluate(() => Module.devourSaved);
  check('each save of the record reached IndexedDB', saves > 0, `${saves} copies written`);

  // A second tab while this one is open: it reads the save and keeps nothing.
  const second = await open(`${base}?args=--seed%201`, { width: 540, height: 960, deviceScaleFactor: 1 });
  await sleep(1500);
  const secondOwns = await second.evaluate(() => Module.devourOwnsSave);
  check('a second tab is refused the save', secondOwns === false);
  console.log(`     the second tab reads ${JSON.stringify(await record(second)).slice(0, 300)}`);
  await second.touchscreen.tap(483, 210);  // past the daily sign-in, to the menu's save line
  await sleep(1200);
  await shot(second, 'second-tab');
  await second.close();

  // After a reload the record is still there.
  await page.reload();
  await page.waitForFunction(() => window.Module && Module.devourFrames > 2, { timeout: 90000 });
  const kept = await record(page);
  check('diamonds kept across a reload', kept && r && kept.mDiamond === r.mDiamond, `${r?.mDiamond} before, ${kept?.mDiamond} after`);
  check('progress kept across a reload', kept && r && JSON.stringify(kept.mLevelMaxScores) === JSON.stringify(r.mLevelMaxScores) && kept.mName === r.mName,
        `levels ${JSON.stringify(kept?.mLevelMaxScores)?.slice(0, 60)}`);
  check('no console error in the whole run', problems.length === 0, problems.slice(0, 3).join(' | '));
  console.log(`     frames per second (software WebGL): menu ${menuFps.toFixed(1)}, classic ${classicFps.toFixed(1)}, level ${levelFps.toFixed(1)}`);
  fs.writeFileSync(path.join(out, 'figures.json'), JSON.stringify({ startMs: page.startMs, menuFps, classicFps, levelFps }, null, 1));
} catch (e) {
  check('the browser test ran to its end', false, e.stack);
} finally {
  await browser.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
console.log(failures ? `browser test: ${failures} failed` : 'browser test: all passed');
process.exit(failures ? 1 : 0);
