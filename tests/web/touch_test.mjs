// touch_test.mjs URL SCRIPT SHOTS OUT CHROMIUM: plays SCRIPT on a phone that has
// only a touch screen (chromium's mobile emulation, standing and lying), every
// key a tap on the page's controls and every typed word through the system
// keyboard's path (its Backspaces as phones send them), no other keyboard
// event sent, and wants each canvas to equal the headless game's shot. Checks
// that the controls keep off the screen, have names and room for a finger,
// that a swipe neither scrolls nor leaves the page, that the page installs
// (manifest, icons, service worker) and starts again with the network off,
// back at the run it was playing. Prints the figures it measured; the layouts go
// to OUT as PNG files.
import { join } from 'node:path';
import {
  commandsOf, fail, gameOn, median, readPngSize, runPageTest, watchProblems,
} from './page_kit.mjs';

const [url, scriptPath, shots, out, chromiumPath] = process.argv.slice(2);
const kLabel = 'touch_test';
const log = (text) => console.log(`${kLabel}: ${text}`);

// The control for each key of the script.
const controlOf = {
  Up: '[data-code=ArrowUp]', Down: '[data-code=ArrowDown]', Left: '[data-code=ArrowLeft]',
  Right: '[data-code=ArrowRight]', Enter: '[data-code=Enter]', Backspace: '[data-code=Backspace]',
  y: '[data-code=KeyY]', n: '[data-code=KeyN]', 1: '[data-code=Digit1]',
};

const overlaps = (a, b) =>
  a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;

async function tapOn(page, selector, where) {
  const box = await page.locator(selector).boundingBox();
  if (!box) fail(`${where}: the control ${selector} is not shown`);
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

// The controls' boxes against the canvas's and the window's.
async function checkLayout(page, name, viewport) {
  const boxes = await page.evaluate(() => {
    const box = (e) => { const r = e.getBoundingClientRect(); return { x: r.x, y: r.y, width: r.width, height: r.height }; };
    return {
      canvas: box(document.getElementById('screen')),
      controls: Array.from(document.querySelectorAll('.controls button, #bar button'))
        .filter((e) => e.getClientRects().length > 0)  // the ones shown
        .map((e) => ({ name: e.getAttribute('aria-label') || e.textContent, ...box(e) })),
    };
  });
  const { canvas } = boxes;
  const inside = (b) => b.x >= 0 && b.y >= 0 && b.x + b.width <= viewport.width + 0.5 &&
                        b.y + b.height <= viewport.height + 0.5;
  if (!inside(canvas)) fail(`${name}: the canvas ${JSON.stringify(canvas)} leaves the window`);
  if (Math.abs(canvas.width * 3 - canvas.height * 4) > 4)
    fail(`${name}: the canvas ${canvas.width}x${canvas.height} is not 4:3`);
  for (const c of boxes.controls) {
    if (overlaps(c, canvas)) fail(`${name}: the control "${c.name}" covers the canvas`);
    if (!inside(c)) fail(`${name}: the control "${c.name}" ${JSON.stringify(c)} leaves the window`);
    if (c.width < 44 || c.height < 44)
      fail(`${name}: the control "${c.name}" is ${c.width}x${c.height}, under 44 x 44`);
  }
  for (const [i, a] of boxes.controls.entries())
    for (const b of boxes.controls.slice(i + 1))
      if (overlaps(a, b)) fail(`${name}: the controls "${a.name}" and "${b.name}" overlap`);
  log(`${name}: canvas ${canvas.width.toFixed(0)}x${canvas.height.toFixed(0)} at ` +
      `(${canvas.x.toFixed(0)}, ${canvas.y.toFixed(0)}); ${boxes.controls.length} controls ` +
      'of at least 44 x 44 beside it, none over it');
}

// Every control a screen reader meets has a name.
async function checkNames(page, client, name) {
  const { nodes } = await client.send('Accessibility.getFullAXTree');
  const roles = new Set(['button', 'textbox', 'group']);
  const unnamed = nodes.filter((n) => !n.ignored && roles.has(n.role?.value) && !n.name?.value);
  if (unnamed.length) fail(`${name}: ${unnamed.length} controls have no accessible name`);
  const buttons = nodes.filter((n) => !n.ignored && n.role?.value === 'button');
  if (buttons.length < 13) fail(`${name}: a screen reader finds only ${buttons.length} buttons`);
  log(`${name}: all ${buttons.length} buttons and the typing field have accessible names`);
}

// A finger drawn across the canvas and back from the left edge, as to go back.
async function swipe(page, client, name) {
  const before = await page.evaluate(() => ({ href: location.href, history: history.length }));
  const canvas = await page.locator('#screen').boundingBox();
  const y = canvas.y + canvas.height / 2;
  for (const [from, to] of [[canvas.x + 5, canvas.x + canvas.width - 5], [canvas.x + canvas.width - 5, 2]]) {
    await client.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: from, y }] });
    for (let i = 1; i <= 10; ++i)
      await client.send('Input.dispatchTouchEvent',
        { type: 'touchMove', touchPoints: [{ x: from + (to - from) * i / 10, y: y + i * 8 }] });
    await client.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }
  await page.waitForTimeout(300);
  const after = await page.evaluate(() => ({
    href: location.href, history: history.length, x: window.scrollX, y: window.scrollY,
    top: document.scrollingElement.scrollTop, scale: window.visualViewport.scale,
    selected: String(window.getSelection()),
  }));
  if (after.href !== before.href || after.history !== before.history)
    fail(`${name}: a swipe left the page for ${after.href}`);
  if (after.x || after.y || after.top || after.scale !== 1 || after.selected)
    fail(`${name}: a swipe moved the page: ${JSON.stringify(after)}`);
  log(`${name}: two swipes across the canvas neither scrolled, zoomed, selected nor navigated`);
}

