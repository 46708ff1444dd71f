// What the game tells the page of its run (that it waits for a key, which
// screen comes, that it has ended), and what the bar offers for it: a note of
// what happened outside the game's screen, Skip credits while they run, and a
// new game once a run is over.
(function (page) {
  'use strict';

  const note = document.getElementById('game-note');
  const skipButton = document.getElementById('skip-credits');
  const newGameButton = document.getElementById('new-game');
  page.EVENT_NEW_RUN = 10;
  const kSkipCredits = 1;

  // --- Notes on the bar ------------------------------------------------------

  // One note at a time; a note said once is not said again on this page.
  let noteKey = null;
  const noted = new Set();
  page.noteTexts.push('That password was refused', 'The game has ended');
  page.note = function (key, text) {
    noteKey = key;
    note.textContent = text;
    note.hidden = false;
  };
  page.noteOnce = function (key, text) {
    if (noted.has(key)) return;
    noted.add(key);
    page.note(key, text);
  };
  page.forgetNote = function (key) {
    if (noteKey !== key) return;
    noteKey = null;
    note.hidden = true;
    note.textContent = '';
  };

  // --- The run -----------------------------------------------------------------

  const state = page.state;
  state.screen = null;    // the screen the player's run is on, by its page name
  state.screens = [];     // every screen of the run, in order (for the tests)
  state.replay = false;
  state.runs = 0;

  page.runStarts = function (replay) {
    page.stopTones();
    ++state.runs;
    state.ended = null;
    state.replay = replay;
    state.screen = null;
    state.screens = [];
    newGameButton.hidden = true;
    skipButton.hidden = true;
    document.body.classList.toggle('replaying', replay);
    page.forgetNote('password');
    page.forgetNote('over');
    page.layoutSoon();
    window.dispatchEvent(new CustomEvent('vardenquest:run', { detail: { replay } }));
  };

  page.screenStarts = function (name) {
    const previous = state.screen;
    state.screen = name;
    state.screens.push(name);
    skipButton.hidden = name !== 'opening-credits';
    // The game itself says nothing of a wrong password: it draws the menu again.
    if (previous === 'password' && name === 'menu')
      page.note('password', 'That password was refused');
    else if (noteKey === 'password')
      page.forgetNote('password');
    window.dispatchEvent(new CustomEvent('vardenquest:screen', { detail: { name, previous } }));
  };

  page.waitingForKey = function (settled) {
    ++state.keyWaits;
    if (settled) {
      page.mirrorText();
      ++state.settledWaits;
      state.settledSinceEvent = true;
    }
  };

  // Over: the last screen stays, and the bar offers a new game.
  page.runOver = function () {
    skipButton.hidden = true;
    newGameButton.hidden = false;
    window.dispatchEvent(new CustomEvent('vardenquest:over'));
  };

  page.gameEnded = function (status) {
    state.ended = status;
    if (status !== 0) page.say('The game ended with an error.');
    else page.note('over', 'The game has ended');
    page.runOver();
  };

  // Why a replay cannot go on (a demo that does not fit its run, say).
  page.showProblem = function (text) {
    page.say(text);
    page.runOver();
  };

  // A new game, without reloading the page: the run in progress (or over)
  // ends, and the next starts from the opening credits, or past them.
  page.newGame = function (skipCredits) {
    page.queue([page.EVENT_NEW_RUN, 0, 0, 0, 0, 0, skipCredits ? kSkipCredits : 0]);
  };
  newGameButton.addEventListener('click', function () {
    page.unlockAudio();
    document.getElementById('message').hidden = true;
    page.newGame(page.settings.skipCredits || page.addressSkipsCredits);
    page.canvas.focus();
  });
  skipButton.addEventListener('click', function () {
    page.unlockAudio();
    page.setSkipCredits(true);
    page.newGame(true);
    page.canvas.focus();
  });
})(vqPage);
