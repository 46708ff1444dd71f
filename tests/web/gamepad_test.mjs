// gamepad_test.mjs URL SCRIPT SHOTS OUT CHROMIUM: plays SCRIPT on the page with a
// scripted gamepad (navigator.getGamepads answers what the test holds down),
// its keys pressed by the buttons, the direction pad and the stick, and wants
// each canvas to equal the headless game's shot. Sound waits for a tap, as
// browsers want (a gamepad's buttons are no gesture to them): the bar says so,
// once. Then Start alone and Back alone, which end nothing, and both together,
// which end the game as Esc does.
import {
  commandsOf, fail, gameOn, runPageTest, watchProblems,
} from './page_kit.mjs';

const [url, scriptPath, shots, out, chromiumPath] = process.argv.slice(2);
const kLabel = 'gamepad_test';

// The standard layout's buttons.
const SOUTH = 0, EAST = 1, NORTH = 3, BACK = 8, START = 9;
const UP = 12, DOWN = 13, LEFT = 14, RIGHT = 15;
// Each key of the script, by a button or the stick; the arrows take turns.
const held = {
  y: [{ buttons: [NORTH] }], n: [{ buttons: [EAST] }], Enter: [{ buttons: [SOUTH] }],
  Up: [{ buttons: [UP] }, { axes: [0.1, -0.9] }],
  Down: [{ axes: [-0.2, 0.95] }, { buttons: [DOWN] }],
  Left: [{ buttons: [LEFT] }, { axes: [-0.8, 0] }],
  Right: [{ axes: [0.75, 0.3] }, { buttons: [RIGHT] }],
};

await runPageTest(kLabel, chromiumPath, async (browser) => {
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
  const page = await context.newPage();
  const problems = [];
  watchProblems(page, url, problems);
  await page.addInitScript(() => {
    // Sound as browsers allow it to a page a player has not yet tapped or typed
    // on (a page driven from here counts as touched): suspended, and resumed
    // only by a tap or a key.
    let gestured = false;
    for (const type of ['pointerdown', 'keydown'])
      window.addEventListener(type, (e) => { if (e.isTrusted) gestured = true; }, true);
    const Context = window.AudioContext;
    window.AudioContext = class extends Context {
      constructor(...args) {
        super(...args);
        super.suspend();
      }
      resume() { return gestured ? super.resume() : Promise.resolve(); }
    };
    const pad = { buttons: new Array(17).fill(0), axes: [0, 0, 0, 0] };
    window.vqScriptedPad = pad;
    Object.defineProperty(Navigator.prototype, 'getGamepads', {
      configurable: true,
      value: () => [{
        id: 'A scripted gamepad', index: 0, connected: true, mapping: 'standard',
        timestamp: performance.now(), axes: pad.axes.slice(),
        buttons: pad.buttons.map((v) => ({ pressed: v > 0.5, touched: v > 0, value: v })),
      }],
    });
  });
  await page.goto(url);
  await page.evaluate(() => window.dispatchEvent(new Event('gamepadconnected')));
  const game = gameOn(page, shots, kLabel, out);

  // Holds STATE until the page has handed it to the game, then lets go the same way.
  async function hold(state) {
    for (const next of [state, {}]) {
      const before = await page.evaluate(() => vardenquest.stats.gamepadChanges);
      await page.evaluate((s) => {
        const pad = window.vqScriptedPad;
        pad.buttons.fill(0);
        for (const b of s.buttons ?? []) pad.buttons[b] = 1;
        pad.axes = [...(s.axes ?? [0, 0]), 0, 0];
      }, next);
      await page.waitForFunction((n) => vardenquest.stats.gamepadChanges > n, before,
                                 { timeout: 10000, polling: 10 });
    }
  }

  const turns = {};
  for (const c of commandsOf(scriptPath)) {
    const where = `${scriptPath} line ${c.line}`;
    if (c.word === 'clock') continue;
    else if (c.word === 'idle') await game.settle(where);
    else if (c.word === 'key') {
      const ways = held[c.rest];
      if (!ways) fail(`${where}: no gamepad button for ${c.rest}`);
      const turn = turns[c.rest] = ((turns[c.rest] ?? -1) + 1) % ways.length;
      await game.act(() => hold(ways[turn]));
    } else if (c.word === 'shot') {
      await game.compare(c.rest, where);
      if (c.rest === 'menu') {
        // The title's tune came, and no tap has been.
        const sound = await page.evaluate(() => ({
          state: vardenquest.audio.context.state, tones: vardenquest.scheduledTones.length,
          note: document.getElementById('game-note').hidden ? '' : document.getElementById('game-note').textContent,
        }));
        if (sound.state === 'running' || sound.tones === 0 || sound.note !== 'Tap the screen or press a key for sound')
          fail(`${where}: with a gamepad alone the sound is ${sound.state} after ${sound.tones} tones, ` +
               `and the bar says "${sound.note}"`);
        console.log(`${kLabel}: sound waits for a tap, and the bar says so`);
      }
    } else {
      fail(`${where}: the gamepad test cannot play "${c.word}"`);
    }
  }

  const last = commandsOf(scriptPath).filter((c) => c.word === 'shot').pop().rest;
  for (const lone of [START, BACK]) {
    await hold({ buttons: [lone] });
    await page.waitForTimeout(200);
    if ((await game.state()).ended !== null) fail(`button ${lone} alone ended the game`);
    await game.compare(last, `after button ${lone} alone`);
  }
  await hold({ buttons: [BACK, START] });
  await page.waitForFunction(() => vardenquest.state.ended !== null, null, { timeout: 10000 });
  const ended = (await game.state()).ended;
  if (ended !== 0) fail(`Back and Start together ended the game with status ${ended}`);
  if (problems.length) fail(problems.join('\n'));
  console.log(`${kLabel}: a scripted gamepad walked the menu and the field, every screen equal ` +
              'to the headless one; Start or Back alone ended nothing, both together ended the game');
});
