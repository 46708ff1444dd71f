// The page's own settings, kept in the browser's storage for the next visit as
// the window keeps its settings file: the credits skipped, the sound off, the
// volume. Nothing of the game is kept. An entry this page cannot read (damaged,
// or another version's) is left as it is and the defaults are used, said once.
(function (page) {
  'use strict';

  const kKey = 'vardenquest-page-settings';
  const kVersion = 1;
  const defaults = () => ({ skipCredits: false, muted: false, volume: 60 });
  page.EVENT_VOLUME = 11;
  const kNotes = {
    damaged: 'Kept settings damaged: the defaults used',
    foreign: 'Kept settings of another version: defaults',
    none: 'This browser keeps no settings',
    forgotten: 'The settings were forgotten',
  };
  Array.prototype.push.apply(page.noteTexts, Object.values(kNotes));

  let storage = null;
  try {
    storage = window.localStorage;
  } catch (error) {
    storage = null;  // storage switched off: nothing is kept
  }

  let unreadable = null;
  function read() {
    let text = null;
    try {
      text = storage ? storage.getItem(kKey) : null;
    } catch (error) {
      return defaults();
    }
    if (text === null) return defaults();
    let kept;
    try {
      kept = JSON.parse(text);
    } catch (error) {
      unreadable = kNotes.damaged;
      return defaults();
    }
    const ok = kept !== null && typeof kept === 'object' && kept.version === kVersion &&
               typeof kept.skipCredits === 'boolean' && typeof kept.muted === 'boolean' &&
               Number.isInteger(kept.volume) && kept.volume >= 0 && kept.volume <= 100;
    if (!ok) {
      unreadable = kept && typeof kept === 'object' && kept.version !== kVersion
        ? kNotes.foreign : kNotes.damaged;
      return defaults();
    }
    return { skipCredits: kept.skipCredits, muted: kept.muted, volume: kept.volume };
  }

  page.settings = read();

  function save() {
    const entry = JSON.stringify(Object.assign({ version: kVersion }, page.settings));
    try {
      if (!storage) throw new Error('no storage');
      storage.setItem(kKey, entry);
      unreadable = null;
    } catch (error) {
      page.noteOnce('settings', kNotes.none);
    }
  }

  page.setSkipCredits = function (skip) {
    page.settings.skipCredits = skip;
    save();
    shown();
  };

  // --- The settings panel -------------------------------------------------------

  const panel = document.getElementById('settings');
  const opener = document.getElementById('open-settings');
  const volume = document.getElementById('volume');
  const volumeShown = document.getElementById('volume-shown');
  const alwaysSkip = document.getElementById('always-skip');

  function shown() {
    volume.value = String(page.settings.volume);
    volumeShown.textContent = String(page.settings.volume);
    alwaysSkip.checked = page.settings.skipCredits;
  }

  function sendVolume() {
    page.queue([page.EVENT_VOLUME, 0, 0, 0, 0, 0, page.settings.volume]);
  }

  function open(on) {
    panel.hidden = !on;
    opener.setAttribute('aria-expanded', on ? 'true' : 'false');
    if (on) volume.focus();
    else page.canvas.focus();
  }
  opener.addEventListener('click', function () { open(panel.hidden); });
  document.getElementById('close-settings').addEventListener('click', function () { open(false); });
  // The panel's keys are its own: Esc closes it.
  panel.addEventListener('keydown', function (e) {
    if (e.key === 'Escape') open(false);
  });
  volume.addEventListener('input', function () {
    page.settings.volume = Number(volume.value);
    volumeShown.textContent = volume.value;
    sendVolume();
    save();
  });
  alwaysSkip.addEventListener('change', function () { page.setSkipCredits(alwaysSkip.checked); });
  document.getElementById('forget-settings').addEventListener('click', function () {
    try {
      if (storage) storage.removeItem(kKey);
    } catch (error) {
      // nothing was kept, then
    }
    unreadable = null;
    page.settings = defaults();
    page.setMuted(false);
    sendVolume();
    shown();
    page.note('settings', kNotes.forgotten);
  });

  // The bar's buttons that a phone's bar leaves to the panel.
  for (const button of panel.querySelectorAll('[data-forward]')) {
    button.addEventListener('click', function () {
      panel.hidden = true;
      document.getElementById(button.dataset.forward).click();
    });
  }

  // The mute button is the sound's own setting (page_audio.js).
  page.settingChanged = function () {
    if (page.settings.muted === page.audio.muted) return;
    page.settings.muted = page.audio.muted;
    save();
  };

  // Once every module of the page is there.
  queueMicrotask(function () {
    shown();
    page.setMuted(page.settings.muted);
    sendVolume();
    if (unreadable) page.note('settings', unreadable);
  });
})(vqPage);
