// demo_test.mjs URL BINARY SHOTS CHROMIUM [WINDOW_DEMO]: plays the page at URL
// (its own clock and time of day, keys at a player's irregular times) and saves
// the run twice as a demo, by the bar's button at the menu and by Ctrl+F8 on the
// field. Each demo replays headless (BINARY, its shots into SHOTS) to the page's
// canvas of that moment, pixel for pixel, and on the page again, named by
// ?demo= and dropped on it. A demo recorded in the window (WINDOW_DEMO, its last
// screen in SHOTS/window-last.png) replays on the page to that screen.
// Addresses naming another site, and demos that are malformed or part from
// their run, get a message on the page. Every wait is bounded.
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { Failure, fail, gameOn, launch, watchProblems } from './page_kit.mjs';

const [url, binary, shots, chromiumPath, windowDemo] = process.argv.slice(2);
const kTimeoutMs = 60000;
const label = 'demo_test';
const pause = (seconds) => new Promise((resolve) => setTimeout(resolve, seconds * 1000));

const browser = await launch(chromiumPath);
const origin = new URL(url).origin;
const problems = [];

async function openPage(search, demos = {}, seen = problems) {
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 },
                                             acceptDownloads: true });
  const page = await context.newPage();
  watchProblems(page, url, seen);
  // Demos served from the page's own site.
  for (const [path, text] of Object.entries(demos))
    await page.route(`${origin}/${path}`, (route) => route.fulfill({ body: text }));
  await page.goto(origin + '/' + search);
  return page;
}

async function waitFor(page, what, test, argument) {
  try {
    await page.waitForFunction(test, argument, { timeout: kTimeoutMs, polling: 20 });
  } catch {
    fail(`the page never got to ${what} within ${kTimeoutMs / 1000} s`);
  }
}

// Each key after its own pause, as a player's come.
async function press(page, game, seconds, ...keys) {
  for (const key of keys) {
    await pause(seconds);
    await game.act(() => page.keyboard.press(key));
  }
}

async function saveDemo(page, how, name) {
  const download = page.waitForEvent('download', { timeout: kTimeoutMs });
  await how();
  const file = join(shots, name);
  await (await download).saveAs(file);
  return readFileSync(file, 'utf8');
}

// The headless replay's screen where the page's demo stops, as the shot
// NAME-last: a shot line put in just before its stop line, in the same host call.
function replayHeadless(demo, name) {
  const lines = demo.trimEnd().split('\n');
  const stop = lines.pop();
  const fields = stop.split(' ');
  if (fields[0] !== 'stop' || fields.length !== 3) fail(`${name} does not end with a stop line: ${stop}`);
  const file = join(shots, `${name}-shot.vqd`);
  writeFileSync(file, [...lines, `shot ${fields[1]} ${name}-last`, stop, ''].join('\n'));
  try {
    execFileSync(binary, ['--headless', '--replay', file, '--out', shots],
                 { timeout: kTimeoutMs, stdio: ['ignore', 'ignore', 'pipe'] });
  } catch (error) {
    fail(`the headless replay of ${name} failed: ${error.stderr}`);
  }
}

// The page's clock readings during the credits, in a demo of a run that went
// past them, against a headless recording of the same credits at the same pace
// (a virtual clock, so each wait of the credits read as few times as can be):
// at most twice as many, as for a window's demo.
function checkGrowth(demo, pace) {
  const script = join(shots, 'credits.vqs');
  const reference = join(shots, 'credits.vqd');
  writeFileSync(script, 'idle\n');
  execFileSync(binary, ['--headless', '--script', script, '--pace', pace, '--record', reference],
               { timeout: kTimeoutMs, stdio: ['ignore', 'ignore', 'pipe'] });
  const clockLines = (text) => {
    const lines = text.split('\n');
    const firstKey = lines.findIndex((l) => l.startsWith('key ') && !l.endsWith(' none'));
    return lines.slice(0, firstKey < 0 ? lines.length : firstKey)
      .filter((l) => l.startsWith('clock ')).length;
  };
  const page = clockLines(demo), headless = clockLines(readFileSync(reference, 'utf8'));
  if (page > 2 * headless)
    fail(`the page's demo read the clock ${page} times in the credits, a headless run ${headless}`);
  console.log(`demo_test: ${page} clock lines in the page's credits, ${headless} in a headless ` +
              'recording of them');
}

