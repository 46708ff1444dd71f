// Keys for the game: the keyboard's (by KeyboardEvent.code, as a PC keyboard
// names them), the page's touch controls, the system's on-screen keyboard and
// the gamepad all reach the game through here.
(function (page) {
  'use strict';

  const STICK_UNITS = 1000;
  const SHIFT = 1, CTRL = 2, ALT = 4, NUM_LOCK = 8;
  const MAIN = 0, GREY = 1, PAD = 2;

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

  // The time the player's last key was given, until a frame shows it.
  page.keySince = null;
  function noteKeyTime(timeStamp) {
    if (page.keySince === null) page.keySince = timeStamp;
  }

  // A key of the page's own controls or of the keyboard goes down: by its code
  // (KeyboardEvent.code), with the character it types.
  page.pressKey = function (code, typed, letter, modifiers, timeStamp) {
    const key = keys[code];
    if (!key) return false;
    page.unlockAudio();
    held.add(code);
    noteKeyTime(timeStamp);
    page.queue([page.EVENT_KEY_DOWN, key[0], key[1], modifiers, typed, letter, 0]);
    return true;
  };

  page.releaseKey = function (code) {
    const key = keys[code];
    held.delete(code);
    if (key) page.queue([page.EVENT_KEY_UP, key[0], key[1], 0, 0, 0, 0]);
  };

  // Characters from the system's on-screen keyboard, which names no keys.
  page.typeText = function (text, timeStamp) {
    page.unlockAudio();
    for (const c of text) {
      noteKeyTime(timeStamp);
      page.queue([page.EVENT_TYPED, 0, 0, 0, c.codePointAt(0), 0, 0]);
    }
  };

  // A gamepad's buttons (the game's pad button bits) and its stick, -1 to 1.
  page.setGamepad = function (buttons, x, y, timeStamp) {
    noteKeyTime(timeStamp);
    ++page.stats.gamepadChanges;
    page.queue([page.EVENT_GAMEPAD, Math.round(x * STICK_UNITS), Math.round(y * STICK_UNITS),
                0, 0, 0, buttons]);
  };

  // An on-screen keyboard names no key code, but may name Enter and Backspace.
  function codeOf(e) {
    if (keys[e.code]) return e.code;
    return e.code === '' && (e.key === 'Enter' || e.key === 'Backspace') ? e.key : e.code;
  }

  function onKeyDown(e) {
    if (e.metaKey) return;  // the system's own shortcuts
    if (e.target.closest && e.target.closest('#settings')) return;  // the page's own settings
    page.unlockAudio();
    if (e.code === 'Enter' && e.altKey && !e.ctrlKey) {
      e.preventDefault();
      if (!e.repeat) page.toggleFullscreen();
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
    page.pressKey(code, typedOf(e), letterOf(e), modifiersOf(e), e.timeStamp);
  }

  function onKeyUp(e) {
    const code = codeOf(e);
    if (!keys[code]) {
      held.delete(code);
      return;
    }
    e.preventDefault();
    page.releaseKey(code);
  }

  window.addEventListener('keydown', onKeyDown);
  window.addEventListener('keyup', onKeyUp);
  window.addEventListener('blur', function () {
    held.clear();
    page.queue([page.EVENT_BLUR, 0, 0, 0, 0, 0, 0]);
  });
})(vqPage);
