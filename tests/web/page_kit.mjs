// page_kit.mjs: what the browser tests share: the headless game's shots and
// tone log, the script's commands, chromium, and the page's game as a test
// sees it (its waits, its canvas compared with a shot).
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { inflateSync } from 'node:zlib';
import { chromium } from 'playwright-core';

// Every wait for the game is bounded, so a page that hangs fails instead.
export const kSettleTimeoutMs = 30000;

export class Failure extends Error {}
export function fail(message) {
  throw new Failure(message);
}

// --- The headless side: its shots and its tone log --------------------------

// A PNG without interlacing as the headless host writes them: 8-bit RGB, or the
// screen's colour numbers with a palette at 1, 2, 4 or 8 bits a pixel. Returns
// its pixels as RGB.
// The width and height a PNG's header gives.
export function readPngSize(bytes) {
  if (bytes.length < 24 || bytes.toString('latin1', 12, 16) !== 'IHDR') fail('not a PNG');
  return { width: bytes.readUInt32BE(16), height: bytes.readUInt32BE(20) };
}

export function readPng(path) {
  const bytes = readFileSync(path);
  let at = 8, width = 0, height = 0, depth = 0, colour = 0;
  let palette = null;
  const data = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      depth = body[8];
      colour = body[9];
      const rgb = colour === 2 && depth === 8;
      const indexed = colour === 3 && [1, 2, 4, 8].includes(depth);
      if ((!rgb && !indexed) || body[12] !== 0) {
        fail(`${path} is neither 8-bit RGB nor a palette image, without interlacing`);
      }
    } else if (type === 'PLTE') {
      palette = body;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  if (colour === 3 && !palette) fail(`${path} has no palette`);
  const raw = inflateSync(Buffer.concat(data));
  // Filters work on bytes, a whole pixel (or one byte) to the left.
  const bitsPerPixel = colour === 2 ? 24 : depth;
  const stride = Math.ceil((width * bitsPerPixel) / 8);
  const step = Math.max(1, bitsPerPixel >> 3);
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const left = x >= step ? rows[y * stride + x - step] : 0;
      const up = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const upLeft = x >= step && y > 0 ? rows[(y - 1) * stride + x - step] : 0;
      let predicted = 0;
      if (filter === 1) predicted = left;
      else if (filter === 2) predicted = up;
      else if (filter === 3) predicted = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upLeft);
        predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      rows[y * stride + x] = (line[x] + predicted) & 0xff;
    }
  }
  if (colour === 2) return { width, height, rgb: rows };
  const rgb = Buffer.alloc(width * height * 3);
  const perByte = 8 / depth, mask = (1 << depth) - 1;
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const byte = rows[y * stride + Math.floor(x / perByte)];
      const index = (byte >> ((perByte - 1 - (x % perByte)) * depth)) & mask;
      if (index * 3 + 2 >= palette.length) fail(`${path} uses colour ${index} past its palette`);
      palette.copy(rgb, (y * width + x) * 3, index * 3, index * 3 + 3);
    }
  }
  return { width, height, rgb };
}

export function toneLog(path) {
  return readFileSync(path, 'utf8').split('\n')
    .map((line) => line.split(' '))
    .filter((f) => f[1] === 'tone')
    .map((f) => ({ startTick: Number(f[0]), hz: Number(f[2]), ticks: Number(f[3]) }));
}

// --- The script, as the page plays it ----------------------------------------

export const pageKeys = {
  Enter: 'Enter', Esc: 'Escape', Space: ' ', Backspace: 'Backspace', Tab: 'Tab',
  Up: 'ArrowUp', Down: 'ArrowDown', Left: 'ArrowLeft', Right: 'ArrowRight',
  Home: 'Home', End: 'End', PgUp: 'PageUp', PgDn: 'PageDown', Ins: 'Insert', Del: 'Delete',
};

export function commandsOf(path) {
  const commands = [];
  for (const [index, text] of readFileSync(path, 'utf8').split('\n').entries()) {
    const line = text.trim();
    if (line === '' || line.startsWith('#')) continue;
    const space = line.indexOf(' ');
    const word = space < 0 ? line : line.slice(0, space);
    const rest = space < 0 ? '' : line.slice(space + 1);
    commands.push({ line: index + 1, word, rest });
  }
  return commands;
}

// --- The page ------------------------------------------------------------------

