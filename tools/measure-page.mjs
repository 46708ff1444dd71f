// measure-page.mjs URL CHROMIUM WALK SECONDS: plays level 1 on the page at URL to
// the Orc's victory page (sound on, no story, Play the game, then WALK's 144
// keys, as the headless tests walk the Orc's field with the clock held at
// 10:00:00.00), and prints how busy the page's main thread is while the stars
// circle, over SECONDS: the CPU time of the renderer's main thread, as the
// kernel counts it, and chromium's own count of its tasks' time (which a busy
// machine stretches, since a task waiting for a core still counts).
import { readFileSync } from 'node:fs';
import { fail, kSettleTimeoutMs, launch } from './page_kit.mjs';

const [url, chromiumPath, walkPath, seconds] = process.argv.slice(2);
const walk = readFileSync(walkPath, 'utf8').split('\n')
  .filter((l) => l.startsWith('key ')).map((l) => l.slice(4)).slice(0, 144);
const names = { Up: 'ArrowUp', Down: 'ArrowDown', Left: 'ArrowLeft', Right: 'ArrowRight' };

// The main threads of the browser's renderers (a renderer's main thread has its
// process's id, which chromium names): user and system time in clock ticks.
async function rendererTimes(session) {
  const { processInfo } = await session.send('SystemInfo.getProcessInfo');
  const times = new Map();
  for (const p of processInfo.filter((x) => x.type === 'renderer')) {
    const fields = readFileSync(`/proc/${p.id}/task/${p.id}/stat`, 'utf8').split(') ')[1].split(' ');
    times.set(p.id, Number(fields[11]) + Number(fields[12]));
  }
  return times;
}
const kTicks = 100;  // USER_HZ

// The game on the page as the browser tests see it, but also on a page from
// before it said whether a settle came after its last event (an older build
// measured beside this one), where a settle with no event pending counts.
function gameOn(page) {
  let settledBefore = 0;
  const game = {
    async act(f) {
      settledBefore = await page.evaluate(() => vardenquest.state.settledWaits);
      await f();
    },
    async settle(where) {
      try {
        await page.waitForFunction(
          (before) => vardenquest.state.settledWaits > before && vardenquest.pendingEvents() === 0 &&
                      vardenquest.state.settledSinceEvent !== false,
          settledBefore, { timeout: kSettleTimeoutMs, polling: 20 });
      } catch {
        fail(`${where}: the game did not settle within ${kSettleTimeoutMs / 1000} s`);
      }
    },
    screenText: () => page.evaluate(() => document.getElementById('screen-text').innerText),
  };
  return game;
}

const browser = await launch(chromiumPath);
try {
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
  const page = await context.newPage();
  await page.goto(url);
  const client = await context.newCDPSession(page);
  await client.send('Performance.enable');
  const game = gameOn(page);
  await game.settle('the sound question');
  for (const keys of [['y', 'Enter'], ['n', 'Enter'], ['Enter']]) {
    await game.act(async () => { for (const k of keys) await page.keyboard.press(k); });
    await game.settle(`after ${keys.join(' ')}`);
  }
  for (const key of walk) {
    await game.act(() => page.keyboard.press(names[key] ?? key));
    await game.settle(`after ${key}`);
  }
  await page.waitForTimeout(1000);
  const text = await game.screenText();
  if (!text.includes('YOU KILLED THE ORC')) fail(`the walk did not reach the Orc: ${text}`);
  await page.keyboard.press('x');  // the picture gives way to the page of stars
  await page.waitForTimeout(1500);
  const metric = (m, name) => m.metrics.find((x) => x.name === name).value;
  const framesBefore = await page.evaluate(() => vardenquest.stats.frames);
  const session = await browser.newBrowserCDPSession();
  const cpuBefore = await rendererTimes(session);
  const before = await client.send('Performance.getMetrics');
  await page.waitForTimeout(Number(seconds) * 1000);
  const after = await client.send('Performance.getMetrics');
  const cpuAfter = await rendererTimes(session);
  let cpu = 0;
  for (const [pid, ticks] of cpuAfter) cpu = Math.max(cpu, ticks - (cpuBefore.get(pid) ?? ticks));
  const frames = (await page.evaluate(() => vardenquest.stats.frames)) - framesBefore;
  const busy = metric(after, 'TaskDuration') - metric(before, 'TaskDuration');
  const span = metric(after, 'Timestamp') - metric(before, 'Timestamp');
  const shown = await game.screenText();
  if (!shown.includes('Password-Mirt')) fail(`the stars' page is not shown: ${shown}`);
  console.log(`the renderer's main thread ${(100 * cpu / kTicks / span).toFixed(2)} % of a core ` +
              `(tasks ${(100 * busy / span).toFixed(2)} % of the time) over ${span.toFixed(1)} s, ` +
              `${(frames / span).toFixed(1)} frames a second`);
} finally {
  await browser.close();
}
