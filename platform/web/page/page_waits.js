// The game's waits: each gives the browser its turn until an event comes or
// the time passes. Only these suspend the game (page_bridge.cpp's one
// asynchronous call).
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

  page.wait = function (milliseconds) {
    return new Promise(function (resolve) {
      const asked = performance.now();
      let timer = 0;
      let done = false;
      const finish = function () {
        if (done) return;
        done = true;
        page.wake = null;
        if (timer) clearTimeout(timer);
        resolve();
      };
      if (page.pendingEvents()) {
        finish();
        return;
      }
      page.wake = finish;
      if (milliseconds < 0) return;  // until an event
      if (milliseconds >= kHeldBackMs) {
        timer = setTimeout(finish, milliseconds);
        return;
      }
      afterMessage = function () {
        if (done) return;
        const left = milliseconds - (performance.now() - asked);
        if (left <= 0) finish();
        else timer = setTimeout(finish, left);
      };
      channel.port2.postMessage(0);
    });
  };
})(vqPage);
