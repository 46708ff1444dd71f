// phone_test.mjs URL SCRIPT SHOTS OUT CHROMIUM: a phone player's first minutes
// on the page (chromium's phone emulation, touch only), one page from start to
// end, each screen compared with the headless game's shot of SCRIPT (whose run
// skips the credits, as the page's Skip credits does):
// - a damaged settings entry is named once and the game starts all the same;
//   Skip credits on the bar gives the run from the sound question on; the
//   volume and the sound off are kept; after a reload all three are;
// - a page hidden during the title tune schedules no tone and runs no timer,
//   its sound held, and goes on where it was when shown again;
// - a password refused, said on the bar; the password typed as Android's
//   keyboards send it, by composition updates
//   and a correction, each letter reaching the game once, the keyboard opened
//   by itself and its Enter (named by its code) hiding no control: the
//   password's level;
// - the layout at every screen size of the table, the field kept through them
//   all; the visual viewport shrunk as an opening keyboard shrinks it;
// - the game ended by Esc and a new one started from the bar without a reload;
//   the settings forgotten.
// The layouts go to OUT as PNG files.
import { join } from 'node:path';
import { fail, gameOn, runPageTest, watchProblems } from './page_kit.mjs';

const [url, , shots, out, chromiumPath] = process.argv.slice(2);
const kLabel = 'phone_test';
const log = (text) => console.log(`${kLabel}: ${text}`);
const kSettingsKey = 'vardenquest-page-settings';
const kPhone = { width: 390, height: 844 };
// Phones standing and lying, a folding phone's cover screen, split screens and
// short ones, a tablet both ways.
const kSizes = [[280, 653], [320, 568], [344, 882], [390, 480], [390, 844], [844, 390],
                [568, 320], [820, 1180], [1180, 820]];

const overlaps = (a, b) =>
  a.x < b.x + b.width - 0.5 && b.x < a.x + a.width - 0.5 &&
  a.y < b.y + b.height - 0.5 && b.y < a.y + a.height - 0.5;

