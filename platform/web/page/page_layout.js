// Where the picture, the controls and the bar go on a screen of any size, from
// a 280 px phone standing to a desktop window, and fullscreen. The room is the
// part of the window the player sees (the visual viewport, which a phone's
// keyboard shrinks as it opens), less the screen's rounded corners and notch.
// The bar takes the bottom, as many lines as its labels need; played with the
// keyboard the picture takes the rest; played by touch the controls go below
// the picture or beside it, whichever leaves the larger picture, each block at
// an edge under a thumb.
(function (page) {
  'use strict';

  const body = document.body;
  const canvas = document.getElementById('screen');
  const stage = document.getElementById('stage');
  const bar = document.getElementById('bar');
  const pad = document.getElementById('pad');
  const keys = document.getElementById('keys');
  // The keys' blocks, as columns by rows; the direction pad is always 3 by 3.
  const kKeyShapes = [[3, 3], [4, 2], [2, 4]];
  const kSmallestCell = 44;  // a fingertip, the least a touch target should be

  // The screen's safe area, as the browser gives it to the style.
  const safe = document.createElement('div');
  safe.style.cssText = 'position:fixed;visibility:hidden;pointer-events:none;' +
    'padding:env(safe-area-inset-top) env(safe-area-inset-right) ' +
    'env(safe-area-inset-bottom) env(safe-area-inset-left)';
  body.appendChild(safe);

  function room() {
    const viewport = window.visualViewport;
    // Zoomed by the browser (an accessibility setting): the page as it is laid out.
    const visual = viewport && Math.abs(viewport.scale - 1) < 0.01;
    const box = visual
      ? { x: viewport.offsetLeft, y: viewport.offsetTop, w: viewport.width, h: viewport.height }
      : { x: 0, y: 0, w: window.innerWidth, h: window.innerHeight };
    const inset = getComputedStyle(safe);
    const top = parseFloat(inset.paddingTop) || 0, right = parseFloat(inset.paddingRight) || 0;
    const bottom = parseFloat(inset.paddingBottom) || 0, left = parseFloat(inset.paddingLeft) || 0;
    return { x: box.x + left, y: box.y + top, w: Math.max(0, box.w - left - right),
             h: Math.max(0, box.h - top - bottom) };
  }

  function place(element, x, y, w, h) {
    element.style.left = Math.round(x) + 'px';
    element.style.top = Math.round(y) + 'px';
    element.style.right = element.style.bottom = 'auto';
    if (w !== undefined) element.style.width = Math.round(w) + 'px';
    if (h !== undefined) element.style.height = Math.round(h) + 'px';
  }

  // The largest 4:3 picture in w x h: every mode fills a 4:3 picture, as on the
  // monitor, so 320 x 200 gets tall pixels.
  function pictureIn(w, h) {
    const width = Math.max(1, Math.floor(Math.min(w, h * 4 / 3)));
    return { w: width, h: Math.floor(width * 3 / 4) };
  }

  function block(columns, rows, cell, gap) {
    return { columns: columns, rows: rows, w: columns * cell + (columns - 1) * gap,
             h: rows * cell + (rows - 1) * gap };
  }

  // Each way the controls can go, with the picture it leaves.
  function arrangements(r, cell, gap) {
    const margin = gap;
    const padBlock = block(3, 3, cell, gap);
    const ways = [];
    for (const shape of kKeyShapes) {
      const keysBlock = block(shape[0], shape[1], cell, gap);
      // Below the picture, side by side.
      if (padBlock.w + keysBlock.w + 3 * margin <= r.w) {
        const rowH = Math.max(padBlock.h, keysBlock.h);
        const free = r.h - rowH - 2 * margin;
        if (free > 0)
          ways.push({ kind: 'below', padBlock, keysBlock, rowH, picture: pictureIn(r.w, free) });
      }
      // Beside it, the pad on the left and the keys on the right.
      const sideW = padBlock.w + keysBlock.w + 4 * margin;
      if (r.w > sideW && Math.max(padBlock.h, keysBlock.h) + 2 * margin <= r.h)
        ways.push({ kind: 'beside', padBlock, keysBlock, picture: pictureIn(r.w - sideW, r.h) });
    }
    return ways;
  }

  function layOutControls(r, cell, gap) {
    const ways = arrangements(r, cell, gap);
    if (!ways.length) return null;
    // The largest picture; of equals, the one that suits the screen's shape.
    const suits = (way) => (way.kind === 'below') === (r.h >= r.w);
    ways.sort((a, b) => (b.picture.w - a.picture.w) || (suits(b) - suits(a)));
    const way = ways[0];
    const margin = gap;
    const padBlock = way.padBlock, keysBlock = way.keysBlock, picture = way.picture;
    let pictureX, pictureY;
    if (way.kind === 'below') {
      const rowBottom = r.y + r.h - margin;
      place(pad, r.x + margin, rowBottom - padBlock.h);
      place(keys, r.x + r.w - margin - keysBlock.w, rowBottom - keysBlock.h);
      const free = r.h - way.rowH - 2 * margin;
      pictureX = r.x + (r.w - picture.w) / 2;
      pictureY = r.y + (free - picture.h) / 2;
    } else {
      place(pad, r.x + margin, r.y + r.h - margin - padBlock.h);
      place(keys, r.x + r.w - margin - keysBlock.w, r.y + r.h - margin - keysBlock.h);
      const left = r.x + padBlock.w + 2 * margin;
      const middle = r.w - padBlock.w - keysBlock.w - 4 * margin;
      pictureX = left + (middle - picture.w) / 2;
      pictureY = r.y + (r.h - picture.h) / 2;
    }
    keys.className = `controls keys-${keysBlock.columns}x${keysBlock.rows}`;
    keys.style.setProperty('--columns', keysBlock.columns);
    for (const element of [pad, keys]) {
      element.style.setProperty('--cell', cell + 'px');
      element.style.setProperty('--gap', gap + 'px');
    }
    return { x: pictureX, y: pictureY, w: picture.w, h: picture.h };
  }

  // The bar's height at its fullest: the longest help it says, and every
  // button it can offer. A bar that grew and shrank as the screens' help or a
  // button came and went would move the controls between a finger's press and
  // its lifting, and its tap would land on another key.
  const help = document.getElementById('touch-help');
  const note = document.getElementById('game-note');
  const offered = [document.getElementById('skip-credits'), document.getElementById('new-game')];
  function fullestBarHeight() {
    const said = help.textContent, noted = note.hidden, shown = offered.map((b) => b.hidden);
    // The longest help touch.js says, or the longest note.
    const longest = [help.dataset.longest || said].concat(page.noteTexts)
      .reduce((a, b) => (b.length > a.length ? b : a), '');
    help.textContent = longest;
    note.hidden = true;
    for (const b of offered) b.hidden = false;
    bar.style.height = 'auto';
    const height = bar.offsetHeight;
    help.textContent = said;
    note.hidden = noted;
    offered.forEach((b, i) => { b.hidden = shown[i]; });
    return height;
  }

  page.layout = function () {
    const r = room();
    place(bar, r.x, 0, r.w);
    const barH = fullestBarHeight();
    place(bar, r.x, r.y + r.h - barH, r.w, barH);
    const above = { x: r.x, y: r.y, w: r.w, h: Math.max(0, r.h - barH) };
    let picture = null;
    if (body.classList.contains('touch') && !body.classList.contains('replaying')) {
      // Larger keys on a tablet, never under a fingertip's size.
      const cell = Math.max(kSmallestCell, Math.min(64, Math.floor(Math.min(r.w, r.h) / 8.5)));
      const gap = Math.max(4, Math.round(cell / 8));
      picture = layOutControls(above, cell, gap);
    }
    if (!picture) {
      const fitted = pictureIn(above.w, above.h);
      picture = { x: above.x + (above.w - fitted.w) / 2, y: above.y + (above.h - fitted.h) / 2,
                  w: fitted.w, h: fitted.h };
    }
    place(stage, picture.x, picture.y, picture.w, picture.h);
    if (document.fullscreenElement === stage) {
      // The stage alone fills the screen: the picture in the middle of it.
      const whole = pictureIn(stage.clientWidth, stage.clientHeight);
      place(canvas, (stage.clientWidth - whole.w) / 2, (stage.clientHeight - whole.h) / 2,
            whole.w, whole.h);
    } else {
      place(canvas, 0, 0, picture.w, picture.h);
    }
    if (page.zoomLaidOut) page.zoomLaidOut();
  };
  page.fit = page.layout;
  // Laid out once before the next frame is painted, however often a run's
  // start asks for it (a new run, its journal, the screen's first frame):
  // each layout measures the bar, which makes the browser lay the page out.
  let layoutAsked = false;
  page.layoutSoon = function () {
    if (layoutAsked) return;
    layoutAsked = true;
    requestAnimationFrame(function () {
      layoutAsked = false;
      page.layout();
    });
  };

  for (const source of [window, window.visualViewport]) {
    if (!source) continue;
    source.addEventListener('resize', page.layout);
  }
  if (window.visualViewport) window.visualViewport.addEventListener('scroll', page.layout);
  document.addEventListener('fullscreenchange', page.layout);

  // With the keyboard the screen alone goes fullscreen; played by touch the
  // whole page does, controls and all, and asks to stay in landscape where
  // the browser allows it.
  page.toggleFullscreen = function () {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else {
      const touch = body.classList.contains('touch');
      const element = touch ? document.documentElement : stage;
      if (element.requestFullscreen) {
        element.requestFullscreen().then(function () {
          if (touch && screen.orientation && screen.orientation.lock)
            screen.orientation.lock('landscape').catch(function () {});
        }).catch(function () {});
      }
    }
    if (!body.classList.contains('touch')) canvas.focus();
  };
  document.getElementById('fullscreen').addEventListener('click', page.toggleFullscreen);

  page.layout();
})(vqPage);
