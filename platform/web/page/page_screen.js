// The game's screen on the canvas: the rectangles of each frame that changed,
// straight from the game's memory.
(function (page) {
  'use strict';

  const canvas = document.getElementById('screen');
  page.canvas = canvas;
  // Desynchronized: where the browser can, a changed canvas goes to the screen
  // without a frame of the whole page (style, layout, paint, commit) each time,
  // which was most of what the victory page's stars cost; elsewhere a hint only.
  const context = canvas.getContext('2d', { alpha: false, desynchronized: true });

  canvas.addEventListener('pointerdown', function () {
    page.unlockAudio();
    canvas.focus();
  });

  // The game's RGBA copy of the screen, seen where it lies in the WebAssembly
  // memory: the rectangles go from there to the canvas with no copy between.
  let image = null;

  // Only the rectangles that changed are put on the canvas, so the browser
  // redraws only them.
  page.present = function (pointer, width, height, rects, rectCount) {
    const whole = canvas.width !== width || canvas.height !== height || !image;
    if (whole) {
      canvas.width = width;
      canvas.height = height;
      page.layoutSoon();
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
    const stats = page.stats;
    ++stats.frames;
    const now = performance.now();
    if (stats.firstFrameMs === null) {
      stats.firstFrameMs = now;
      canvas.hidden = false;
      // Making the sound's context takes a browser tens of milliseconds: done
      // now, while the credits pause, it does not hold up the player's first key.
      setTimeout(page.prepareAudio, 0);
    }
    if (page.keySince !== null) {
      const since = page.keySince;
      page.keySince = null;
      stats.keyToPresentMs.push(now - since);
      // The frame that shows it is drawn right after its animation callbacks.
      requestAnimationFrame(function () { stats.keyToPaintMs.push(performance.now() - since); });
    }
  };

  canvas.focus();
})(vqPage);
