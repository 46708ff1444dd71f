// Demos on the page: the run so far saved as a demo file (the bar's button or
// Ctrl+F8, outside the game's keys as Ctrl+F5 is in the window), and a demo
// replayed, named by ?demo=PATH (a path on this site) or dropped on the page.
// The game records and replays; this only carries the files to and from it.
var vqDemo = (function () {
  'use strict';

  const EVENT_SAVE_DEMO = 8, EVENT_DEMO_GIVEN = 9;
  // A demo of a whole game is some hundreds of kilobytes, one left on the stars'
  // page for an hour two megabytes; the page holds the whole file, and takes
  // none past this. The window and a headless replay read any size a line at a time.
  const kLargestDemoBytes = 4 << 20;
  const kLargest = '4 MB';

  const saveButton = document.getElementById('save-demo');
  const status = document.getElementById('demo-status');
  const message = document.getElementById('message');
  const state = { replaying: null, replayEnded: null, offered: 0, bytesRead: 0 };
  let given = null;  // { name, bytes }, until the game takes it

  function nothingEvent(kind) {
    return [kind, 0, 0, 0, 0, 0, 0];
  }

  // --- Saving the run so far --------------------------------------------------

  function askForDemo() {
    if (state.replaying === null) vqPage.queue(nothingEvent(EVENT_SAVE_DEMO));
  }
  saveButton.addEventListener('click', function () {
    askForDemo();
    document.getElementById('screen').focus();
  });
  // Before the page's own key handler, which would give F8 to the game.
  window.addEventListener('keydown', function (e) {
    if (e.code !== 'F8' || !e.ctrlKey || e.altKey || e.metaKey || e.shiftKey) return;
    e.preventDefault();
    e.stopImmediatePropagation();
    if (!e.repeat) askForDemo();
  }, true);

  function twoDigits(n) {
    return String(n).padStart(2, '0');
  }

  function demoFileName() {
    const d = new Date();
    return 'vardenquest-' + d.getFullYear() + twoDigits(d.getMonth() + 1) + twoDigits(d.getDate()) +
           '-' + twoDigits(d.getHours()) + twoDigits(d.getMinutes()) + twoDigits(d.getSeconds()) +
           '.vqd';
  }

  // The game's demo text, still in its memory: copied out into a download.
  function offer(bytes) {
    const blob = new Blob([bytes.slice()], { type: 'text/plain' });
    const url = URL.createObjectURL(blob);
    const link = document.createElement('a');
    link.href = url;
    link.download = demoFileName();
    link.hidden = true;
    document.body.appendChild(link);
    link.click();
    link.remove();
    ++state.offered;
    // The browser has the file's bytes once its download starts.
    setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
  }

  // --- Demos to replay ----------------------------------------------------------

  function give(name, bytes) {
    given = { name: name, bytes: new Uint8Array(bytes) };
  }

  function tooLarge(size) {
    return size > kLargestDemoBytes;
  }

  // ?demo= names a file on this site only: a relative or absolute path, never
  // another site's address, a scheme or a backslash some browsers read as '/'.
  function demoAddress(value) {
    if (!/^[A-Za-z0-9._~%\/-]+$/.test(value) || value.startsWith('//')) return null;
    if (/%(?![0-9A-Fa-f]{2})/.test(value)) return null;
    const url = new URL(value, window.location.href);
    return url.origin === window.location.origin ? url : null;
  }

  // An address setting, kept on one line of a message.
  function setting(name) {
    return '?\u2060' + name + '=';
  }

  const query = new URLSearchParams(window.location.search);
  // An address refused already (page_address.js) has said why.
  if (query.has('demo') && !Module['noInitialRun']) {
    const value = query.get('demo');
    const url = demoAddress(value);
    if (query.getAll('demo').length > 1) {
      vqPage.say('This address names more than one demo: give one ' + setting('demo') + '.');
      Module['noInitialRun'] = true;
    } else if (query.has('clock') || query.has('pace')) {
      vqPage.say('A demo keeps its own clock and pace: give ' + setting('demo') + ' without ' +
                 setting('clock') + ' or ' + setting('pace') + '.');
      Module['noInitialRun'] = true;
    } else if (!url) {
      vqPage.say('The page replays only demos on this site: ' + setting('demo') +
                 ' must be a path here, such as demos/run.vqd.');
      Module['noInitialRun'] = true;
    } else {
      const name = fileNameOf(url);
      const failed = function (why) {
        vqPage.say('The demo ' + value + ' could not be loaded: ' + why + '.');
      };
      // The game starts once the demo is here; a demo that cannot be had keeps it from starting.
      Module['preRun'] = [function () {
        addRunDependency('demo');
        fetch(url.href, { credentials: 'same-origin', cache: 'no-cache' }).then(function (response) {
          if (new URL(response.url).origin !== window.location.origin)
            return failed('it was sent on to another site');
          if (!response.ok) return failed('the site answered ' + response.status);
          return readAtMost(response).then(function (bytes) {
            if (!bytes) return failed('it is larger than the page replays (' + kLargest + ')');
            give(name, bytes);
            removeRunDependency('demo');
          });
        }).catch(function (error) { failed(String(error.message || error)); });
      }];
    }
  }

  // The demo's file name, as the address spells it when that is no escape.
  function fileNameOf(url) {
    const last = url.pathname.split('/').pop();
    try {
      return decodeURIComponent(last) || 'demo';
    } catch (error) {
      return last || 'demo';
    }
  }

  // The body, or null once it is larger than the page takes: refused by the
  // length the site announces, or else when that many bytes have come, never
  // read to its end.
  async function readAtMost(response) {
    const announced = Number(response.headers.get('content-length'));
    const encoded = response.headers.get('content-encoding');
    if (!encoded && announced > kLargestDemoBytes) {
      if (response.body) response.body.cancel();
      return null;
    }
    if (!response.body) {
      const whole = await response.arrayBuffer();
      state.bytesRead = whole.byteLength;
      return tooLarge(whole.byteLength) ? null : whole;
    }
    const reader = response.body.getReader();
    const parts = [];
    let length = 0;
    for (;;) {
      const chunk = await reader.read();
      if (chunk.done) break;
      const value = chunk.value;
      length += value.length;
      state.bytesRead = length;
      if (tooLarge(length)) {
        reader.cancel();
        return null;
      }
      parts.push(value);
    }
    const bytes = new Uint8Array(length);
    let at = 0;
    for (const part of parts) {
      bytes.set(part, at);
      at += part.length;
    }
    return bytes.buffer;
  }

  function dropsFiles(e) {
    return e.dataTransfer && Array.from(e.dataTransfer.types || []).includes('Files');
  }
  window.addEventListener('dragover', function (e) {
    if (!dropsFiles(e)) return;
    e.preventDefault();
    e.dataTransfer.dropEffect = 'copy';
  });
  window.addEventListener('drop', function (e) {
    if (!dropsFiles(e)) return;
    e.preventDefault();
    const file = e.dataTransfer.files[0];
    if (!file) return;
    if (tooLarge(file.size)) {
      vqPage.say(file.name + ' is larger than the page replays (' + kLargest + '): it was not ' +
                 'replayed. The window and a headless replay take it.');
      return;
    }
    file.arrayBuffer().then(function (bytes) {
      give(file.name, bytes);
      vqPage.queue(nothingEvent(EVENT_DEMO_GIVEN));
    }, function () {
      vqPage.say(file.name + ' could not be read.');
    });
  });

  function givenLength() {
    return given ? given.bytes.length : -1;
  }

  function takeGiven(textPointer, namePointer, nameCapacity) {
    HEAPU8.set(given.bytes, textPointer);
    stringToUTF8(given.name, namePointer, nameCapacity);
    given = null;
  }

  // --- What the page shows, outside the game's screen -----------------------------

  function showReplaying(name) {
    state.replaying = name || null;
    state.replayEnded = null;
    status.textContent = name ? 'Replaying ' + name : '';
    status.hidden = !name;
    saveButton.hidden = !!name;
    document.title = name ? 'Vardenquest - replaying ' + name : 'Vardenquest';
    message.hidden = true;
  }

  function replayEnded(endStatus) {
    state.replayEnded = endStatus;
    status.textContent = 'Replayed ' + state.replaying;
    vqPage.say('The replay has ended' +
               (endStatus === 0 ? '' : ', as its run did, with an error') +
               '. Drop a demo on the page to watch another.');
    vqPage.runOver();
  }

  return {
    offer: offer, givenLength: givenLength, takeGiven: takeGiven,
    showReplaying: showReplaying, replayEnded: replayEnded,
    // Read by the browser test.
    state: state,
  };
})();
