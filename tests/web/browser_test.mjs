// browser_test.mjs URL SCRIPT SHOTS TONE_LOG: plays SCRIPT's keys on the page at
// URL in a headless chromium and compares the canvas, read back at the screen's
// own resolution, with the headless game's shots of the same script (in SHOTS)
// exactly. Checks the screen reader region, that the title tune's tones were
// scheduled on the audio clock as the tone log has them, and that the page
// sleeps while the game waits at the menu. Prints the figures it measured.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { inflateSync } from 'node:zlib';
import { chromium } from 'playwright-core';

const [url, scriptPath, shots, toneLogPath, chromiumPath] = process.argv.slice(2);
const kToneTickSeconds = 2048 / 1193182;
// Every wait for the game is bounded, so a page that hangs fails instead.
const kSettleTimeoutMs = 30000;

class Failure extends Error {}
function fail(message) {
  throw new Failure(message);
}

// --- The headless side: its shots and its tone log --------------------------

// A PNG without interlacing as the headless host writes them: 8-bit RGB, or the
// screen's colour numbers with a palette at 1, 2, 4 or 8 bits a pixel. Returns
// its pixels as RGB.
function readPng(path) {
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

function toneLog(path) {
  return readFileSync(path, 'utf8').split('\n')
    .map((line) => line.split(' '))
    .filter((f) => f[1] === 'tone')
    .map((f) => ({ startTick: Number(f[0]), hz: Number(f[2]), ticks: Number(f[3]) }));
}

// --- The script, as the page plays it ----------------------------------------

const pageKeys = {
  Enter: 'Enter', Esc: 'Escape', Space: ' ', Backspace: 'Backspace', Tab: 'Tab',
  Up: 'ArrowUp', Down: 'ArrowDown', Left: 'ArrowLeft', Right: 'ArrowRight',
  Home: 'Home', End: 'End', PgUp: 'PageUp', PgDn: 'PageDown', Ins: 'Insert', Del: 'Delete',
};

function commandsOf(path) {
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

const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
              '--disable-background-networking', '--disable-component-update', '--disable-sync'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await chromium.launch({ executablePath: chromiumPath, headless: true, args });
let status = 0;
try {
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
  const page = await context.newPage();
  const origin = new URL(url).origin;
  const problems = [];
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('console', (m) => { if (m.type() === 'error') problems.push(`console: ${m.text()}`); });
  page.on('request', (r) => {
    if (!r.url().startsWith(origin + '/')) problems.push(`a request leaves the page: ${r.url()}`);
  });

  await page.goto(url);
  const client = await context.newCDPSession(page);
  await client.send('Performance.enable');

  const state = () => page.evaluate(() => ({
    settled: vardenquest.state.settledWaits, keyWaits: vardenquest.state.keyWaits,
    pending: vardenquest.pendingEvents(), tones: vardenquest.scheduledTones.length,
  }));
  let settledBefore = 0;
  async function settle(where) {
    try {
      await page.waitForFunction(
        (before) => vardenquest.state.settledWaits > before && vardenquest.pendingEvents() === 0,
        settledBefore, { timeout: kSettleTimeoutMs, polling: 20 });
    } catch {
      fail(`${where}: the game did not settle within ${kSettleTimeoutMs / 1000} s`);
    }
  }
  async function press(key) {
    settledBefore = (await state()).settled;
    await page.keyboard.press(key);
  }
  const screenText = () => page.evaluate(() => document.getElementById('screen-text').innerText);

  async function compare(name, where) {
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
        if (rgba[p * 4 + c] !== expected.rgb[p * 3 + c])
          fail(`${where}: the canvas differs from ${name}.png first at x ${p % expected.width}, ` +
               `y ${Math.floor(p / expected.width)}`);
      }
    }
    console.log(`browser_test: ${name} equals the headless screen (${expected.width}x${expected.height})`);
  }

  let titleTonesFrom = null, titleTonesTo = null;
  const compared = [];
  for (const c of commandsOf(scriptPath)) {
    const where = `${scriptPath} line ${c.line}`;
    if (c.word === 'clock') continue;  // the page has it in its address
    else if (c.word === 'idle') await settle(where);
    else if (c.word === 'wait') await page.waitForTimeout(Number(c.rest) * 1000);
    else if (c.word === 'key') {
      const key = pageKeys[c.rest] ?? (c.rest.length === 1 ? c.rest : null);
      if (!key) fail(`${where}: no page key for ${c.rest}`);
      await press(key);
    } else if (c.word === 'type') {
      for (const ch of c.rest) await press(ch);
    } else if (c.word === 'shot') {
      await compare(c.rest, where);
      compared.push(c.rest);
      if (c.rest === 'story-question') titleTonesFrom = (await state()).tones;
      if (c.rest === 'sound-question') {
        const text = await screenText();
        if (!text.includes('Sound? <y/n>'))
          fail(`${where}: the screen reader region does not hold the sound question: "${text}"`);
      }
      if (c.rest === 'menu') {
        titleTonesTo = (await state()).tones;
        const text = await screenText();
        if (!text.includes('Vardenquest--Menu') || !text.includes('☻ Play the game'))
          fail(`${where}: the screen reader region does not hold the menu: "${text}"`);
        // Waiting at the menu the game sleeps until a key: no wake-ups at all.
        const before = await state();
        const cpuBefore = await client.send('Performance.getMetrics');
        await page.waitForTimeout(2000);
        const after = await state();
        const cpuAfter = await client.send('Performance.getMetrics');
        const metric = (m, name) => m.metrics.find((x) => x.name === name).value;
        const busy = metric(cpuAfter, 'TaskDuration') - metric(cpuBefore, 'TaskDuration');
        const span = metric(cpuAfter, 'Timestamp') - metric(cpuBefore, 'Timestamp');
        console.log(`browser_test: at the menu the page's main thread was busy ` +
                    `${(100 * busy / span).toFixed(2)} % of ${span.toFixed(1)} s; the game ` +
                    `looked at the keyboard ${after.keyWaits - before.keyWaits} times`);
        if (after.keyWaits - before.keyWaits > 1)
          fail(`${where}: waiting at the menu the game woke ${after.keyWaits - before.keyWaits} ` +
               'times in 2 s; it should sleep until a key');
      }
    } else {
      fail(`${where}: the browser test cannot play "${c.word}"`);
    }
  }

  // The title tune: every tone on the audio clock, as the tone log has it.
  const logged = toneLog(toneLogPath);
  const audio = await page.evaluate(() => ({
    tones: vardenquest.scheduledTones,
    state: vardenquest.audio.context ? vardenquest.audio.context.state : 'none',
    time: vardenquest.audio.context ? vardenquest.audio.context.currentTime : 0,
  }));
  const title = audio.tones.slice(titleTonesFrom, titleTonesTo);
  if (titleTonesFrom === null || titleTonesTo === null) fail('the script has no title tune');
  if (audio.state !== 'running' || !(audio.time > 0))
    fail(`the audio clock is not running (${audio.state}, ${audio.time} s)`);
  if (title.length !== 32 || logged.length !== audio.tones.length)
    fail(`the page scheduled ${title.length} title tones of ${audio.tones.length}; ` +
         `the tone log has ${logged.length} tones`);
  const first = title[0], firstLogged = logged[titleTonesFrom];
  for (const [i, tone] of title.entries()) {
    const log = logged[titleTonesFrom + i];
    if (tone.hz !== log.hz || tone.ticks !== log.ticks)
      fail(`title tone ${i}: ${tone.hz} Hz for ${tone.ticks} ticks; the log has ${log.hz} Hz ` +
           `for ${log.ticks}`);
    if (tone.at === null || tone.at < tone.scheduledAt)
      fail(`title tone ${i} was not scheduled ahead on the audio clock`);
    const offset = (tone.at - first.at) - (log.startTick - firstLogged.startTick) * kToneTickSeconds;
    const length = (tone.until - tone.at) - log.ticks * kToneTickSeconds;
    if (Math.abs(offset) > 1e-9 || Math.abs(length) > 1e-9)
      fail(`title tone ${i} is ${offset * 1e3} ms off the log's spacing, ${length * 1e3} ms in length`);
  }
  console.log('browser_test: the title tune\'s 32 tones were scheduled on the audio clock ' +
              'with the tone log\'s frequencies, lengths and spacing');

  const stats = await page.evaluate(() => vardenquest.stats);
  const sorted = (a) => [...a].sort((x, y) => x - y);
  const median = (a) => sorted(a)[Math.floor(a.length / 2)];
  console.log(`browser_test: first frame ${stats.firstFrameMs.toFixed(0)} ms after the page ` +
              `was asked for; key to canvas over ${stats.keyToPresentMs.length} keys: median ` +
              `${median(stats.keyToPresentMs).toFixed(1)} ms, longest ` +
              `${Math.max(...stats.keyToPresentMs).toFixed(1)} ms; key to the next paint: median ` +
              `${median(stats.keyToPaintMs).toFixed(1)} ms, longest ` +
              `${Math.max(...stats.keyToPaintMs).toFixed(1)} ms`);
  console.log(`browser_test: key to canvas, each key: ${stats.keyToPresentMs.map((t) => t.toFixed(1)).join(' ')} ms`);
  if (problems.length) fail(problems.join('\n'));
  console.log(`browser_test: ${compared.length} screens equal the headless ones`);
} catch (error) {
  console.error(`browser_test: ${error instanceof Failure ? error.message : error.stack || error}`);
  status = 1;
} finally {
  await browser.close();
}
process.exit(status);
