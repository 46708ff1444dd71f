// continue_test.mjs URL BINARY SHOTS CHROMIUM [TIMES]: the page on a phone (a
// touch screen, chromium's mobile emulation) walked on Fernmoot by taps at a
// player's irregular pauses, its tab then closed, or frozen and dropped as a
// system discards it, at a random moment, TIMES times (default 1),
// and the page opened again: it must go on with the run by itself, New game on
// its bar, its first screen pixel for pixel the screen a headless --continue
// (BINARY) of the journal the browser kept shows first; then play on to Esc.
// The journal it keeps is then one demo of the whole run: verify gives status
// 0, the end "esc" and the steps of both halves. A kill before a key reached the
// journal leaves nothing to continue, is told in the losses and counts for none
// of the TIMES. ?journal=off keeps none. Prints what each kill lost.
import { execFileSync } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fail, gameOn, runPageTest, watchProblems } from './page_kit.mjs';

const [url, binary, shots, chromiumPath, timesText] = process.argv.slice(2);
const times = Number(timesText || 1);
const kLabel = 'continue_test';
const kTimeoutMs = 60000;
const log = (text) => console.log(`${kLabel}: ${text}`);
const pause = (low, high) =>
  new Promise((resolve) => setTimeout(resolve, (low + Math.random() * (high - low)) * 1000));
const arrows = ['Up', 'Down', 'Left', 'Right'];
const controlOf = {
  Up: '[data-code=ArrowUp]', Down: '[data-code=ArrowDown]', Left: '[data-code=ArrowLeft]',
  Right: '[data-code=ArrowRight]', Enter: '[data-code=Enter]', n: '[data-code=KeyN]',
};
const viewport = { width: 390, height: 844 };

async function tap(page, key) {
  const box = await page.locator(controlOf[key]).boundingBox();
  if (!box) fail(`the control for ${key} is not shown`);
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

// The journal the browser keeps, as the page would go on with it.
async function keptJournal(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const opening = indexedDB.open('vardenquest-journal', 1);
    opening.onerror = () => reject(opening.error);
    // None kept yet: the game's page makes the database, not this one.
    opening.onupgradeneeded = () => {
      opening.transaction.abort();
      resolve(null);
    };
    opening.onsuccess = () => {
      const db = opening.result;
      const tx = db.transaction(['chunks', 'kept'], 'readonly');
      const run = tx.objectStore('kept').get('run');
      run.onsuccess = () => {
        if (run.result === undefined) return resolve(null);
        const range = IDBKeyRange.bound([run.result, 0], [run.result, Infinity]);
        const parts = tx.objectStore('chunks').getAll(range);
        parts.onsuccess = () => {
          resolve(parts.result.map((p) => new TextDecoder().decode(p)).join(''));
          db.close();
        };
      };
    };
  }));
}

// A new tab, once the browser has one to give: a crashed renderer takes a
// moment to be gone.
async function newTab(context) {
  for (let tries = 0; ; ++tries) {
    try {
      return await context.newPage();
    } catch (error) {
      if (tries >= 50) throw error;
      await new Promise((resolve) => setTimeout(resolve, 200));
    }
  }
}

// A page of the site that is not the game, to read the browser's storage from.
async function storage(context) {
  const page = await newTab(context);
  await page.goto(new URL('manifest.webmanifest', url).href);
  return page;
}

const steps = (journal) =>
  journal.split('\n').filter((l) => /^key \d+ \S+ (Left|Right|Up|Down)$/.test(l)).length;

async function openGame(context, address, problems) {
  const page = await newTab(context);
  watchProblems(page, url, problems);
  page.on('crash', () => problems.push('the page crashed'));
  await page.goto(address);
  return { page, game: gameOn(page, shots, kLabel) };
}

