// The journal of the player's run on the page: the game hands over each line of
// its run as it settles, and the page keeps them in the browser's IndexedDB, in
// one transaction a second at most, the first new line stored at once after a
// quiet second, never while the game only waits. A tab reloaded, closed or
// discarded comes back to the run where it stopped, with New game on the bar
// (the bar's own button, page_run.js, which a run over offers as Play again).
// A new run is kept beside the one kept and takes its place at its first key,
// so a page opened and closed at once loses nothing. ?journal=off keeps none;
// one tab at a time keeps it.
var vqJournal = (function () {
  'use strict';

  const kDatabase = 'vardenquest-journal';
  const kSaveEveryMs = 1000;
  // The bar's new game (page_run.js) is offered while a continued run plays.
  const newGame = document.getElementById('new-game');
  const state = { kept: false, saves: 0, continued: false, setAside: 0, failure: null,
                  elsewhere: false };
  let database = null;
  let keptRun = null;     // the key of the run kept, the one a page coming back goes on with
  let unfinished = null;  // its lines, when it did not end, until the game takes them
  let run = null, chunk = 0, pending = [], placePending = false, timer = null;
  let lastSaveMs = -Infinity;

  const query = new URLSearchParams(window.location.search);
  const wanted = query.get('journal') !== 'off' && !query.has('demo');

  function request(r) {
    return new Promise((resolve, reject) => {
      r.onsuccess = () => resolve(r.result);
      r.onerror = () => reject(r.error);
    });
  }

  function open() {
    const opening = indexedDB.open(kDatabase, 1);
    opening.onupgradeneeded = () => {
      const db = opening.result;
      db.createObjectStore('chunks');  // [run, n] -> the run's lines, a save at a time
      db.createObjectStore('kept');    // 'run' -> the key of the run kept
      db.createObjectStore('aside', { autoIncrement: true });  // journals that did not replay
    };
    return request(opening);
  }

  function linesOf(run) {
    return IDBKeyRange.bound([run, 0], [run, Infinity]);
  }

  function joined(parts) {
    const bytes = new Uint8Array(parts.reduce((n, p) => n + p.length, 0));
    let at = 0;
    for (const p of parts) {
      bytes.set(p, at);
      at += p.length;
    }
    return bytes;
  }

  // A run that ended wrote its exit line last; a line cut off as it was
  // written is none.
  function endsUnfinished(bytes) {
    const text = new TextDecoder().decode(bytes.subarray(Math.max(0, bytes.length - 4096)));
    const whole = text.slice(0, text.lastIndexOf('\n'));
    const last = whole.slice(whole.lastIndexOf('\n') + 1);
    return bytes.length > 0 && !last.startsWith('exit ') && !last.startsWith('stop ');
  }

  // The one lock of the page's journal, held while the tab lives: a second tab
  // plays on without one. A browser without locks keeps it in every tab.
  function takeLock() {
    if (!navigator.locks) return Promise.resolve(true);
    return new Promise((resolve) => {
      navigator.locks.request(kDatabase, { ifAvailable: true }, (lock) => {
        resolve(lock !== null);
        return lock ? new Promise(() => {}) : undefined;
      });
    });
  }

  async function load() {
    if (!(await takeLock())) {
      state.elsewhere = true;
      console.info('vardenquest: another tab keeps the journal: this one keeps none');
      return;
    }
    database = await open();
    const tx = database.transaction(['chunks', 'kept'], 'readwrite');
    const chunks = tx.objectStore('chunks');
    keptRun = (await request(tx.objectStore('kept').get('run'))) ?? null;
    if (keptRun !== null) {
      const bytes = joined(await request(chunks.getAll(linesOf(keptRun))));
      if (endsUnfinished(bytes)) unfinished = bytes;
    }
    // What a run killed before its first key left beside the one kept.
    for (const key of await request(chunks.getAllKeys()))
      if (key[0] !== keptRun) chunks.delete(key);
    state.kept = true;
  }

  function stopKeeping(why) {
    if (!state.kept) return;
    state.kept = false;
    state.failure = String(why);
    clearTimeout(timer);
    timer = null;
    vqPage.say('The page could not keep this run to come back to: ' + state.failure + '.');
  }

  function save() {
    timer = null;
    if (!state.kept || (!pending.length && !placePending)) return;
    const bytes = joined(pending);
    pending = [];
    let tx;
    try {
      tx = database.transaction(['chunks', 'kept'], 'readwrite', { durability: 'strict' });
    } catch (error) {
      return stopKeeping(error.message || error);
    }
    if (bytes.length) tx.objectStore('chunks').put(bytes, [run, chunk++]);
    if (placePending) {
      placePending = false;
      tx.objectStore('kept').put(run, 'run');
      if (keptRun !== null && keptRun !== run) tx.objectStore('chunks').delete(linesOf(keptRun));
      keptRun = run;
    }
    tx.onerror = () => stopKeeping(tx.error ? tx.error.message : 'the browser refused it');
    tx.onabort = tx.onerror;
    lastSaveMs = performance.now();
    ++state.saves;
  }

  function saveSoon() {
    if (!state.kept || timer !== null) return;
    timer = setTimeout(save, Math.max(0, lastSaveMs + kSaveEveryMs - performance.now()));
  }

  // A tab hidden, left or frozen may never run again: what it has goes now.
  function saveNow() {
    if (timer === null) return;
    clearTimeout(timer);
    save();
  }
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') saveNow();
  });
  window.addEventListener('pagehide', saveNow);
  document.addEventListener('freeze', saveNow);

  // A run over offers the bar's button as Play again, which it is then.
  window.addEventListener('vardenquest:over', () => { newGame.textContent = 'Play again'; });

  // A page that will not start its game (a setting it cannot use) keeps nothing.
  // The journal is opened as soon as the script runs, while the WebAssembly is
  // still on its way, so the game's first frame waits for it only if the
  // browser is slower to open it than to bring the game.
  if (wanted && !Module['noInitialRun'] && typeof indexedDB === 'object') {
    const loading = load().catch((error) => {
      database = null;
      state.kept = false;
      console.warn('vardenquest: no journal: ' + (error.message || error));
    });
    Module['preRun'] = (Module['preRun'] || []).concat([function () {
      addRunDependency('journal');
      loading.finally(() => removeRunDependency('journal'));
    }]);
  }

  return {
    kept: () => state.kept,
    unfinishedLength: () => (unfinished ? unfinished.length : -1),
    takeUnfinished(pointer) {
      HEAPU8.set(unfinished, pointer);
      unfinished = null;
    },
    begin(header, continued) {
      run = Date.now() * 1000 + Math.floor(Math.random() * 1000);
      chunk = 0;
      pending = [header.slice()];
      placePending = false;
      state.continued = continued;
      newGame.textContent = continued ? 'New game' : 'Play again';
      newGame.hidden = !continued;
      vqPage.layoutSoon();
      saveSoon();
    },
    // A journal that failed keeps nothing more: the run's lines are let go.
    append(lines) {
      if (!state.kept) return;
      pending.push(lines.slice());
      saveSoon();
    },
    takePlace() {
      if (!state.kept) return;
      placePending = true;
      saveSoon();
    },
    // The run kept is set apart with why, never lost, and the page says so once.
    setAside(why) {
      unfinished = null;
      ++state.setAside;
      vqPage.say('The run this page kept could not be continued (' + why +
                 '): it is kept apart in the browser, and a new game starts.');
      if (!database || keptRun === null) return;
      const aside = keptRun;
      keptRun = null;
      let tx;
      try {
        tx = database.transaction(['chunks', 'kept', 'aside'], 'readwrite');
      } catch (error) {
        return stopKeeping(error.message || error);
      }
      tx.onerror = () => stopKeeping(tx.error ? tx.error.message : 'the browser refused it');
      tx.onabort = tx.onerror;
      const chunks = tx.objectStore('chunks');
      request(chunks.getAll(linesOf(aside))).then((parts) => {
        tx.objectStore('aside').add({ why: why, at: Date.now(), lines: joined(parts) });
        chunks.delete(linesOf(aside));
        tx.objectStore('kept').delete('run');
      });
    },
    // Read by the browser tests.
    state: state,
  };
})();
