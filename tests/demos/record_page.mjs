// record_page.mjs URL OUTDIR CHROMIUM NAME...: plays each named run on the page
// at URL in a headless chromium, keys at a player's irregular pauses, and saves
// it by the bar's Save demo button as OUTDIR/NAME.vqd (the whole run with its
// exit line once the game has ended, else the run so far).
import { join } from 'node:path';
import { Failure, fail, gameOn, launch, watchProblems } from './page_kit.mjs';

const [url, out, chromiumPath, ...names] = process.argv.slice(2);
const kTimeoutMs = 60000;
const pause = (seconds) => new Promise((resolve) => setTimeout(resolve, seconds * 1000));

// Each run: the page's address settings, and how it is played.
const runs = {
  // Shift taps end the credits' timed pauses; the sound on, a new game, a few
  // steps on Fernmoot and Esc: the game ends by itself.
  'page-esc-on-a-field': { search: '?pace=0', async play(p) {
    await p.keys(0.4, ...Array(12).fill('Shift'));
    await p.settle('the sound question');
    await p.keys(0.6, 'y');
    await p.keys(0.4, 'Enter');
    await p.keys(0.9, 'n');
    await p.keys(0.3, 'Enter');
    await p.settle('the menu');
    await p.keys(1.2, 'Enter');
    await p.settle('the field');
    await p.keys(0.5, 'ArrowRight');
    await p.keys(0.27, 'ArrowRight');
    await p.keys(0.33, 'ArrowDown');
    await p.keys(0.8, 'Escape');
    await p.ended();
  } },
  // Type-ahead in the credits, then Ctrl+Break while typing the sound answer.
  'page-break-at-the-sound-question': { search: '?pace=0', async play(p) {
    await p.keys(0.5, 'a');
    await p.keys(0.4, ...Array(12).fill('Shift'));
    await p.settle('the sound question');
    await p.keys(0.4, 'b');
    await p.keys(0.7, 'Control+Pause');
    await p.ended();
  } },
  // The questions, the instructions and back, and Quit from the menu, with Up
  // wrapping to it.
  'page-menu-quit': { search: '?pace=0', async play(p) {
    await p.keys(0.3, ...Array(12).fill('Shift'));
    await p.settle('the sound question');
    await p.keys(0.35, 'n');
    await p.keys(0.2, 'Enter');
    await p.keys(0.5, 'n');
    await p.keys(0.15, 'Enter');
    await p.settle('the menu');
    await p.keys(0.7, 'ArrowDown');
    await p.keys(0.3, 'Enter');
    await p.settle('the instructions');
    await p.keys(1.6, 'Escape');
    await p.settle('the menu again');
    await p.keys(0.45, 'ArrowUp');
    await p.keys(0.5, 'Enter');
    await p.ended();
  } },
};

const browser = await launch(chromiumPath);
let status = 0;
try {
  for (const name of names) {
    const run = runs[name] ?? fail(`no page run named ${name}`);
    const context = await browser.newContext({ viewport: { width: 1024, height: 768 },
                                               acceptDownloads: true });
    const page = await context.newPage();
    const problems = [];
    watchProblems(page, url, problems);
    await page.goto(new URL(run.search, url).href);
    const game = gameOn(page, out, 'record_page');
    const player = {
      async keys(seconds, ...keys) {
        for (const key of keys) {
          await pause(seconds);
          await game.act(() => page.keyboard.press(key));
        }
      },
      settle: (where) => game.settle(`${name}: ${where}`),
      async ended() {
        await page.waitForFunction(() => vardenquest.state.ended !== null, null,
                                   { timeout: kTimeoutMs, polling: 20 })
          .catch(() => fail(`${name}: the game did not end`));
      },
    };
    await run.play(player);
    const download = page.waitForEvent('download', { timeout: kTimeoutMs });
    await page.click('#save-demo');
    await (await download).saveAs(join(out, `${name}.vqd`));
    if (problems.length) fail(`${name}: ${problems.join('\n')}`);
    await context.close();
    console.log(`record_page: ${name}`);
  }
} catch (error) {
  console.error(`record_page: ${error instanceof Failure ? error.message : error.stack || error}`);
  status = 1;
} finally {
  await browser.close();
}
process.exit(status);
