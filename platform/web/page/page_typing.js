// The system's on-screen keyboard, for the typed answers. It types into a field
// out of sight; what the field comes to hold reaches the game as keys: each
// character once, in order, and each deletion as a Backspace, however the
// keyboard gets there. Keyboards that compose send a word as it grows ("M",
// "Mi", "Mir", "Mirt"), replace it when they correct it, and commit it at the
// end; only what changed since the last look is passed on, so the game's line
// is always the field's text. The keyboard opens by itself where a line is
// typed that the controls cannot type (the password, the difficulty) and
// closes once its Enter has been taken.
(function (page) {
  'use strict';

  const typing = document.getElementById('typing');
  const screenText = document.getElementById('screen-text');
  // The field always holds this before what was typed, the caret after it, so
  // a Backspace always has something to delete and comes as an input event on
  // every phone; in an empty field some send nothing at all.
  const kKept = ' ';
  let given = [];         // the characters of the field the game has, in order
  let composing = false;
  let enterWaits = false;  // an Enter pressed while a word was composed

  // Screens whose answer only the system keyboard can type.
  const kTypedScreens = new Set(['password', 'difficulty']);

  function tap(code, character, timeStamp) {
    if (page.pressKey(code, character, 0, 0, timeStamp)) page.releaseKey(code);
  }

  function empty() {
    typing.value = kKept;
    typing.setSelectionRange(kKept.length, kKept.length);
    given = [];
  }

  // Passes on what the field's text gained or lost since the game last had it.
  function follow(timeStamp) {
    let text = typing.value;
    let pastTheField = 0;
    if (text.startsWith(kKept)) {
      text = text.slice(kKept.length);
    } else {
      pastTheField = 1;  // the kept character went: a Backspace of what came before
    }
    const now = Array.from(text);
    let same = 0;
    while (same < given.length && same < now.length && given[same] === now[same]) ++same;
    for (let i = same; i < given.length + pastTheField; ++i) tap('Backspace', 8, timeStamp);
    if (same < now.length) page.typeText(now.slice(same).join(''), timeStamp);
    given = now;
    if (pastTheField && !composing) {
      typing.value = kKept + text;
      typing.setSelectionRange(typing.value.length, typing.value.length);
    }
  }

  function enter(timeStamp) {
    tap('Enter', 13, timeStamp);
    empty();
  }

  typing.addEventListener('compositionstart', function () { composing = true; });
  typing.addEventListener('compositionend', function (e) {
    composing = false;
    follow(e.timeStamp);
    if (enterWaits) {
      enterWaits = false;
      enter(e.timeStamp);
    }
  });
  typing.addEventListener('input', function (e) {
    if (e.inputType === 'insertLineBreak') {
      if (composing) enterWaits = true;
      else enter(e.timeStamp);
      return;
    }
    follow(e.timeStamp);
  });

  // Keys pressed in the field, before the page's own key handler. A Backspace
  // (keyCode 8, or 229 while a keyboard composes) deletes in the field, and
  // that deletion is what reaches the game. An Enter while a word is composed
  // waits for the word. Any other key with a code of its own (a keyboard that
  // names its keys) goes to the game as a key, and the field stays as it was.
  window.addEventListener('keydown', function (e) {
    if (e.target !== typing) return;
    if (e.keyCode === 8 || e.keyCode === 229 || e.key === 'Backspace') {
      if (typing.selectionStart > 0 || typing.value.length > 0) e.stopImmediatePropagation();
      return;
    }
    if (e.key === 'Enter') {
      if (composing || e.isComposing) {
        enterWaits = true;
        e.stopImmediatePropagation();
      } else {
        // The game takes the Enter as a key; the field starts afresh.
        setTimeout(empty, 0);
      }
    }
  }, true);

  // --- Opened and closed ---------------------------------------------------------

  page.openKeyboard = function () {
    // The difficulty screen wants a number; everything else text.
    typing.inputMode = /DEFAULT =/.test(screenText.textContent) ||
                       page.state.screen === 'difficulty' ? 'decimal' : 'text';
    if (document.activeElement !== typing) empty();
    typing.focus();
  };
  page.closeKeyboard = function () {
    if (document.activeElement === typing) typing.blur();
    composing = false;
    enterWaits = false;
    empty();
  };
  page.keyboardOpen = function () { return document.activeElement === typing; };

  // A new screen: the keyboard comes where only it can type the answer, and
  // goes once the answer was taken. While a demo replays nothing is typed.
  window.addEventListener('vardenquest:screen', function (e) {
    if (!document.body.classList.contains('touch') || page.state.replay) return;
    if (kTypedScreens.has(e.detail.name)) page.openKeyboard();
    else page.closeKeyboard();
  });
  window.addEventListener('vardenquest:run', function () { page.closeKeyboard(); });
  // Keys of the game's own controls that edit the line are the field's too.
  page.keyPressedBeside = function () {
    if (!composing) empty();
  };

  empty();
})(vqPage);