// Replays on the page until the demo's end, checking the page says so, and
// wants the canvas to be the shot NAME.png.
async function replayed(page, demo, shot) {
  await waitFor(page, `replaying ${demo}`, (n) => vqDemo.state.replaying === n, demo);
  const bar = await page.evaluate(() => ({
    status: document.getElementById('demo-status').textContent, title: document.title,
    saveHidden: document.getElementById('save-demo').hidden,
  }));
  if (bar.status !== `Replaying ${demo}` || bar.title !== `Vardenquest - replaying ${demo}` ||
      !bar.saveHidden)
    fail(`replaying ${demo}, the bar says "${bar.status}", the title "${bar.title}"`);
  await waitFor(page, `the end of ${demo}`, () => vqDemo.state.replayEnded !== null);
  await gameOn(page, shots, label).compare(shot, `the replay of ${demo} on the page`);
}

// Drops a demo on the page, its last message put away first.
async function drop(page, name, text) {
  await page.evaluate(([n, t]) => {
    document.getElementById('message').hidden = true;
    const transfer = new DataTransfer();
    transfer.items.add(new File([t], n, { type: 'text/plain' }));
    window.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true,
                                                 cancelable: true }));
  }, [name, text]);
}

async function messageOf(page, what) {
  await waitFor(page, what, () => !document.getElementById('message').hidden);
  return page.evaluate(() => document.getElementById('message').textContent);
}

