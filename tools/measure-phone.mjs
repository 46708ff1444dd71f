// measure-phone.mjs URL CHROMIUM RUNS: the page at URL (served through the
// counting proxy of measure-phone.sh, whose /.counts it reads) as a phone meets
// it, RUNS times each in a fresh browser context:
// - the first frame on a phone (390 x 844, touch, 4x CPU slowdown) over slow 4G
//   and over fast 3G, on a first visit: from the page asked for to the game's
//   first frame on the canvas, and the bytes and requests of the whole visit
//   (the page and its service worker's install) as the proxy saw them;
// - a tap on a control to the frame painted after it, on the sound question,
//   twelve taps a run;
// - the smallest text while playing, the canvas's CSS pixels for one of the 80
//   columns, standing and lying, and zoomed where the page zooms.
// Works on older builds too: it reads only the page's first-frame figure, the
// canvas, and the controls by their data-code.
import { fail, launch, median } from './page_kit.mjs';

const [url, chromiumPath, runsText] = process.argv.slice(2);
const runs = Number(runsText ?? 3);
const origin = new URL(url).origin;

// The networks, as chromium's throttling takes them: latency added to each
// request, bytes a second down and up (chromium's own figures for 4G, and
// 3G's bandwidth with a 3G round trip).
const kNetworks = {
  'slow 4G': { latency: 165, downloadThroughput: (9 * 1e6 / 8) * 0.9, uploadThroughput: (1.5 * 1e6 / 8) * 0.9 },
  'fast 3G': { latency: 150, downloadThroughput: (1.6 * 1e6 / 8) * 0.9, uploadThroughput: (0.75 * 1e6 / 8) * 0.9 },
};
const kPhone = { width: 390, height: 844 };

const fmt = (values, digits = 0) => {
  const sorted = [...values].sort((a, b) => a - b);
  return `${sorted.map((v) => v.toFixed(digits)).join(' / ')} (median ${median(sorted).toFixed(digits)})`;
};

async function phoneContext(browser, viewport) {
  return browser.newContext({ viewport, screen: viewport, hasTouch: true, isMobile: true,
                              deviceScaleFactor: 3 });
}

async function counts() {
  return (await fetch(`${origin}/.counts`)).json();
}

async function firstVisit(browser, network) {
  const context = await phoneContext(browser, kPhone);
  const page = await context.newPage();
  const client = await context.newCDPSession(page);
  await client.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  await client.send('Network.enable');
  await client.send('Network.emulateNetworkConditions', { offline: false, ...kNetworks[network] });
  await fetch(`${origin}/.reset`);
  await page.goto(url);
  await page.waitForFunction(() => window.vardenquest && vardenquest.stats.firstFrameMs !== null,
                             null, { timeout: 60000, polling: 10 });
  const firstFrame = await page.evaluate(() => vardenquest.stats.firstFrameMs);
  // The visit is over once the service worker runs and nothing is asked for a second.
  await client.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  await page.evaluate(() => navigator.serviceWorker && navigator.serviceWorker.ready);
  let seen = -1;
  for (let quiet = 0; quiet < 10;) {
    await page.waitForTimeout(100);
    const now = (await counts()).requests;
    quiet = now === seen ? quiet + 1 : 0;
    seen = now;
  }
  const visit = await counts();
  await context.close();
  return { firstFrame, visit };
}

