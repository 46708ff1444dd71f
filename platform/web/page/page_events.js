// The page side of the web host, in small modules that each add their part to
// vqPage (this file first): the game calls in through page_bridge.cpp, and the
// page never calls the game; it queues what happens until the game looks.
// This module holds that queue, and the message box the page speaks in.
var vqPage = (function () {
  'use strict';

  const page = {};
  window.vardenquest = page;  // read by the browser tests, and by touch.js and gamepad.js

  // The kinds of event, as page_bridge.hpp numbers them; each event is seven
  // numbers: kind, scan code, place, modifiers, typed, letter, value.
  page.EVENT_KEY_DOWN = 1;
  page.EVENT_KEY_UP = 2;
  page.EVENT_BLUR = 3;
  page.EVENT_AUDIO = 4;
  page.EVENT_REPAINT = 5;
  page.EVENT_TYPED = 6;
  page.EVENT_GAMEPAD = 7;
  // 8 and 9 are the demos' (page_demo.js), 10 a new run's (page_run.js), 11
  // the volume's (page_settings.js).

  const events = [];
  page.wake = null;  // set by a wait (page_waits.js) while the game sleeps

  page.queue = function (event) {
    events.push(event);
    if (page.wake) page.wake();
  };
  page.pendingEvents = function () { return events.length; };

  page.takeEvent = function (out) {
    const e = events.shift();
    if (!e) return 0;
    page.state.settledSinceEvent = false;
    HEAP32.set(e, out);
    return 1;
  };

  // settledSinceEvent: the game has waited with its screen settled since it
  // last took an event, so it has done all it will with the keys it was given.
  page.state = { keyWaits: 0, settledWaits: 0, settledSinceEvent: false, ended: null };
  page.stats = { firstFrameMs: null, keyToPresentMs: [], keyToPaintMs: [], frames: 0,
                 gamepadChanges: 0 };

  // Every note the bar can say (page_run.js), so it keeps room for the longest.
  page.noteTexts = [];

  const message = document.getElementById('message');
  page.say = function (text) {
    message.textContent = text;
    message.hidden = false;
  };

  return page;
})();