// A Backspace of a phone's own keyboard in the typing field, as a key press
// (down and up); with deletes, the keyboard then deletes as it does while it
// composes, the key press itself deleting nothing.
async function systemBackspace(client, page, { keyCode, key, code, deletes = false }) {
  const event = { windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode, key, code };
  await client.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', ...event });
  if (deletes) await page.evaluate(() => document.execCommand('delete'));
  await client.send('Input.dispatchKeyEvent', { type: 'keyUp', ...event });
}

async function checkInstallable(page, name) {
  const found = await page.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    const manifest = await (await fetch(link.href)).json();
    const icons = [];
    for (const icon of manifest.icons) {
      const response = await fetch(new URL(icon.src, link.href));
      const bytes = new Uint8Array(await response.arrayBuffer());
      icons.push({ ...icon, status: response.status, type: response.headers.get('content-type'),
                   head: Array.from(bytes.subarray(0, 24)) });
    }
    const registration = await navigator.serviceWorker.ready;
    return { manifest, icons, worker: registration.active && registration.active.scriptURL };
  });
  const m = found.manifest;
  if (!m.name || !m.short_name || !['standalone', 'fullscreen'].includes(m.display) ||
      !m.theme_color || !m.background_color || m.start_url !== './')
    fail(`${name}: the manifest lacks a name, display, colours or a relative start: ${JSON.stringify(m)}`);
  for (const size of ['192x192', '512x512']) {
    if (!found.icons.some((i) => i.sizes === size && (i.purpose ?? 'any').includes('any')))
      fail(`${name}: the manifest has no ${size} icon`);
  }
  if (!found.icons.some((i) => i.purpose === 'maskable')) fail(`${name}: no maskable icon`);
  for (const icon of found.icons) {
    const { width, height } = readPngSize(Buffer.from(icon.head));
    if (icon.status !== 200 || icon.type !== 'image/png' || `${width}x${height}` !== icon.sizes)
      fail(`${name}: the icon ${icon.src} is ${icon.status} ${icon.type} ${width}x${height}`);
  }
  if (!found.worker || !found.worker.endsWith('/sw.js')) fail(`${name}: no service worker runs`);
  log(`${name}: the manifest names ${found.icons.length} icons that exist at their sizes; ` +
      'the service worker is active');
}