await runPageTest(kLabel, chromiumPath, async (browser) => {
  let continued = 0, round = 0;
  const losses = [];
  while (continued < times) {
    if (++round > 3 * times) fail(`only ${continued} of ${round - 1} runs kept a key`);
    const context = await browser.newContext({
      viewport, screen: viewport, hasTouch: true, isMobile: true, deviceScaleFactor: 2,
    });
    const problems = [];
    const { page, game } = await openGame(context, url, problems);
    // The credits, then no sound and no story, and a game from the menu.
    await page.waitForFunction(() => vardenquest.state.settledWaits > 0, null,
                               { timeout: kTimeoutMs, polling: 50 });
    for (const key of ['n', 'Enter', 'n', 'Enter']) {
      await game.act(() => tap(page, key));
      await game.settle(`round ${round}, ${key} at the questions`);
    }
    await pause(0.6, 0.8);
    await game.act(() => tap(page, 'Enter'));
    await game.settle(`round ${round}, the field`);
    const sent = [];
    for (let n = 1 + Math.floor(Math.random() * 6); n > 0; --n) {
      await tap(page, arrows[Math.floor(Math.random() * 4)]);
      sent.push(Date.now());
      await pause(0.05, 0.4);
    }
    await pause(0, 1.2);
    const killedAt = Date.now();
    // A system discarding a tab freezes it first, then drops it.
    const discarded = round % 2 === 0;
    if (discarded) {
      const session = await context.newCDPSession(page);
      await session.send('Page.setWebLifecycleState', { state: 'frozen' });
    }
    await page.close({ runBeforeUnload: false });
    const reader = await storage(context);
    const journal = await keptJournal(reader);
    const kept = journal ? steps(journal) : 0;
    const lost = sent.length - kept;
    const span = lost > 0 ? (killedAt - sent[kept]) / 1000 : 0;
    losses.push(`round ${round} (${discarded ? 'discarded' : 'closed'}): ${sent.length} taps sent, ` +
                `${kept} kept, ${lost} lost, the first lost sent ${span.toFixed(3)} s before`);
    if (kept > sent.length) fail(`round ${round}: the journal holds ${kept} steps of ${sent.length}`);
    if (!journal) {
      await context.close();
      continue;
    }

    // The screen the journal's replay reaches, as a script continuing it sees it first.
    const state = join(shots, `continue-${round}`);
    mkdirSync(join(state, 'vardenquest'), { recursive: true });
    writeFileSync(join(state, 'vardenquest', 'journal.vqd'), journal);
    writeFileSync(join(state, 'first.vqs'), 'shot first\n');
    execFileSync(binary, ['--headless', '--continue', '--script', join(state, 'first.vqs'),
                          '--out', shots], { env: { ...process.env, XDG_STATE_HOME: state },
                                             timeout: kTimeoutMs });
    const again = await openGame(context, url, problems);
    await again.page.waitForFunction(() => vardenquest.state.settledWaits > 0, null,
                                     { timeout: kTimeoutMs, polling: 20 });
    await again.game.compare('first', `round ${round}, the page come back`);
    if (!(await again.page.isVisible('#new-game'))) fail(`round ${round}: no New game on the bar`);
    const after = 1 + Math.floor(Math.random() * 3);
    for (let n = 0; n < after; ++n) {
      await again.game.act(() => tap(again.page, arrows[Math.floor(Math.random() * 4)]));
      await again.game.settle(`round ${round}, a step after coming back`);
    }
    // Esc held on its control, as a phone's player ends the game.
    const esc = await again.page.locator('#esc').boundingBox();
    if (!esc) fail(`round ${round}: the Esc control is not shown`);
    const touch = await context.newCDPSession(again.page);
    const escAt = { x: esc.x + esc.width / 2, y: esc.y + esc.height / 2 };
    await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [escAt] });
    await again.page.waitForTimeout(900);
    await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await again.page.waitForFunction(() => vardenquest.state.ended === 0, null,
                                     { timeout: kTimeoutMs, polling: 20 });
    // The page stores its last lines within a second: the journal kept ends
    // with the run's exit once they are in.
    let whole = null;
    for (const until = Date.now() + kTimeoutMs; ; await again.page.waitForTimeout(100)) {
      whole = await keptJournal(reader);
      const lines = (whole || '').trimEnd().split('\n');
      if (lines[lines.length - 1].startsWith('exit ')) break;
      if (Date.now() > until) fail(`round ${round}: the journal kept never had the run's exit line`);
    }
    const wholeFile = join(state, 'whole.vqd');
    writeFileSync(wholeFile, whole || '');
    let summary;
    try {
      summary = JSON.parse(execFileSync(binary, ['verify', '--json', wholeFile],
                                        { timeout: kTimeoutMs }).toString());
    } catch (error) {
      fail(`round ${round}: the page's journal of the whole run does not verify: ${error.stdout}`);
    }
    if (summary.ending !== 'esc') fail(`round ${round}: the run ended ${summary.ending}, not by Esc`);
    if (summary.levels[0].steps !== kept + after)
      fail(`round ${round}: the summary counts ${summary.levels[0].steps} steps, not ${kept} + ${after}`);
    if (problems.length) fail(`round ${round}: ${problems.join('; ')}`);
    await context.close();
    ++continued;
  }
  log(`${continued} runs killed and continued, of ${round} killed`);
  for (const line of losses) log(line);

  // ?journal=off keeps nothing and goes on with nothing.
  const context = await browser.newContext({ viewport });
  const { page } = await openGame(context, url + '&journal=off', []);
  await page.waitForFunction(() => vardenquest.state.settledWaits > 0, null,
                             { timeout: kTimeoutMs, polling: 50 });
  if (await page.evaluate(() => vqJournal.state.kept)) fail('?journal=off kept a journal');
  const reader = await storage(context);
  if ((await keptJournal(reader)) !== null) fail('?journal=off kept a journal');
  await context.close();
});
