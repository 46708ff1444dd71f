// After one visit the page plays without the network: sw.js keeps its files.
(function () {
  'use strict';
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  navigator.serviceWorker.register('sw.js').catch(function (error) {
    console.warn('The game could not be kept for playing offline: ' + error.message);
  });
})();
