// The picture's size on the page, and fullscreen. The page's style (index.html)
// gives the stage its room on every kind of screen; the canvas takes the
// largest 4:3 picture the stage has room for.
(function (page) {
  'use strict';

  const canvas = document.getElementById('screen');
  const stage = document.getElementById('stage');

  page.fit = function () {
    const roomWidth = stage.clientWidth || window.innerWidth;
    const roomHeight = stage.clientHeight || window.innerHeight;
    // Every mode fills a 4:3 picture, as on the monitor: 320 x 200 gets tall pixels.
    const width = Math.max(1, Math.floor(Math.min(roomWidth, roomHeight * 4 / 3)));
    const height = Math.floor(width * 3 / 4);
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
  };
  window.addEventListener('resize', page.fit);
  document.addEventListener('fullscreenchange', page.fit);

  // With the keyboard the screen alone goes fullscreen; played by touch the
  // whole page does, controls and all, and asks to stay in landscape where
  // the browser allows it.
  page.toggleFullscreen = function () {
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
  };
  document.getElementById('fullscreen').addEventListener('click', page.toggleFullscreen);

  page.fit();
})(vqPage);
