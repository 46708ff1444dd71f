// The page side of the web host: the canvas, the keyboard, the sound, and the
// settings in the page's address. The game calls in through page_bridge.cpp;
// the page never calls the game, it queues what happens until the game looks.
var vqPage = (function () {
  'use strict';

  // --- Settings from the address: ?clock=HH:MM:SS.cc&pace=MICROSECONDS -------

  const query = new URLSearchParams(window.location.search);
  const gameArguments = [];
  const badSettings = [];
  const settings = ['clock', 'pace', 'demo'];  // the demo's own checks are in page_demo.js
  // A name from the address, quoted as the game quotes its input: control
  // characters as \xHH (C1 ones as \u0080 to \u009f), cut after 64 characters.
  function quoted(name) {
    const cut = name.length > 64 ? name.slice(0, 64) : name;
    const shown = cut.replace(/[\u0000-\u001f\u007f-\u009f]/g, (c) => {
      const code = c.charCodeAt(0).toString(16).padStart(2, '0');
      return c < '\u0080' ? '\\x' + code : '\\u00' + code;
    });
    return "'" + shown + (cut !== name ? '...' : '') + "'";
  }
  // Each name once, in the order given: a second copy would be silently
  // dropped, and a misspelt one silently ignored.
  for (const name of new Set(query.keys())) {
    if (!settings.includes(name)) {
      const meant = settings.find((known) => known === name.toLowerCase());
      badSettings.push(quoted(name) + ' is not a setting' +
                       (meant ? ` (did you mean ${meant}?)` : ` (the settings are ${settings.join(', ')})`));
    } else if (name !== 'demo' && query.getAll(name).length > 1) {
      badSettings.push(`${name} is given more than once`);
    }
  }
  if (query.has('clock')) {
    const clock = query.get('clock');
    if (/^([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]\.[0-9][0-9]$/.test(clock))
      gameArguments.push('--clock', clock);
    else
      badSettings.push('clock must be a time of day as HH:MM:SS.cc');
  }
  if (query.has('pace')) {
    const pace = query.get('pace');
    if (/^[0-9]+(\.[0-9]+)?$/.test(pace) && Number(pace) <= 1e6)
      gameArguments.push('--pace', pace);
    else
      badSettings.push('pace must be a number of microseconds from 0 to 1000000');
  }
  Module['arguments'] = gameArguments;

  const canvas = document.getElementById('screen');
  // Desynchronized: where the browser can, a changed canvas goes to the screen
  // without a frame of the whole page (style, layout, paint, commit) each time,
  // which was most of what the victory page's stars cost; elsewhere a hint only.
  const context = canvas.getContext('2d', { alpha: false, desynchronized: true });
  const message = document.getElementById('message');
  const muteButton = document.getElementById('mute');
  const fullscreenButton = document.getElementById('fullscreen');
  const stage = document.getElementById('stage');
  const screenText = document.getElementById('screen-text');

  function say(text) {
    message.textContent = text;
    message.hidden = false;
  }

  if (badSettings.length) {
    say('This address has settings the game cannot use: ' + badSettings.join('; ') + '.');
    Module['noInitialRun'] = true;
  }
  Module['onAbort'] = function () {
    say('The game stopped with an error. Reload the page to start again.');
  };
  Module['print'] = function () {};
  Module['printErr'] = function (text) { console.warn(text); };

  // --- Events, queued for the game ------------------------------------------

  const EVENT_KEY_DOWN = 1, EVENT_KEY_UP = 2, EVENT_BLUR = 3, EVENT_AUDIO = 4, EVENT_REPAINT = 5;
  const EVENT_TYPED = 6, EVENT_GAMEPAD = 7;
  const STICK_UNITS = 1000;
  const SHIFT = 1, CTRL = 2, ALT = 4, NUM_LOCK = 8;
  const MAIN = 0, GREY = 1, PAD = 2;
  const events = [];
  let wake = null;

  function queue(event) {
    events.push(event);
    if (wake) wake();
  }

  // Physical keys (KeyboardEvent.code) as a PC keyboard names them: set 1 scan
  // codes, and which block the key belongs to.
  const keys = {};
  const letters = 'QWERTYUIOP', home = 'ASDFGHJKL', bottom = 'ZXCVBNM';
  for (let i = 0; i < letters.length; ++i) keys['Key' + letters[i]] = [16 + i, MAIN];
  for (let i = 0; i < home.length; ++i) keys['Key' + home[i]] = [30 + i, MAIN];
  for (let i = 0; i < bottom.length; ++i) keys['Key' + bottom[i]] = [44 + i, MAIN];
  for (let i = 1; i <= 9; ++i) keys['Digit' + i] = [1 + i, MAIN];
  keys['Digit0'] = [11, MAIN];
  for (let i = 1; i <= 10; ++i) keys['F' + i] = [58 + i, MAIN];
  Object.assign(keys, {
    Escape: [1, MAIN], Minus: [12, MAIN], Equal: [13, MAIN], Backspace: [14, MAIN],
    Tab: [15, MAIN], BracketLeft: [26, MAIN], BracketRight: [27, MAIN], Enter: [28, MAIN],
    ControlLeft: [29, MAIN], ControlRight: [29, MAIN], Semicolon: [39, MAIN], Quote: [40, MAIN],
    Backquote: [41, MAIN], ShiftLeft: [42, MAIN], Backslash: [43, MAIN], Comma: [51, MAIN],
    Period: [52, MAIN], Slash: [53, MAIN], ShiftRight: [54, MAIN], AltLeft: [56, MAIN],
    AltRight: [56, MAIN], Space: [57, MAIN], CapsLock: [58, MAIN], NumLock: [69, MAIN],
    ScrollLock: [70, MAIN], IntlBackslash: [86, MAIN], F11: [87, MAIN], F12: [88, MAIN],
    Insert: [82, GREY], Home: [71, GREY], PageUp: [73, GREY], Delete: [83, GREY],
    End: [79, GREY], PageDown: [81, GREY], ArrowRight: [77, GREY], ArrowLeft: [75, GREY],
    ArrowDown: [80, GREY], ArrowUp: [72, GREY], NumpadDivide: [53, GREY], NumpadEnter: [28, GREY],
    NumpadMultiply: [55, PAD], NumpadSubtract: [74, PAD], NumpadAdd: [78, PAD],
    Numpad7: [71, PAD], Numpad8: [72, PAD], Numpad9: [73, PAD], Numpad4: [75, PAD],
    Numpad5: [76, PAD], Numpad6: [77, PAD], Numpad1: [79, PAD], Numpad2: [80, PAD],
    Numpad3: [81, PAD], Numpad0: [82, PAD], NumpadDecimal: [83, PAD],
    // Pause is Break with Ctrl, on Scroll Lock's code; Print Screen is grey.
    Pause: [70, GREY], PrintScreen: [55, GREY],
  });

  const held = new Set();

  function modifiersOf(e) {
    // Right Alt is AltGr on most layouts outside the US: it types characters, so
    // only the left Alt key makes the PC's Alt keys, and AltGr is no Ctrl.
    const altGr = e.getModifierState && e.getModifierState('AltGraph');
    let m = 0;
    if (e.shiftKey) m |= SHIFT;
    if (e.ctrlKey && !altGr) m |= CTRL;
    if (held.has('AltLeft') && !altGr) m |= ALT;
    if (e.getModifierState && e.getModifierState('NumLock')) m |= NUM_LOCK;
    return m;
  }

  // The character a key types (event.key, so the player's layout counts).
  function typedOf(e) {
    const chars = Array.from(e.key);
    return chars.length === 1 ? chars[0].codePointAt(0) : 0;
  }

  function letterOf(e) {
    return /^[a-zA-Z]$/.test(e.key) ? e.key.toLowerCase().charCodeAt(0) : 0;
  }

  const stats = { firstFrameMs: null, keyToPresentMs: [], keyToPaintMs: [], frames: 0,
                  gamepadChanges: 0 };
  let keySince = null;

  // A key of the page's own controls or of the keyboard goes down: by its code
  // (KeyboardEvent.code), with the character it types.
  function pressKey(code, typed, letter, modifiers, timeStamp) {
    const key = keys[code];
    if (!key) return false;
    unlockAudio();
    held.add(code);
    if (keySince === null) keySince = timeStamp;
    queue([EVENT_KEY_DOWN, key[0], key[1], modifiers, typed, letter, 0]);
    return true;
  }

  function releaseKey(code) {
    const key = keys[code];
    held.delete(code);
    if (key) queue([EVENT_KEY_UP, key[0], key[1], 0, 0, 0, 0]);
  }

  // Characters from the system's on-screen keyboard, which names no keys.
  function typeText(text, timeStamp) {
    unlockAudio();
    for (const c of text) {
      if (keySince === null) keySince = timeStamp;
      queue([EVENT_TYPED, 0, 0, 0, c.codePointAt(0), 0, 0]);
    }
  }

  // A gamepad's buttons (the game's pad button bits) and its stick, -1 to 1.
  function setGamepad(buttons, x, y, timeStamp) {
    if (keySince === null) keySince = timeStamp;
    ++stats.gamepadChanges;
    queue([EVENT_GAMEPAD, Math.round(x * STICK_UNITS), Math.round(y * STICK_UNITS), 0, 0, 0,
           buttons]);
  }

  // An on-screen keyboard names no key code, but may name Enter and Backspace.
  function codeOf(e) {
    if (keys[e.code]) return e.code;
    return e.code === '' && (e.key === 'Enter' || e.key === 'Backspace') ? e.key : e.code;
  }

  function onKeyDown(e) {
    if (e.metaKey) return;  // the system's own shortcuts
    unlockAudio();
    if (e.code === 'Enter' && e.altKey && !e.ctrlKey) {
      e.preventDefault();
      if (!e.repeat) toggleFullscreen();
      return;
    }
    const code = codeOf(e);
    if (!keys[code]) return;
    // Backspace, Tab, the arrows, the F keys and the rest are the game's, not
    // the browser's: no scrolling, no going back, no searching.
    e.preventDefault();
    if (e.repeat) {  // the game repeats held keys at a PC's rate itself
      held.add(code);
      return;
    }
    pressKey(code, typedOf(e), letterOf(e), modifiersOf(e), e.timeStamp);
  }

  function onKeyUp(e) {
    const code = codeOf(e);
    if (!keys[code]) {
      held.delete(code);
      return;
    }
    e.preventDefault();
    releaseKey(code);
  }

  window.addEventListener('keydown', onKeyDown);
  window.addEventListener('keyup', onKeyUp);
  window.addEventListener('blur', function () {
    held.clear();
    queue([EVENT_BLUR, 0, 0, 0, 0, 0, 0]);
  });
  canvas.addEventListener('pointerdown', function () {
    unlockAudio();
    canvas.focus();
  });

  // --- Waiting --------------------------------------------------------------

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

  function wait(milliseconds) {
    return new Promise(function (resolve) {
      const asked = performance.now();
      let timer = 0;
      let done = false;
      const finish = function () {
        if (done) return;
        done = true;
        wake = null;
        if (timer) clearTimeout(timer);
        resolve();
      };
      if (events.length) {
        finish();
        return;
      }
      wake = finish;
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
  }

  function takeEvent(out) {
    const e = events.shift();
    if (!e) return 0;
    state.settledSinceEvent = false;
    HEAP32.set(e, out);
    return 1;
  }

  // --- The screen -----------------------------------------------------------

  // The game's RGBA copy of the screen, seen where it lies in the WebAssembly
  // memory: the rectangles go from there to the canvas with no copy between.
  let image = null;

  // The canvas takes the largest 4:3 picture the stage has room for; the page's
  // layout (index.html) gives the stage its size on every kind of screen.
  function fit() {
    const roomWidth = stage.clientWidth || window.innerWidth;
    const roomHeight = stage.clientHeight || window.innerHeight;
    // Every mode fills a 4:3 picture, as on the monitor: 320 x 200 gets tall pixels.
    const width = Math.max(1, Math.floor(Math.min(roomWidth, roomHeight * 4 / 3)));
    const height = Math.floor(width * 3 / 4);
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
  }
  window.addEventListener('resize', fit);
  document.addEventListener('fullscreenchange', fit);

  // Only the rectangles that changed are put on the canvas, so the browser
  // redraws only them.
  function present(pointer, width, height, rects, rectCount) {
    const whole = canvas.width !== width || canvas.height !== height || !image;
    if (whole) {
      canvas.width = width;
      canvas.height = height;
      fit();
    }
    // The memory is replaced when it grows, and the copy moves when its size does.
    if (!image || image.data.buffer !== HEAPU8.buffer || image.data.byteOffset !== pointer ||
        image.width !== width || image.height !== height) {
      image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pointer, width * height * 4),
                            width, height);
    }
    if (whole) {
      context.putImageData(image, 0, 0);
    } else {
      for (let r = 0; r < rectCount; ++r) {
        context.putImageData(image, 0, 0, HEAP32[rects + r * 4], HEAP32[rects + r * 4 + 1],
                             HEAP32[rects + r * 4 + 2], HEAP32[rects + r * 4 + 3]);
      }
    }
    ++stats.frames;
    const now = performance.now();
    if (stats.firstFrameMs === null) {
      stats.firstFrameMs = now;
      canvas.hidden = false;
      // Making the sound's context takes a browser tens of milliseconds: done
      // now, while the credits pause, it does not hold up the player's first key.
      setTimeout(prepareAudio, 0);
    }
    if (keySince !== null) {
      const since = keySince;
      keySince = null;
      stats.keyToPresentMs.push(now - since);
      // The frame that shows it is drawn right after its animation callbacks.
      requestAnimationFrame(function () { stats.keyToPaintMs.push(performance.now() - since); });
    }
  }

  // The text grid for screen readers: one element a row, only changed rows
  // rewritten, so a reader announces what changed. A screen that keeps moving
  // (the victory page's circling stars) is mirrored at most once a second, as
  // fast as anyone reads a changed screen, and at once whenever the game waits
  // for a key with it still; each mirror costs the page a layout of its rows.
  const kTextEveryMs = 1000;
  let textShownAt = -Infinity, textPending = null, textTimer = 0;

  function showText(text) {
    textPending = text;
    const now = performance.now();
    if (now - textShownAt >= kTextEveryMs) mirrorText();
    else if (!textTimer) textTimer = setTimeout(mirrorText, kTextEveryMs - (now - textShownAt));
  }

  function mirrorText() {
    if (textTimer) clearTimeout(textTimer);
    textTimer = 0;
    if (textPending === null) return;
    const text = textPending;
    textPending = null;
    textShownAt = performance.now();
    const rows = text.replace(/\n$/, '').split('\n');
    while (screenText.children.length < rows.length)
      screenText.appendChild(document.createElement('div'));
    while (screenText.children.length > rows.length) screenText.lastChild.remove();
    for (let i = 0; i < rows.length; ++i) {
      const row = rows[i].replace(/\s+$/, '');
      if (screenText.children[i].textContent !== row) screenText.children[i].textContent = row;
    }
  }

  // With the keyboard the screen alone goes fullscreen; played by touch the
  // whole page does, controls and all, and asks to stay in landscape where
  // the browser allows it.
  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else {
      const touch = document.body.classList.contains('touch');
      const element = touch ? document.documentElement : stage;
      if (element.requestFullscreen) {
        element.requestFullscreen().then(function () {
          if (touch && screen.orientation && screen.orientation.lock)
            screen.orientation.lock('landscape').catch(function () {});
        }).catch(function () {});
      }
    }
    if (!document.body.classList.contains('touch')) canvas.focus();
  }
  fullscreenButton.addEventListener('click', toggleFullscreen);

  // --- Sound ----------------------------------------------------------------

  // Each tone of the timeline becomes an oscillator started and stopped at its
  // own times on the audio clock, through the same small speaker as the window.
  const audio = { context: null, voice: null, mute: null, offset: 0, anchored: false,
                  soundingUntil: 0, muted: false };
  const scheduledTones = [];
  const kLagSeconds = 0.03;  // as the window: a tone queued now is heard whole
  const kKeptTones = 2000;

  // The context starts suspended until the player's first key or click, as
  // browsers want; tones are only scheduled while its clock runs.
  function prepareAudio() {
    if (audio.context !== null) return;
    const AudioContextClass = window.AudioContext || window.webkitAudioContext;
    if (!AudioContextClass) {
      audio.context = false;
      say('This browser cannot play sound here: the game plays silently.');
      return;
    }
    try {
      audio.context = new AudioContextClass();
    } catch (error) {
      audio.context = false;
      say('Sound could not be started: the game plays silently.');
      return;
    }
    audio.context.onstatechange = function () {
      if (audio.context.state !== 'running') audio.anchored = false;
    };
    queue([EVENT_AUDIO, 0, 0, 0, 0, 0, audio.context.sampleRate]);
  }

  function unlockAudio() {
    prepareAudio();
    if (audio.context && audio.context.state === 'suspended') audio.context.resume();
  }

  function setSpeaker(lowForward, lowBack, highPole, amplitude) {
    const c = audio.context;
    if (!c) return;
    audio.voice = c.createGain();
    audio.voice.gain.value = amplitude;
    const low = c.createIIRFilter(lowForward, lowBack);
    const high = c.createIIRFilter([highPole, -highPole], [1, -highPole]);
    audio.mute = c.createGain();
    audio.mute.gain.value = audio.muted ? 0 : 1;
    audio.voice.connect(low);
    low.connect(high);
    high.connect(audio.mute);
    audio.mute.connect(c.destination);
  }

  function scheduleTone(start, length, hz, startTick, ticks, now, restarted) {
    const record = { startTick: startTick, ticks: ticks, hz: hz, at: null, until: null,
                     scheduledAt: null };
    scheduledTones.push(record);
    if (scheduledTones.length > kKeptTones) scheduledTones.shift();
    const c = audio.context;
    if (!c || !audio.voice || c.state !== 'running') return;
    // The game's clock is laid on the audio clock afresh only when the tone
    // generator was idle and nothing sounds, so a tune's edges keep their spacing.
    if (!audio.anchored || (restarted && c.currentTime >= audio.soundingUntil)) {
      audio.offset = c.currentTime - now + kLagSeconds;
      audio.anchored = true;
    }
    const at = start + audio.offset;
    const oscillator = c.createOscillator();
    oscillator.type = 'square';
    oscillator.frequency.value = hz;
    oscillator.connect(audio.voice);
    oscillator.start(at);
    oscillator.stop(at + length);
    oscillator.onended = function () { oscillator.disconnect(); };
    audio.soundingUntil = Math.max(audio.soundingUntil, at + length);
    record.at = at;
    record.until = at + length;
    record.scheduledAt = c.currentTime;
  }

  function setMuted(muted) {
    audio.muted = muted;
    if (audio.mute) audio.mute.gain.value = muted ? 0 : 1;
    muteButton.setAttribute('aria-pressed', muted ? 'true' : 'false');
    muteButton.textContent = muted ? 'Sound off' : 'Sound on';
  }
  muteButton.addEventListener('click', function () {
    unlockAudio();
    setMuted(!audio.muted);
    canvas.focus();
  });

  // --- The game's state, for the player and for tests ------------------------

  // settledSinceEvent: the game has waited with its screen settled since it
  // last took an event, so it has done all it will with the keys it was given.
  const state = { keyWaits: 0, settledWaits: 0, settledSinceEvent: false, ended: null };

  function waitingForKey(settled) {
    ++state.keyWaits;
    if (settled) {
      mirrorText();
      ++state.settledWaits;
      state.settledSinceEvent = true;
    }
  }

  function gameEnded(status) {
    state.ended = status;
    say(status === 0 ? 'The game has ended. Reload the page to play again.'
                     : 'The game ended with an error. Reload the page to play again.');
  }

  fit();
  canvas.focus();

  const page = {
    takeEvent: takeEvent, wait: wait, present: present, showText: showText,
    scheduleTone: scheduleTone, setSpeaker: setSpeaker, waitingForKey: waitingForKey,
    gameEnded: gameEnded,
    // For the page's touch controls and gamepad.
    pressKey: pressKey, releaseKey: releaseKey, typeText: typeText, setGamepad: setGamepad,
    fit: fit,
    // For the page's other modules.
    queue: queue, say: say,
    // Read by the browser test.
    stats: stats, state: state, scheduledTones: scheduledTones, audio: audio,
    pendingEvents: function () { return events.length; },
  };
  window.vardenquest = page;
  return page;
})();