async function centre(page, selector, where) {
  const box = await page.locator(selector).boundingBox();
  if (!box) fail(`${where}: ${selector} is not shown`);
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

async function tap(page, selector, where) {
  const p = await centre(page, selector, where);
  await page.touchscreen.tap(p.x, p.y);
}

// The controls, the bar and the canvas as they lie: none over the canvas or
// another, none outside the room (the window, or the part a keyboard leaves),
// no label cut short.
async function checkLayout(page, name, room) {
  const seen = await page.evaluate(() => {
    const box = (e) => { const r = e.getBoundingClientRect(); return { x: r.x, y: r.y, width: r.width, height: r.height }; };
    const shown = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden';
    const cut = (e) => e.scrollWidth > e.clientWidth + 1 || e.scrollHeight > e.clientHeight + 1;
    return {
      canvas: box(document.getElementById('screen')),
      bar: box(document.getElementById('bar')),
      controls: Array.from(document.querySelectorAll('.controls button, #bar button')).filter(shown)
        .map((e) => ({ name: e.getAttribute('aria-label') || e.textContent, cut: cut(e), ...box(e) })),
      labels: Array.from(document.querySelectorAll('#bar > span')).filter(shown)
        .map((e) => ({ name: e.textContent, ...box(e) })),
    };
  });
  const inside = (b) => b.x >= -0.5 && b.y >= -0.5 && b.x + b.width <= room.width + 0.5 &&
                        b.y + b.height <= room.height + 0.5;
  const { canvas, bar } = seen;
  if (!inside(canvas)) fail(`${name}: the canvas ${JSON.stringify(canvas)} leaves the room`);
  if (Math.abs(canvas.width * 3 - canvas.height * 4) > 4)
    fail(`${name}: the canvas ${canvas.width}x${canvas.height} is not 4:3`);
  if (!inside(bar)) fail(`${name}: the bar ${JSON.stringify(bar)} leaves the room`);
  for (const c of seen.controls) {
    if (overlaps(c, canvas)) fail(`${name}: the control "${c.name}" covers the canvas`);
    if (!inside(c)) fail(`${name}: the control "${c.name}" ${JSON.stringify(c)} leaves the room`);
    if (c.cut) fail(`${name}: the label of "${c.name}" is cut short`);
    if (c.width < 44 || c.height < 44) fail(`${name}: "${c.name}" is ${c.width}x${c.height}, under 44 x 44`);
  }
  for (const [i, a] of seen.controls.entries())
    for (const b of seen.controls.slice(i + 1))
      if (overlaps(a, b)) fail(`${name}: the controls "${a.name}" and "${b.name}" overlap`);
  for (const l of seen.labels) {
    if (l.x < bar.x - 0.5 || l.x + l.width > bar.x + bar.width + 0.5 || l.width > room.width)
      fail(`${name}: the bar's words "${l.name}" are cut short`);
  }
  return `${name} ${canvas.width.toFixed(0)}x${canvas.height.toFixed(0)}`;
}

// The page's layout after a resize has settled: two frames.
const frames = (page) => page.evaluate(() => new Promise((resolve) =>
  requestAnimationFrame(() => requestAnimationFrame(resolve))));

async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

await runPageTest(kLabel, chromiumPath, async (browser) => {
  const context = await browser.newContext({
    viewport: kPhone, screen: kPhone, hasTouch: true, isMobile: true, deviceScaleFactor: 2,
  });
  const page = await context.newPage();
  const problems = [];
  watchProblems(page, url, problems);
  const client = await context.newCDPSession(page);
  const game = gameOn(page, shots, kLabel, out);
  const state = () => page.evaluate(() => ({
    screen: vardenquest.state.screen, runs: vardenquest.state.runs, frames: vardenquest.stats.frames,
    note: document.getElementById('game-note').hidden ? '' : document.getElementById('game-note').textContent,
    touch: document.body.classList.contains('touch'), focused: document.activeElement.id,
  }));
  const tapKey = (selector, where) => game.act(() => tap(page, selector, where));

  // --- Settings: a damaged entry, Skip credits, the sound, kept over a reload ---
  await page.goto(url);
  await page.evaluate((key) => localStorage.setItem(key, '{"version": 1, "skipCredits": tru'), kSettingsKey);
  await page.reload();
  await page.waitForFunction(() => vardenquest.state.screen === 'opening-credits', null, { timeout: 30000 });
  const damaged = await state();
  if (!/Kept settings damaged/.test(damaged.note))
    fail(`a damaged settings entry: the bar says "${damaged.note}"`);
  await game.act(() => tap(page, '#skip-credits', 'the credits'));
  await game.settle('the sound question, past the credits');
  await game.compare('sound-question', 'Skip credits');
  const skipped = await state();
  if (skipped.runs !== 2 || !(await page.locator('#skip-credits').isHidden()))
    fail(`Skip credits: ${skipped.runs} runs, the button still shown`);
  await tap(page, '#open-settings', 'the bar');
  await page.locator('#volume').fill('30');
  await tap(page, '#close-settings', 'the settings');
  await tap(page, '#mute', 'the bar');
  const amplitudes = await page.evaluate(() => vardenquest.audio.amplitude);
  await page.reload();
  await game.settle('the sound question after a reload');
  await game.compare('sound-question', 'the reload, its credits skipped by the kept choice');
  const kept = await page.evaluate((key) => ({
    entry: JSON.parse(localStorage.getItem(key)), volume: document.getElementById('volume').value,
    sound: document.getElementById('mute').textContent, frames: vardenquest.stats.frames,
    screens: vardenquest.state.screens, amplitude: vardenquest.audio.amplitude,
  }), kSettingsKey);
  if (!kept.entry.skipCredits || kept.entry.volume !== 30 || !kept.entry.muted || kept.volume !== '30' ||
      kept.sound !== 'Sound off' || kept.frames > 3 || kept.amplitude !== amplitudes)
    fail(`after a reload the settings are ${JSON.stringify(kept)}`);
  log(`a damaged entry named on the bar; Skip credits, the volume and the sound off kept over a ` +
      `reload, which showed ${kept.frames} frames before the sound question`);
  await tap(page, '#mute', 'the bar');  // sound on again, for the tune

  // --- A page hidden during the title tune ---------------------------------------
  await tapKey('[data-code=KeyY]', 'the sound question');
  await tapKey('[data-code=Enter]', 'the sound question');
  await game.settle('the story question');
  await game.compare('story-question', 'the story question');
  await tapKey('[data-code=KeyN]', 'the story question');
  await tapKey('[data-code=Enter]', 'the story question');
  await page.waitForFunction(() => vardenquest.state.screen === 'title' && vardenquest.scheduledTones.length > 0,
                             null, { timeout: 30000, polling: 10 });
  await setHidden(page, true);
  const hiddenAt = await page.evaluate(() => ({
    tones: vardenquest.scheduledTones.length, waits: vardenquest.state.keyWaits,
    audio: vardenquest.audio.context.state, now: vardenquest.gameNow(),
  }));
  await page.waitForTimeout(1200);
  const hidden = await page.evaluate(() => ({
    tones: vardenquest.scheduledTones.length, waits: vardenquest.state.keyWaits,
    timers: vardenquest.timersRunning(), audio: vardenquest.audio.context.state,
    now: vardenquest.gameNow(), screen: vardenquest.state.screen,
  }));
  if (hidden.tones !== hiddenAt.tones || hidden.timers !== 0 || hidden.waits !== hiddenAt.waits ||
      hidden.audio !== 'suspended' || hidden.now !== hiddenAt.now || hidden.screen !== 'title')
    fail(`hidden for 1.2 s during the title tune: ${JSON.stringify(hiddenAt)} then ${JSON.stringify(hidden)}`);
  await setHidden(page, false);
  await game.settle('the menu, the page shown again');
  await game.compare('menu', 'the menu after the page was hidden');
  const shownAgain = await page.evaluate(() => ({ tones: vardenquest.scheduledTones.length,
                                                  audio: vardenquest.audio.context.state }));
  if (shownAgain.audio !== 'running') fail(`shown again, the sound is ${shownAgain.audio}`);
  log(`hidden 1.2 s during the title tune: no tone scheduled (${hidden.tones}), no timer running, the ` +
      'game\'s clock and sound held; shown again it went on to the menu');

  // --- The password, as a phone's keyboard composes it ---------------------------
  // One the game refuses first: the game draws the menu again and says
  // nothing; the bar says so.
  await tapKey('[data-code=ArrowDown]', 'the menu');
  await tapKey('[data-code=ArrowDown]', 'the menu');
  await tapKey('[data-code=Enter]', 'the menu');
  await game.settle('the password');
  await game.act(() => page.keyboard.insertText('Mort'));
  await tapKey('[data-code=Enter]', 'the password');
  await game.settle('the menu after a wrong password');
  await game.compare('menu', 'the menu after a wrong password');
  const refused = await state();
  if (refused.note !== 'That password was refused' || refused.focused === 'typing')
    fail(`a refused password: the bar says "${refused.note}", the keyboard is on ${refused.focused}`);
  await tapKey('[data-code=ArrowDown]', 'the menu');
  await tapKey('[data-code=ArrowDown]', 'the menu');
  await tapKey('[data-code=Enter]', 'the menu');
  await game.settle('the password');
  await game.compare('password', 'the password screen');
  const atPassword = await state();
  if (atPassword.focused !== 'typing') fail('the system keyboard did not open for the password');
  const help = await page.locator('#touch-help').textContent();
  if (!/Type the password, then Enter/.test(help))
    fail(`the bar does not say what the password screen wants: "${help}"`);
  // A word composed as it grows, committed, then corrected by the keyboard.
  await game.act(async () => {
    for (const text of ['M', 'Mo', 'Mor', 'Mort'])
      await client.send('Input.imeSetComposition', { text, selectionStart: text.length, selectionEnd: text.length });
    await client.send('Input.insertText', { text: 'Mort' });
    await page.evaluate(() => document.getElementById('typing').setSelectionRange(1, 5));
    for (const text of ['M', 'Mi', 'Mir', 'Mirt'])
      await client.send('Input.imeSetComposition', { text, selectionStart: text.length, selectionEnd: text.length });
    await client.send('Input.insertText', { text: 'Mirt' });
  });
  await game.settle('the password typed');
  const typed = await game.screenText();
  if (!/^\? Mirt$/m.test(typed)) fail(`the password typed by composition shows as "${typed.split('\n')[5]}"`);
  // The keyboard's Enter, naming its code as some phones' do.
  await game.act(async () => {
    const enter = { key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13, nativeVirtualKeyCode: 13 };
    await client.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', ...enter });
    await client.send('Input.dispatchKeyEvent', { type: 'keyUp', ...enter });
  });
  await game.settle('the field of the password\'s level');
  await game.compare('field', 'the field the password opens');
  const onField = await state();
  if (!onField.touch) fail('the keyboard\'s Enter hid the touch controls');
  if (onField.focused === 'typing') fail('the system keyboard stays open on the field');
  log('a wrong password was said refused on the bar; the password composed, corrected and ' +
      'committed reached the game once a letter; its Enter opened the Old Forest, the keyboard ' +
      'closed and the controls stayed');

  // --- Every screen size, the field kept -------------------------------------------
  const laidOut = [];
  for (const [width, height] of kSizes) {
    await page.setViewportSize({ width, height });
    await frames(page);
    laidOut.push(await checkLayout(page, `${width}x${height}`, { width, height }));
    await page.screenshot({ path: join(out, `layout-${width}x${height}.png`) });
  }
  await page.setViewportSize(kPhone);
  await frames(page);
  // A keyboard opening: the part of the window the player sees shrinks.
  await page.evaluate(() => {
    Object.defineProperty(window.visualViewport, 'height', { configurable: true, get: () => 480 });
    window.visualViewport.dispatchEvent(new Event('resize'));
  });
  await frames(page);
  laidOut.push(await checkLayout(page, 'a keyboard over 390x844', { width: 390, height: 480 }));
  await page.screenshot({ path: join(out, 'layout-keyboard-open.png') });
  await page.evaluate(() => {
    delete window.visualViewport.height;
    window.visualViewport.dispatchEvent(new Event('resize'));
  });
  await frames(page);
  await game.compare('field', 'the field after every size');
  await tapKey('[data-code=ArrowRight]', 'the field');
  await game.settle('a step on the field');
  await game.compare('step-right', 'a step after every size');
  log(`laid out at ${laidOut.join(', ')}: no control over the canvas, outside the room or cut ` +
      'short; the field kept through every size');

  // --- The end, and a new game -------------------------------------------------------
  const esc = await centre(page, '#esc', 'the field');
  await page.evaluate(() => { window.vqSamePage = true; });
  await client.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [esc] });
  await page.waitForTimeout(900);
  await client.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await page.waitForFunction(() => vardenquest.state.ended !== null, null, { timeout: 10000 });
  if (await page.locator('#new-game').isHidden()) fail('the game ended and the bar offers no new game');
  await game.act(() => tap(page, '#new-game', 'the end'));
  await game.settle('the new game\'s sound question');
  await game.compare('sound-question', 'a new game, its credits skipped as chosen');
  const again = await page.evaluate(() => ({ same: window.vqSamePage === true, runs: vardenquest.state.runs,
                                             ended: vardenquest.state.ended }));
  if (!again.same || again.ended !== null || again.runs !== 2)
    fail(`the new game: ${JSON.stringify(again)}`);

  await tap(page, '#open-settings', 'the bar');
  await tap(page, '#forget-settings', 'the settings');
  const forgotten = await page.evaluate((key) => ({ entry: localStorage.getItem(key),
                                                    volume: document.getElementById('volume').value,
                                                    skip: document.getElementById('always-skip').checked }),
                                        kSettingsKey);
  if (forgotten.entry !== null || forgotten.volume !== '60' || forgotten.skip)
    fail(`the settings forgotten: ${JSON.stringify(forgotten)}`);
  log('Esc ended the game, Play again started another without a reload; the settings were forgotten');
  if (problems.length) fail(problems.join('\n'));
});
