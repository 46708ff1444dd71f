// The page's controls for touch: a direction pad and the keys the game reads,
// shown while the page is played by touch and hidden again while a keyboard is
// used. They press keys through the page's own key path (page_keys.js), so the game
// cannot tell them from the keyboard's: a held arrow repeats as a held key does.
// The keys are one fixed set on every screen rather than following the screen's
// text: the game reads only these few keys, they all fit beside the screen, and
// each stays under the same thumb, so a player never hunts for a key that moved.
(function () {
  'use strict';

  const body = document.body;
  const pad = document.getElementById('pad');
  const keysBlock = document.getElementById('keys');
  const typing = document.getElementById('typing');
  const escButton = document.getElementById('esc');
  const help = document.getElementById('touch-help');
  const kHelp = help.textContent;
  let helpNow = kHelp;  // what the screen wants, said again after Esc's own words
  // Esc ends the game at once on the field, so it takes a long press.
  const kEscHoldMs = 700;

  const game = function () { return window.vardenquest; };

  // --- Shown for touch, hidden for a keyboard --------------------------------

  function useTouch(on) {
    if (body.classList.contains('touch') === on) return;
    body.classList.toggle('touch', on);
    if (game()) game().fit();
  }
  // A phone or tablet with no keyboard seen yet starts with the controls.
  if (window.matchMedia && window.matchMedia('(pointer: coarse)').matches) useTouch(true);
  window.addEventListener('pointerdown', function (e) {
    if (e.pointerType === 'touch' || e.pointerType === 'pen') useTouch(true);
  }, true);
  // A key that names its place on a keyboard is a real keyboard's; the system's
  // on-screen keyboard names none, except that some name Enter, and Backspace,
  // by their codes. So a key typed into the typing field, a key of a keyboard
  // that composes (229), and Enter and Backspace anywhere, never take the
  // controls away; any other key with a code is a keyboard's.
  const kPhoneKeyCodes = new Set(['Enter', 'NumpadEnter', 'Backspace']);
  window.addEventListener('keydown', function (e) {
    if (e.target === typing || e.keyCode === 229 || e.isComposing || kPhoneKeyCodes.has(e.code))
      return;
    if (e.code && e.code !== 'Unidentified') useTouch(false);
  }, true);
  // No menu, callout or selection under a long press.
  document.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  document.addEventListener('selectstart', function (e) {
    if (e.target !== typing) e.preventDefault();
  });

  // --- Keys ------------------------------------------------------------------

  function press(button, timeStamp) {
    const code = button.dataset.code;
    const key = button.dataset.key || '';
    const letter = /^[a-z]$/.test(key) ? key.charCodeAt(0) : 0;
    const g = game();
    if (g) {
      g.keyPressedBeside();
      // Walking wants the whole screen: the system keyboard goes.
      if (/^Arrow/.test(code)) g.closeKeyboard();
      g.pressKey(code, key ? key.codePointAt(0) : 0, letter, 0, timeStamp);
    }
    button.classList.add('pressed');
  }

  function release(button) {
    if (!button.classList.contains('pressed')) return;
    button.classList.remove('pressed');
    const g = game();
    if (g) g.releaseKey(button.dataset.code);
  }

  // A click that follows a finger's press was that press; any other (a screen
  // reader's activation, a keyboard's Enter on the button) presses the key.
  function clickedWithoutPointer(button) {
    const pressedByPointer = button.dataset.pointer === 'yes';
    button.dataset.pointer = '';
    return !pressedByPointer;
  }

  for (const button of keysBlock.querySelectorAll('button[data-code]')) {
    button.addEventListener('pointerdown', function (e) {
      e.preventDefault();
      button.dataset.pointer = 'yes';
      button.setPointerCapture(e.pointerId);
      press(button, e.timeStamp);
    });
    for (const type of ['pointerup', 'pointercancel', 'lostpointercapture'])
      button.addEventListener(type, function () { release(button); });
    button.addEventListener('click', function (e) {
      if (!clickedWithoutPointer(button)) return;
      press(button, e.timeStamp);
      release(button);
    });
  }

  // --- The direction pad: the direction under the finger, which may slide ----

  let padPointer = null;
  let padButton = null;

  function padButtonAt(x, y) {
    const box = pad.getBoundingClientRect();
    const dx = x - (box.left + box.width / 2), dy = y - (box.top + box.height / 2);
    if (Math.hypot(dx, dy) < box.width / 10) return padButton;  // the middle keeps it
    const code = Math.abs(dx) > Math.abs(dy) ? (dx < 0 ? 'ArrowLeft' : 'ArrowRight')
                                             : (dy < 0 ? 'ArrowUp' : 'ArrowDown');
    return pad.querySelector('[data-code=' + code + ']');
  }

  function padTo(button, timeStamp) {
    if (button === padButton) return;
    if (padButton) release(padButton);
    padButton = button;
    if (button) press(button, timeStamp);
  }

  pad.addEventListener('pointerdown', function (e) {
    e.preventDefault();
    if (padPointer !== null) return;
    padPointer = e.pointerId;
    pad.setPointerCapture(e.pointerId);
    const touched = e.target.closest('button');
    if (touched) touched.dataset.pointer = 'yes';
    padTo(padButtonAt(e.clientX, e.clientY), e.timeStamp);
  });
  pad.addEventListener('pointermove', function (e) {
    if (e.pointerId === padPointer) padTo(padButtonAt(e.clientX, e.clientY), e.timeStamp);
  });
  function padUp(e) {
    if (e.pointerId !== padPointer) return;
    padPointer = null;
    padTo(null, e.timeStamp);
  }
  for (const type of ['pointerup', 'pointercancel', 'lostpointercapture'])
    pad.addEventListener(type, padUp);
  for (const button of pad.querySelectorAll('button')) {
    button.addEventListener('click', function (e) {
      if (!clickedWithoutPointer(button)) return;
      press(button, e.timeStamp);
      release(button);
    });
  }

  // --- Esc: a long press, or for a screen reader a second activation ---------

  let escTimer = 0;
  let escArmed = false;
  function say(text) {
    helpNow = text;
    help.textContent = text;
  }
  function sayAside(text) { help.textContent = text; }
  function sendEsc(timeStamp) {
    const g = game();
    if (!g) return;
    g.keyPressedBeside();
    if (g.pressKey('Escape', 27, 0, 0, timeStamp)) g.releaseKey('Escape');
  }
  function disarm() {
    clearTimeout(escTimer);
    escTimer = 0;
    escButton.classList.remove('arming');
  }
  escButton.addEventListener('pointerdown', function (e) {
    e.preventDefault();
    escButton.dataset.pointer = 'yes';
    escButton.setPointerCapture(e.pointerId);
    escButton.classList.add('arming');
    escTimer = setTimeout(function () {
      escTimer = 0;
      escButton.classList.remove('arming');
      sayAside(helpNow);
      sendEsc(performance.now());
    }, kEscHoldMs);
  });
  for (const type of ['pointerup', 'pointercancel']) {
    escButton.addEventListener(type, function () {
      if (escTimer) sayAside('Hold Esc to end the game');
      disarm();
    });
  }
  escButton.addEventListener('click', function (e) {
    if (!clickedWithoutPointer(escButton)) return;
    if (escArmed) {
      escArmed = false;
      sayAside(helpNow);
      sendEsc(e.timeStamp);
      return;
    }
    escArmed = true;
    sayAside('Activate Esc again to end the game');
    setTimeout(function () { escArmed = false; }, 4000);
  });

  // --- The system keyboard, for the password and the difficulty ---------------

  // It opens by itself where only it can type (page_typing.js); this key opens
  // it anywhere, and closes it again.
  const typeKeys = document.getElementById('type-keys');
  // Pressed, the key keeps the focus where it is, so it can close what it opened.
  typeKeys.addEventListener('pointerdown', function (e) { e.preventDefault(); });
  typeKeys.addEventListener('click', function () {
    const g = game();
    if (!g) return;
    if (g.keyboardOpen()) g.closeKeyboard();
    else g.openKeyboard();
  });

  // --- What the screen wants, said on the bar ---------------------------------------

  const kScreenHelp = {
    'opening-credits': 'The credits: Skip credits goes past them',
    'sound-question': 'Sound? Tap Y or N, then Enter',
    'story-question': 'Read the story? Tap Y or N, then Enter',
    'story': 'Tap a key, then 1 · double-tap zooms',
    'title': 'Tap a key',
    'menu': '▲ ▼ choose, then Enter',
    'instructions': 'Tap a key for the menu · double-tap zooms',
    'password': 'Type the password, then Enter',
    'difficulty': 'Type the steps, 1 to 255, then Enter',
    'field': 'The pad walks · double-tap zooms the picture',
    'victory': 'Tap a key, then 1 · double-tap zooms',
    'out-of-steps': 'Tap 1 to go on',
    'ending': 'Tap a key',
    'exit': 'The game is over',
  };
  window.addEventListener('vardenquest:screen', function (e) {
    say(kScreenHelp[e.detail.name] || kHelp);
  });
  // The bar keeps room for the longest of them, and of the notes said in their place.
  const kAside = ['Hold Esc to end the game', 'Activate Esc again to end the game',
                  'A demo replays: the keys reach nothing'];
  const said = [kHelp, ...Object.values(kScreenHelp), ...kAside];
  help.dataset.longest = said.reduce((a, b) => (b.length > a.length ? b : a), '');
  if (game()) game().layout();
  window.addEventListener('vardenquest:run', function (e) {
    say(e.detail.replay ? 'A demo replays: the keys reach nothing' : kHelp);
  });
})();