async function play(browser, orientation, viewport) {
  const context = await browser.newContext({
    viewport, screen: viewport, hasTouch: true, isMobile: true, deviceScaleFactor: 2,
  });
  const page = await context.newPage();
  const problems = [];
  watchProblems(page, url, problems);
  // Key events in the typing field are the system keyboard's; any other is not
  // a phone's.
  let keyboardEvents = 0, typingFieldEvents = 0, systemKeys = 0;
  await page.exposeFunction('vqKeyboardEventSeen', (inTypingField) => {
    if (inTypingField) ++typingFieldEvents;
    else ++keyboardEvents;
  });
  await page.addInitScript(() => {
    for (const type of ['keydown', 'keyup', 'keypress'])
      window.addEventListener(type, (e) => window.vqKeyboardEventSeen(e.target.id === 'typing'), true);
  });
  const client = await context.newCDPSession(page);
  await page.goto(url);
  const game = gameOn(page, shots, kLabel, out);
  const name = `${orientation} ${viewport.width}x${viewport.height}`;

  for (const c of commandsOf(scriptPath)) {
    const where = `${name}, ${scriptPath} line ${c.line}`;
    if (c.word === 'clock') continue;
    else if (c.word === 'idle') await game.settle(where);
    else if (c.word === 'key') {
      if (!controlOf[c.rest]) fail(`${where}: no control for ${c.rest}`);
      await game.act(() => tapOn(page, controlOf[c.rest], where));
    } else if (c.word === 'type') {
      if ([...c.rest].every((ch) => controlOf[ch])) {
        for (const ch of c.rest) await game.act(() => tapOn(page, controlOf[ch], where));
      } else {
        // Where only the system's keyboard can type the answer it opens by
        // itself (a text field focused); the keyboard key closes it and opens
        // it again. It types the word as a phone's keyboard does: no key
        // events, only input.
        const focused = () => page.evaluate(() => document.activeElement.id);
        if (await focused() !== 'typing') fail(`${where}: the system keyboard did not open by itself`);
        await tapOn(page, '#type-keys', where);
        if (await focused() === 'typing') fail(`${where}: the keyboard key did not close the keyboard`);
        await tapOn(page, '#type-keys', where);
        if (await focused() !== 'typing') fail(`${where}: the keyboard key did not focus the typing field`);
        // Three letters too many, each taken back by the phone's Backspace as
        // phones send it: a key press with no code, one that names its code,
        // and the keyboard's own deletion after a key press of 229.
        let typed = `${c.rest}xyz`;
        await game.act(() => page.keyboard.insertText(typed));
        for (const press of [{ keyCode: 8, key: 'Backspace', code: '' },
                             { keyCode: 8, key: 'Backspace', code: 'Backspace' },
                             { keyCode: 229, key: 'Unidentified', code: '', deletes: true }]) {
          await systemBackspace(client, page, press);
          typed = typed.slice(0, -1);
          const left = await page.evaluate(() => document.getElementById('typing').value);
          if (left !== ` ${typed}`) fail(`${where}: the typing field holds "${left}" after a Backspace`);
          if (!(await page.evaluate(() => document.body.classList.contains('touch'))))
            fail(`${where}: a Backspace of the system keyboard (${press.keyCode}) hid the controls`);
        }
        systemKeys += 6;
        log(`${name}: three Backspaces of the system keyboard, each as a phone sends it, ` +
            'took one character each from the typing field and left the controls shown');
      }
    } else if (c.word === 'shot') {
      await game.compare(c.rest, where);
      if (c.rest === 'sound-question') {
        if (!(await page.evaluate(() => document.body.classList.contains('touch'))))
          fail(`${where}: the controls are not shown on a touch screen`);
        await checkLayout(page, name, viewport);
        await page.screenshot({ path: join(out, `${orientation}.png`) });
        // The controls are shown and the game waits: it sleeps until a tap.
        const wakes = await game.wakeUps(2);
        log(`${name}: waiting at the sound question with the controls shown, the game looked ` +
            `at the keyboard ${wakes} times in 2 s`);
        if (wakes > 1) fail(`${where}: the game woke ${wakes} times in 2 s waiting for a tap`);
      }
      if (c.rest === 'menu') await checkNames(page, client, name);
    } else {
      fail(`${where}: the touch test cannot play "${c.word}"`);
    }
  }
  await page.screenshot({ path: join(out, `${orientation}-field.png`) });
  await swipe(page, client, name);
  const last = commandsOf(scriptPath).filter((c) => c.word === 'shot').pop().rest;
  await game.compare(last, `${name}, after the swipes`);
  if (keyboardEvents) fail(`${name}: the page saw ${keyboardEvents} keyboard events`);
  if (typingFieldEvents !== systemKeys)
    fail(`${name}: the typing field saw ${typingFieldEvents} key events, not the ${systemKeys} sent`);
  const stats = await page.evaluate(() => vardenquest.stats);
  if (problems.length) fail(problems.join('\n'));
  return { context, page, game, stats, name };
}

await runPageTest(kLabel, chromiumPath, async (browser) => {
  const portrait = await play(browser, 'portrait', { width: 390, height: 844 });
  await checkInstallable(portrait.page, portrait.name);

  // The network off, the page loaded again: it starts from what it kept.
  // It comes back to the run where the walk left it: the journal it kept.
  await portrait.context.setOffline(true);
  await portrait.page.reload();
  const again = gameOn(portrait.page, shots, kLabel, out);
  await again.settle('offline');
  const last = commandsOf(scriptPath).filter((c) => c.word === 'shot').pop().rest;
  await again.compare(last, 'offline, after a reload');
  log('with the network off the page loaded again and came back to the run where it was');
  await portrait.context.close();

  const landscape = await play(browser, 'landscape', { width: 844, height: 390 });
  await landscape.context.close();

  for (const run of [portrait, landscape]) {
    const s = run.stats;
    log(`${run.name}: tap to canvas over ${s.keyToPresentMs.length} taps: median ` +
        `${median(s.keyToPresentMs).toFixed(1)} ms, longest ${Math.max(...s.keyToPresentMs).toFixed(1)} ms; ` +
        `tap to the next paint: median ${median(s.keyToPaintMs).toFixed(1)} ms, longest ` +
        `${Math.max(...s.keyToPaintMs).toFixed(1)} ms`);
  }
  console.log(`${kLabel}: played by touch alone standing and lying, offline start included`);
});
