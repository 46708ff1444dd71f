// The screen's text for screen readers: one element a row, only changed rows
// rewritten, so a reader announces what changed. A screen that keeps moving
// (the victory page's circling stars) is mirrored at most once a second, as
// fast as anyone reads a changed screen, and at once whenever the game waits
// for a key with it still; each mirror costs the page a layout of its rows.
(function (page) {
  'use strict';

  const screenText = document.getElementById('screen-text');
  const kTextEveryMs = 1000;
  let textShownAt = -Infinity, textPending = null, textTimer = 0;

  page.showText = function (text) {
    textPending = text;
    const now = performance.now();
    if (now - textShownAt >= kTextEveryMs) page.mirrorText();
    else if (!textTimer && !document.hidden)
      textTimer = setTimeout(page.mirrorText, kTextEveryMs - (now - textShownAt));
  };
  page.readerTimerRunning = function () { return textTimer !== 0; };

  // Hidden, the page mirrors nothing until it is seen again.
  document.addEventListener('visibilitychange', function () {
    if (document.hidden) {
      clearTimeout(textTimer);
      textTimer = 0;
    } else {
      page.mirrorText();
    }
  });

  page.mirrorText = function () {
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
  };
})(vqPage);
