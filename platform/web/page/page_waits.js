// The game's clock and its waits: each wait gives the browser its turn until
// an event comes or the time passes. Only these suspend the game (page_bridge.cpp's
// one asynchronous call). While the page is hidden the game's clock stands
// still and no wait's timer runs: a page shown again goes on where it was.
(function (page) {
  'use strict';

  // A timer set from a timer callback is held back to at least 4 ms after a few
  // rounds, which would stretch the game's short pauses; a timer set from a
  // message callback is not. A wait of 4 ms or more is one timer, not held
  // back, so the stars' frames wake the page once each, not twice.
  const kHeldBackMs = 4;
  const channel = new MessageChannel();
  let afterMessage = null;
  channel.port1.onmessage = function () {
    const f = afterMessage;
    afterMessage = null;
    if (f) f();
  };

  // The game's clock: the page's, less the time it was hidden.
  let hiddenSince = document.hidden ? performance.now() : null;
  let hiddenFor = 0;
  page.gameNow = function () {
    return (hiddenSince === null ? performance.now() : hiddenSince) - hiddenFor;
  };

  // The wait under way: its deadline on the game's clock (null: until an event).
  let waiting = null;

  function arm(w) {
    if (w.deadline === null || hiddenSince !== null) return;
    const left = w.deadline - page.gameNow();
    if (left >= kHeldBackMs) {
      w.timer = setTimeout(w.finish, left);
      return;
    }
    afterMessage = function () {
      if (w.done || hiddenSince !== null) return;
      const still = w.deadline - page.gameNow();
      if (still <= 0) w.finish();
      else w.timer = setTimeout(w.finish, still);
    };
    channel.port2.postMessage(0);
  }

  function disarm(w) {
    if (w.timer) clearTimeout(w.timer);
    w.timer = 0;
    afterMessage = null;
  }

  page.wait = function (milliseconds) {
    return new Promise(function (resolve) {
      const w = { deadline: milliseconds < 0 ? null : page.gameNow() + milliseconds, timer: 0,
                  done: false, finish: null };
      w.finish = function () {
        if (w.done) return;
        w.done = true;
        page.wake = null;
        if (waiting === w) waiting = null;
        disarm(w);
        resolve();
      };
      if (page.pendingEvents()) {
        w.finish();
        return;
      }
      page.wake = w.finish;
      waiting = w;
      arm(w);
    });
  };

  // The timers the page has running for the game (read by the browser tests).
  page.timersRunning = function () {
    return (waiting && waiting.timer ? 1 : 0) + (afterMessage ? 1 : 0) +
           (page.readerTimerRunning && page.readerTimerRunning() ? 1 : 0);
  };

  document.addEventListener('visibilitychange', function () {
    if (document.hidden) {
      if (hiddenSince !== null) return;
      hiddenSince = performance.now();
      if (waiting) disarm(waiting);
    } else {
      if (hiddenSince === null) return;
      hiddenFor += performance.now() - hiddenSince;
      hiddenSince = null;
      if (waiting) arm(waiting);
    }
  });
})(vqPage);