let status = 0;
try {
  // --- A run on the page, saved twice ----------------------------------------
  const played = await openPage(new URL(url).search);
  const game = gameOn(played, shots, label);
  await waitFor(played, 'its first frame', () => vardenquest.stats.firstFrameMs !== null);
  await press(played, game, 0.31, 'Shift', 'Shift');  // Shift alone ends the credits' timed pauses
  await press(played, game, 0.77, 'Shift');
  await press(played, game, 0.18, 'Shift', 'Shift', 'Shift');
  await game.settle('the sound question');
  await press(played, game, 0.4, 'n');
  await press(played, game, 0.23, 'Enter');
  await game.settle('the story question');
  await press(played, game, 0.61, 'n');
  await press(played, game, 0.09, 'Enter');
  await game.settle('the menu');
  const menuDemo = await saveDemo(played, () => played.click('#save-demo'), 'page-menu.vqd');
  replayHeadless(menuDemo, 'page-menu');
  await game.compare('page-menu-last', 'the menu, saved by the button');
  checkGrowth(menuDemo, new URL(url).searchParams.get('pace'));
  await press(played, game, 0.5, 'Enter');
  await game.settle('the field');
  await press(played, game, 0.44, 'ArrowRight');
  await press(played, game, 0.21, 'ArrowDown');
  await press(played, game, 0.35, 'ArrowRight');
  await game.settle('the steps on the field');
  const fieldDemo = await saveDemo(played, () => played.keyboard.press('Control+F8'),
                                   'page-field.vqd');
  replayHeadless(fieldDemo, 'page-field');
  await game.compare('page-field-last', 'the field, saved by Ctrl+F8');
  const keys = (demo) => demo.split('\n').filter((l) => l.startsWith('key ')).length;
  if (!/^time \d+ \d\d:\d\d:\d\d\.\d\d$/m.test(fieldDemo) || keys(fieldDemo) < 14)
    fail(`the field's demo holds no time of day or too few keys (${keys(fieldDemo)})`);
  if (/ (Ctrl\+F8|F8|0x00\/0x65)$/m.test(fieldDemo)) fail('Ctrl+F8 reached the game');
  await played.close();
  console.log(`demo_test: two demos saved on the page (${keys(fieldDemo)} keys) replay ` +
              'headless to its canvas, pixel for pixel');

  // --- The page's demos replayed on the page ----------------------------------
  const replay = await openPage('?demo=demos/page-field.vqd',
                                { 'demos/page-field.vqd': fieldDemo });
  await replayed(replay, 'page-field.vqd', 'page-field-last');
  await drop(replay, 'page-menu.vqd', menuDemo);
  await replayed(replay, 'page-menu.vqd', 'page-menu-last');
  console.log('demo_test: the demos replay on the page, by ?demo= and dropped, to the same canvas');

  // --- A demo that parts from its run, and one that is no demo -----------------
  const lines = fieldDemo.split('\n');
  const clock = lines.findIndex((l, i) => i > lines.length / 2 && l.startsWith('clock '));
  await drop(replay, 'cut.vqd', [...lines.slice(0, clock), ...lines.slice(clock + 1)].join('\n'));
  const parted = await messageOf(replay, 'the cut demo\'s message');
  if (!/^cut\.vqd: demo line \d+: expected .*, but the run /.test(parted))
    fail(`a demo with a clock reading taken out got "${parted}"`);
  await drop(replay, 'bogus.vqd', 'vardenquest demo 1\nbogus 1\n');
  const bogus = await messageOf(replay, 'the bogus demo\'s message');
  if (bogus !== 'bogus.vqd: demo line 2: unknown line "bogus"')
    fail(`a malformed demo got "${bogus}"`);
  await replay.close();

  // --- Addresses the page refuses ---------------------------------------------
  const refused = [
    ['?demo=https://example.com/run.vqd', 'only demos on this site'],
    ['?demo=//example.com/run.vqd', 'only demos on this site'],
    ['?demo=javascript:alert(1)', 'only demos on this site'],
    ['?demo=%5C%5Cexample.com%5Crun.vqd', 'only demos on this site'],
    ['?demo=demos/run.vqd&pace=4', 'keeps its own clock and pace'],
    ['?demo=a.vqd&demo=b.vqd', 'more than one demo'],
    ['?demo=demos/missing.vqd', 'could not be loaded: the site answered 404'],
    ['?demo=a%ZZ.vqd', "'%ZZ' is not a well-formed escape"],
    // 100 MB, refused by the length announced, and read only until the page's
    // bound when it comes compressed, its length unknown.
    ['?demo=demos/huge.vqd', 'larger than the page replays (4 MB)', 0],
    ['?demo=demos/huge-packed.vqd', 'larger than the page replays (4 MB)', 8 << 20],
  ];
  for (const [search, expected, mostRead] of refused) {
    const seen = [];
    const page = await openPage(search, {}, seen);
    const text = await messageOf(page, `the message for ${search}`);
    if (!text.includes(expected)) fail(`${search}: the page says "${text}"`);
    if (await page.evaluate(() => vardenquest.stats.frames) !== 0)
      fail(`${search}: the game started all the same`);
    const read = await page.evaluate(() => vqDemo.state.bytesRead);
    if (mostRead !== undefined && read > mostRead)
      fail(`${search}: the page read ${read} bytes of a demo of 100 MB`);
    await page.close();
    // The missing demo's answer is logged on the console as it should be.
    problems.push(...seen.filter((p) => !p.includes('status of 404')));
  }
  console.log(`demo_test: ${refused.length} addresses refused with a message on the page, the ` +
              'demos of 100 MB after reading none of one and a few MB of the other');

  // --- A demo recorded in the window --------------------------------------------
  if (windowDemo) {
    const page = await openPage('?demo=demos/window.vqd',
                                { 'demos/window.vqd': readFileSync(windowDemo, 'utf8') });
    await replayed(page, 'window.vqd', 'window-last');
    await page.close();
    console.log('demo_test: the window\'s demo replays on the page to the window\'s last screen');
  }
  if (problems.length) fail(problems.join('\n'));
} catch (error) {
  console.error(`demo_test: ${error instanceof Failure ? error.message : error.stack || error}`);
  status = 1;
} finally {
  await browser.close();
}
process.exit(status);
