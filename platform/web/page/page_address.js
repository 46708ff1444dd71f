// The settings in the page's address, ?clock=HH:MM:SS.cc&pace=MICROSECONDS, as
// the game's arguments; a setting the game cannot use keeps it from starting.
(function (page) {
  'use strict';

  const query = new URLSearchParams(window.location.search);
  const gameArguments = [];
  const badSettings = [];
  const settings = ['clock', 'pace', 'demo'];  // the demo's own checks are in page_demo.js
  // A name from the address, quoted as the game quotes its input: control
  // characters as \xHH (C1 ones as \u0080 to \u009f), cut after 64 characters.
  function quoted(name) {
    const cut = name.length > 64 ? name.slice(0, 64) : name;
    const shown = cut.replace(/[\u0000-\u001f\u007f-\u009f]/g, (c) => {
      const code = c.charCodeAt(0).toString(16).padStart(2, '0');
      return c < '\u0080' ? '\\x' + code : '\\u00' + code;
    });
    return "'" + shown + (cut !== name ? '...' : '') + "'";
  }
  // Each name once, in the order given: a second copy would be silently
  // dropped, and a misspelt one silently ignored.
  for (const name of new Set(query.keys())) {
    if (!settings.includes(name)) {
      const meant = settings.find((known) => known === name.toLowerCase());
      badSettings.push(quoted(name) + ' is not a setting' +
                       (meant ? ` (did you mean ${meant}?)` : ` (the settings are ${settings.join(', ')})`));
    } else if (name !== 'demo' && query.getAll(name).length > 1) {
      badSettings.push(`${name} is given more than once`);
    }
  }
  if (query.has('clock')) {
    const clock = query.get('clock');
    if (/^([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]\.[0-9][0-9]$/.test(clock))
      gameArguments.push('--clock', clock);
    else
      badSettings.push('clock must be a time of day as HH:MM:SS.cc');
  }
  if (query.has('pace')) {
    const pace = query.get('pace');
    if (/^[0-9]+(\.[0-9]+)?$/.test(pace) && Number(pace) <= 1e6)
      gameArguments.push('--pace', pace);
    else
      badSettings.push('pace must be a number of microseconds from 0 to 1000000');
  }
  Module['arguments'] = gameArguments;

  if (badSettings.length) {
    page.say('This address has settings the game cannot use: ' + badSettings.join('; ') + '.');
    Module['noInitialRun'] = true;
  }
  Module['onAbort'] = function () {
    page.say('The game stopped with an error. Reload the page to start again.');
  };
  Module['print'] = function () {};
  Module['printErr'] = function (text) { console.warn(text); };
})(vqPage);
