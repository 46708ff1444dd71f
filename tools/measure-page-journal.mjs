// measure-page-journal.mjs URL CHROMIUM JOURNAL RUNS: how long the page takes
// to come back to a long run: JOURNAL (a demo without its end, as
// measure-journal.sh keeps a 30-minute one) is put in the page's IndexedDB as
// the run it kept, and the page loaded again, RUNS times, on a desktop and on
// a phone profile with the CPU slowed down 4 times; the first frame after the
// start is then the continued run's, beside a plain start's.
import { readFileSync } from 'node:fs';
import { launch } from './page_kit.mjs';

const [url, chromiumPath, journalPath, runsText] = process.argv.slice(2);
const journal = readFileSync(journalPath);
const runs = Number(runsText || 5);
const browser = await launch(chromiumPath);
const summary = (values) => {
  const v = [...values].sort((a, b) => a - b);
  return `${v[0].toFixed(0)} / ${v[Math.floor(v.length / 2)].toFixed(0)} / ${v[v.length - 1].toFixed(0)} ms`;
};

async function firstFrame(page) {
  await page.waitForFunction(() => vardenquest.stats.firstFrameMs !== null, null,
                             { timeout: 120000, polling: 10 });
  return page.evaluate(() => vardenquest.stats.firstFrameMs);
}

for (const [name, slowdown, viewport] of [['desktop', 1, { width: 1024, height: 768 }],
                                          ['phone, CPU 4x slower', 4, { width: 390, height: 844 }]]) {
  const plain = [], continued = [];
  for (let run = 0; run < runs; ++run) {
    const context = await browser.newContext({ viewport, isMobile: slowdown > 1, hasTouch: slowdown > 1 });
    const page = await context.newPage();
    const session = await context.newCDPSession(page);
    await session.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
    await page.goto(url);
    plain.push(await firstFrame(page));
    await page.waitForFunction(() => vqJournal.state.kept, null, { timeout: 60000 });
    await page.evaluate((bytes) => new Promise((resolve, reject) => {
      const opening = indexedDB.open('vardenquest-journal', 1);
      opening.onsuccess = () => {
        const tx = opening.result.transaction(['chunks', 'kept'], 'readwrite');
        tx.objectStore('chunks').put(new Uint8Array(bytes), [1, 0]);
        tx.objectStore('kept').put(1, 'run');
        tx.oncomplete = () => { opening.result.close(); resolve(); };
        tx.onerror = () => reject(tx.error);
      };
    }), Array.from(journal));
    await page.reload();
    continued.push(await firstFrame(page));
    if (!(await page.evaluate(() => vqJournal.state.continued))) throw new Error('not continued');
    await context.close();
  }
  console.log(`${name}: the first frame of a plain start ${summary(plain)}; coming back to the ` +
              `${journal.length}-byte journal ${summary(continued)}`);
}
await browser.close();
