// The settings in the page's address, ?clock=HH:MM:SS.cc&pace=MICROSECONDS and
// ?skip-credits, as the game's arguments (the credits are skipped too when the
// player chose so on the bar, page_settings.js); a setting the game cannot use,
// or an address that is not well formed, keeps the game from starting;
// ?journal=off keeps no journal of the run (page_journal.js).
(function (page) {
  'use strict';

  const query = new URLSearchParams(window.location.search);
  const gameArguments = [];
  const badSettings = [];
  // The demo's own checks are in page_demo.js, the journal's use in page_journal.js.
  const settings = ['clock', 'pace', 'skip-credits', 'demo', 'journal'];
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
  // A % that starts no escape of two hexadecimal digits: the browser would pass
  // it on as it is, and the name or value would not be what was meant.
  const badEscape = window.location.search.match(/%(?![0-9A-Fa-f]{2})[^&=]{0,2}/);
  if (badEscape)
    badSettings.push(`${quoted(badEscape[0])} is not a well-formed escape (a % takes two ` +
                     'hexadecimal digits, as %20)');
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
  if (query.has('skip-credits') && query.get('skip-credits') !== '')
    badSettings.push('skip-credits takes no value: ?skip-credits alone skips them');
  else if (query.has('skip-credits') || page.settings.skipCredits)
    gameArguments.push('--skip-credits');
  // As every run of a program given --skip-credits, every new game on the page.
  page.addressSkipsCredits = query.has('skip-credits');
  if (query.has('journal') && !['on', 'off'].includes(query.get('journal')))
    badSettings.push('journal must be on or off');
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