// Twelve taps on the sound question (y, then Backspace, so the screen changes
// each time): from the page's handler of the touch to the frame painted after
// the canvas changed, and from the touch's own time stamp to the handler.
async function taps(browser) {
  const context = await phoneContext(browser, kPhone);
  const page = await context.newPage();
  await page.addInitScript(() => {
    const taps = [];
    window.vqTaps = taps;
    let open = null;
    window.addEventListener('pointerdown', (e) => {
      open = { handed: performance.now(), stamp: e.timeStamp, drawn: null, painted: null };
      taps.push(open);
    }, true);
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...args) {
      put.apply(this, args);
      if (open && open.drawn === null) {
        const tap = open;
        tap.drawn = performance.now();
        // The frame that shows it: its animation callbacks, then its paint,
        // then the first task after that frame.
        requestAnimationFrame(() => setTimeout(() => { tap.painted = performance.now(); }, 0));
      }
    };
  });
  await page.goto(url);
  await page.waitForFunction(() => vardenquest.state.settledWaits > 0, null, { timeout: 60000 });
  for (let i = 0; i < 12; ++i) {
    const selector = i % 2 === 0 ? '[data-code=KeyY]' : '[data-code=Backspace]';
    const box = await page.locator(selector).boundingBox();
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    await page.waitForFunction((n) => window.vqTaps.length === n && window.vqTaps[n - 1].painted !== null,
                               i + 1, { timeout: 10000, polling: 5 });
    await page.waitForTimeout(150);
  }
  const result = await page.evaluate(() => window.vqTaps);
  await context.close();
  return result;
}

async function smallestText(browser, viewport) {
  const context = await phoneContext(browser, viewport);
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => vardenquest.state.settledWaits > 0, null, { timeout: 60000 });
  const width = await page.evaluate(() => document.getElementById('screen').getBoundingClientRect().width);
  // Zoomed by a double tap on the picture, where the page zooms.
  const box = await page.locator('#screen').boundingBox();
  for (let i = 0; i < 2; ++i) {
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    await page.waitForTimeout(60);
  }
  await page.waitForTimeout(400);
  const zoomed = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    return canvas.getBoundingClientRect().width;
  });
  await context.close();
  return { normal: width / 80, zoomed: zoomed / 80 };
}

const browser = await launch(chromiumPath);
try {
  for (const network of Object.keys(kNetworks)) {
    const frames = [], bytes = [], requests = [];
    let perFile = null;
    for (let run = 0; run < runs; ++run) {
      const { firstFrame, visit } = await firstVisit(browser, network);
      frames.push(firstFrame);
      bytes.push(visit.bytes / 1000);
      requests.push(visit.requests);
      perFile = visit.files;
    }
    console.log(`first frame, phone, 4x CPU, ${network}: ${fmt(frames)} ms`);
    console.log(`first visit over ${network}: ${fmt(bytes, 1)} kB on the wire in ${fmt(requests)} requests`);
    if (perFile) {
      const twice = Object.entries(perFile).filter(([, f]) => f.requests > 1);
      console.log(`  per file (last run): ${Object.entries(perFile).map(([p, f]) =>
        `${p} ${f.requests}x ${(f.bytes / 1000).toFixed(1)} kB${f.encoding ? ' ' + f.encoding : ''}`).join(', ')}`);
      console.log(`  files fetched more than once: ${twice.length ? twice.map(([p]) => p).join(', ') : 'none'}`);
    }
  }
  const handed = [], painted = [], drawn = [];
  for (let run = 0; run < runs; ++run) {
    for (const t of await taps(browser)) {
      handed.push(t.handed - t.stamp);
      drawn.push(t.drawn - t.handed);
      painted.push(t.painted - t.handed);
    }
  }
  console.log(`tap: the touch's time stamp to the page's handler ${fmt([median(handed)], 1)} ms; ` +
              `the handler to the canvas ${fmt([median(drawn)], 1)} ms; the handler to the frame ` +
              `painted after it: median ${median(painted).toFixed(1)} ms, ` +
              `longest ${Math.max(...painted).toFixed(1)} ms over ${painted.length} taps`);
  for (const [name, viewport] of [['standing', kPhone], ['lying', { width: 844, height: 390 }]]) {
    const text = await smallestText(browser, viewport);
    console.log(`smallest text ${name} ${viewport.width}x${viewport.height}: ` +
                `${text.normal.toFixed(2)} CSS px a character of 80 columns; zoomed by a double tap ` +
                `${text.zoomed.toFixed(2)}`);
  }
} catch (error) {
  fail(String(error.stack || error));
} finally {
  await browser.close();
}