// Runs a page test: body(browser) with a chromium of its own, which is closed
// however the test ends; a Failure is said in one line, anything else in full;
// the process ends with status 1 on either.
export async function runPageTest(label, chromiumPath, body) {
  const browser = await launch(chromiumPath);
  let status = 0;
  try {
    await body(browser);
  } catch (error) {
    console.error(`${label}: ${error instanceof Failure ? error.message : error.stack || error}`);
    status = 1;
  } finally {
    await browser.close();
  }
  process.exit(status);
}

export async function launch(chromiumPath) {
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath: chromiumPath, headless: true, args });
}

// Errors on the page, and any request that leaves it, gathered in problems.
export function watchProblems(page, url, problems) {
  const origin = new URL(url).origin;
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('console', (m) => { if (m.type() === 'error') problems.push(`console: ${m.text()}`); });
  page.on('request', (r) => {
    if (!r.url().startsWith(origin + '/')) problems.push(`a request leaves the page: ${r.url()}`);
  });
}

// The game on a page: act(f) runs f (a key, a tap) and notes the waits before
// it; settle() then waits until the game waits for a key again with its
// screen settled; compare(name) wants the canvas to equal the shot NAME.png,
// and else leaves the canvas as NAME.actual.png in OUT (when given).
// On a busy machine the game can settle from the previous key after act()
// counted the waits but before the new key reaches the page, so a count alone
// would let the title pass for the menu: only a settle after the game took
// its last event counts.
export function gameOn(page, shots, label = 'browser_test', out = null) {
  let settledBefore = 0;
  const game = {
    state: () => page.evaluate(() => ({
      settled: vardenquest.state.settledWaits, keyWaits: vardenquest.state.keyWaits,
      pending: vardenquest.pendingEvents(), tones: vardenquest.scheduledTones.length,
      ended: vardenquest.state.ended,
    })),
    async act(f) {
      settledBefore = (await game.state()).settled;
      await f();
    },
    async settle(where) {
      try {
        await page.waitForFunction(
          (before) => vardenquest.state.settledWaits > before && vardenquest.pendingEvents() === 0 &&
                      vardenquest.state.settledSinceEvent === true,
          settledBefore, { timeout: kSettleTimeoutMs, polling: 20 });
      } catch {
        fail(`${where}: the game did not settle within ${kSettleTimeoutMs / 1000} s`);
      }
    },
    screenText: () => page.evaluate(() => document.getElementById('screen-text').innerText),
    async compare(name, where) {
      const expected = readPng(join(shots, `${name}.png`));
      const shown = await page.evaluate(() => {
        const canvas = document.getElementById('screen');
        const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        let text = '';
        for (let i = 0; i < pixels.length; i += 8192)
          text += String.fromCharCode.apply(null, pixels.subarray(i, i + 8192));
        return { width: canvas.width, height: canvas.height, rgba: btoa(text) };
      });
      if (shown.width !== expected.width || shown.height !== expected.height)
        fail(`${where}: the canvas is ${shown.width}x${shown.height}, ${name}.png is ` +
             `${expected.width}x${expected.height}`);
      const rgba = Buffer.from(shown.rgba, 'base64');
      for (let p = 0; p < expected.width * expected.height; ++p) {
        for (let c = 0; c < 3; ++c) {
          if (rgba[p * 4 + c] === expected.rgb[p * 3 + c]) continue;
          if (out) {
            const png = await page.evaluate(() => document.getElementById('screen').toDataURL());
            writeFileSync(join(out, `${name}.actual.png`), Buffer.from(png.split(',')[1], 'base64'));
          }
          fail(`${where}: the canvas differs from ${name}.png first at x ${p % expected.width}, ` +
               `y ${Math.floor(p / expected.width)}`);
        }
      }
      console.log(`${label}: ${name} equals the headless screen (${expected.width}x${expected.height})`);
    },
    // The game's looks at the keyboard while it waits SECONDS: at most one,
    // since a game waiting for a key sleeps until one comes.
    async wakeUps(seconds) {
      const before = await game.state();
      await page.waitForTimeout(seconds * 1000);
      const after = await game.state();
      return after.keyWaits - before.keyWaits;
    },
  };
  return game;
}

export const median = (a) => [...a].sort((x, y) => x - y)[Math.floor(a.length / 2)];
