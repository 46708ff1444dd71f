// What the game tells the page of its run: that it waits for a key, and that
// it has ended.
(function (page) {
  'use strict';

  page.waitingForKey = function (settled) {
    const state = page.state;
    ++state.keyWaits;
    if (settled) {
      page.mirrorText();
      ++state.settledWaits;
      state.settledSinceEvent = true;
    }
  };

  page.gameEnded = function (status) {
    page.state.ended = status;
    page.say(status === 0 ? 'The game has ended. Reload the page to play again.'
                          : 'The game ended with an error. Reload the page to play again.');
  };
})(vqPage);
