// A closer look at the picture: a phone shows the 80 columns of the text
// screens and the field's status line at 5 to 6 CSS pixels a character, too
// small to read. A double tap on the picture zooms it to twice its size about
// the tap, and back; two fingers zoom it as they spread (up to four times); one
// finger moves a zoomed picture about. Only the picture zooms, inside its own
// place: the controls stay where they are, and the game sees nothing of it.
(function (page) {
  'use strict';

  const canvas = document.getElementById('screen');
  const stage = document.getElementById('stage');
  const kDoubleTapMs = 350;
  const kTapTravel = 24;  // CSS pixels a tap may wander
  const kMostZoom = 4;
  const zoom = { scale: 1, x: 0, y: 0 };
  page.zoom = zoom;

  function clampAndShow() {
    const w = stage.clientWidth, h = stage.clientHeight;
    zoom.scale = Math.min(kMostZoom, Math.max(1, zoom.scale));
    zoom.x = Math.min(0, Math.max(w - w * zoom.scale, zoom.x));
    zoom.y = Math.min(0, Math.max(h - h * zoom.scale, zoom.y));
    canvas.style.transform = zoom.scale === 1
      ? '' : `translate(${zoom.x}px, ${zoom.y}px) scale(${zoom.scale})`;
  }

  // Zooms to `scale` keeping the stage's point (px, py) where it is.
  function zoomAbout(scale, px, py) {
    const s = Math.min(kMostZoom, Math.max(1, scale));
    zoom.x = px - (px - zoom.x) * (s / zoom.scale);
    zoom.y = py - (py - zoom.y) * (s / zoom.scale);
    zoom.scale = s;
    clampAndShow();
  }

  page.zoomLaidOut = clampAndShow;
  page.resetZoom = function () {
    zoom.scale = 1;
    zoom.x = zoom.y = 0;
    clampAndShow();
  };
  window.addEventListener('vardenquest:run', page.resetZoom);

  // --- Fingers ------------------------------------------------------------------

  const fingers = new Map();  // pointer id: { x, y } on the stage
  let pinch = null;           // { distance, scale } at the pinch's start
  let lastTap = null;         // { at, x, y } of the last short tap
  let tapStart = null;

  function stagePoint(e) {
    const box = stage.getBoundingClientRect();
    return { x: e.clientX - box.left, y: e.clientY - box.top };
  }

  function spread() {
    const both = Array.from(fingers.values()), a = both[0], b = both[1];
    return { distance: Math.hypot(a.x - b.x, a.y - b.y), x: (a.x + b.x) / 2, y: (a.y + b.y) / 2 };
  }

  stage.addEventListener('pointerdown', function (e) {
    if (e.pointerType === 'mouse') return;
    stage.setPointerCapture(e.pointerId);
    fingers.set(e.pointerId, stagePoint(e));
    if (fingers.size === 2) {
      pinch = { distance: spread().distance, scale: zoom.scale };
      tapStart = null;
    } else if (fingers.size === 1) {
      tapStart = Object.assign({ at: e.timeStamp }, stagePoint(e));
    }
  });

  stage.addEventListener('pointermove', function (e) {
    const before = fingers.get(e.pointerId);
    if (!before) return;
    const now = stagePoint(e);
    fingers.set(e.pointerId, now);
    if (fingers.size === 2 && pinch) {
      const s = spread();
      if (pinch.distance > 0) zoomAbout(pinch.scale * s.distance / pinch.distance, s.x, s.y);
    } else if (fingers.size === 1 && zoom.scale > 1) {
      zoom.x += now.x - before.x;
      zoom.y += now.y - before.y;
      clampAndShow();
    }
    if (tapStart && Math.hypot(now.x - tapStart.x, now.y - tapStart.y) > kTapTravel) tapStart = null;
  });

  function lifted(e) {
    if (!fingers.delete(e.pointerId)) return;
    if (fingers.size < 2) pinch = null;
    if (e.type !== 'pointerup' || !tapStart || fingers.size) return;
    const tap = Object.assign({ at: e.timeStamp }, stagePoint(e));
    const second = lastTap && tap.at - lastTap.at <= kDoubleTapMs &&
                   Math.hypot(tap.x - lastTap.x, tap.y - lastTap.y) <= kTapTravel * 2;
    if (second) {
      lastTap = null;
      if (zoom.scale > 1) page.resetZoom();
      else zoomAbout(2, tap.x, tap.y);
    } else {
      lastTap = tap;
    }
    tapStart = null;
  }
  for (const type of ['pointerup', 'pointercancel'])
    stage.addEventListener(type, lifted);
})(vqPage);
