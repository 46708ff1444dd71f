// browser_test.mjs URL SCRIPT SHOTS TONE_LOG: plays SCRIPT's keys on the page at
// URL in a headless chromium and compares the canvas, read back at the screen's
// own resolution, with the headless game's shots of the same script (in SHOTS)
// exactly. Checks the screen reader region, that the title tune's tones were
// scheduled on the audio clock as the tone log has them, and that the page
// sleeps while the game waits at the menu. Prints the figures it measured.
import {
  commandsOf, fail, gameOn, kSettleTimeoutMs, median, pageKeys, runPageTest, toneLog,
  watchProblems,
} from './page_kit.mjs';

const [url, scriptPath, shots, toneLogPath, chromiumPath] = process.argv.slice(2);
const kToneTickSeconds = 2048 / 1193182;

// --- The page ------------------------------------------------------------------

await runPageTest('browser_test', chromiumPath, async (browser) => {
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
  const page = await context.newPage();
  const problems = [];
  watchProblems(page, url, problems);

  await page.goto(url);
  const client = await context.newCDPSession(page);
  await client.send('Performance.enable');

  const game = gameOn(page, shots);
  const { state, settle, screenText, compare } = game;
  const press = (key) => game.act(() => page.keyboard.press(key));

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

  // The server's Link header has the game preloaded as the page's head asks for
  // it: each is fetched once, not once for the preload and again for the page.
  const fetched = await page.evaluate(() => performance.getEntriesByType('resource')
    .map((e) => new URL(e.name).pathname.split('/').pop()));
  for (const file of ['vardenquest.js', 'vardenquest.wasm']) {
    const times = fetched.filter((f) => f === file).length;
    if (times !== 1) fail(`${file} was fetched ${times} times on the page's first load`);
  }

  const stats = await page.evaluate(() => vardenquest.stats);
  console.log(`browser_test: first frame ${stats.firstFrameMs.toFixed(0)} ms after the page ` +
              `was asked for; key to canvas over ${stats.keyToPresentMs.length} keys: median ` +
              `${median(stats.keyToPresentMs).toFixed(1)} ms, longest ` +
              `${Math.max(...stats.keyToPresentMs).toFixed(1)} ms; key to the next paint: median ` +
              `${median(stats.keyToPaintMs).toFixed(1)} ms, longest ` +
              `${Math.max(...stats.keyToPaintMs).toFixed(1)} ms`);
  console.log(`browser_test: key to canvas, each key: ${stats.keyToPresentMs.map((t) => t.toFixed(1)).join(' ')} ms`);

  // An address whose settings the game cannot use is refused, naming the fault,
  // and the game does not start.
  const badAddresses = [
    ['clock=10:00:00.00&clock=garbage', 'clock is given more than once'],
    ['pace=4&pace=4', 'pace is given more than once'],
    ['Pace=-5', "'Pace' is not a setting (did you mean pace?)"],
    ['unknown=1', "'unknown' is not a setting (the settings are clock, pace, skip-credits, demo, journal)"],
    ['%1b%5b31m=1', "'\\x1b[31m' is not a setting"],
    ['clock=25:00:00.00', 'clock must be a time of day as HH:MM:SS.cc'],
    ['clock=10%ZZ00', "'%ZZ' is not a well-formed escape"],
    ['skip-credits=no', 'skip-credits takes no value'],
  ];
  await Promise.all(badAddresses.map(async ([settings, named]) => {
    const refused = await context.newPage();
    await refused.goto(`${new URL(url).origin}/?${settings}`);
    const shown = await refused.waitForFunction(() => {
      const box = document.getElementById('message');
      return !box.hidden && box.textContent;
    }, null, { timeout: kSettleTimeoutMs }).then((h) => h.jsonValue()).catch(() => '');
    if (!shown.includes('settings the game cannot use') || !shown.includes(named))
      fail(`?${settings}: the page says "${shown}", not "${named}"`);
    await refused.waitForTimeout(200);
    const ran = await refused.evaluate(() => vardenquest.state.keyWaits + vardenquest.state.settledWaits);
    if (ran !== 0) fail(`?${settings}: the game started`);
    await refused.close();
  }));
  console.log(`browser_test: ${badAddresses.length} addresses with settings the game cannot use ` +
              'were refused, naming the setting');

  if (problems.length) fail(problems.join('\n'));
  console.log(`browser_test: ${compared.length} screens equal the headless ones`);
});
