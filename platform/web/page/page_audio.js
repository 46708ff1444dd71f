// The game's tunes: each tone of the timeline becomes an oscillator started and
// stopped at its own times on the audio clock, through the same small speaker
// as the window. A hidden page holds its sound where it is, and a page shown
// again goes on with it.
(function (page) {
  'use strict';

  const muteButton = document.getElementById('mute');
  const audio = { context: null, voice: null, mute: null, offset: 0, anchored: false,
                  soundingUntil: 0, muted: false, amplitude: null, heldWhileHidden: false };
  const scheduledTones = [];
  const sounding = new Set();  // the oscillators not yet ended
  page.audio = audio;
  page.scheduledTones = scheduledTones;
  const kLagSeconds = 0.03;  // as the window: a tone queued now is heard whole
  const kKeptTones = 2000;
  const kTapForSound = 'Tap the screen or press a key for sound';
  page.noteTexts.push(kTapForSound);

  // The context starts suspended until the player's first key or tap, as
  // browsers want; tones are only scheduled while its clock runs.
  page.prepareAudio = function () {
    if (audio.context !== null) return;
    const AudioContextClass = window.AudioContext || window.webkitAudioContext;
    if (!AudioContextClass) {
      audio.context = false;
      page.say('This browser cannot play sound here: the game plays silently.');
      return;
    }
    try {
      audio.context = new AudioContextClass();
    } catch (error) {
      audio.context = false;
      page.say('Sound could not be started: the game plays silently.');
      return;
    }
    audio.context.onstatechange = function () {
      // Held while the page was hidden, both clocks stood still: the tune's
      // place on the audio clock still holds.
      if (audio.context.state !== 'running' && !audio.heldWhileHidden) audio.anchored = false;
      if (audio.context.state === 'running') page.forgetNote('sound');
    };
    page.queue([page.EVENT_AUDIO, 0, 0, 0, 0, 0, audio.context.sampleRate]);
  };

  page.unlockAudio = function () {
    page.prepareAudio();
    if (audio.context && audio.context.state === 'suspended' && !document.hidden)
      audio.context.resume();
  };

  page.setSpeaker = function (lowForward, lowBack, highPole, amplitude) {
    const c = audio.context;
    if (!c) return;
    audio.voice = c.createGain();
    audio.voice.gain.value = audio.amplitude === null ? amplitude : audio.amplitude;
    const low = c.createIIRFilter(lowForward, lowBack);
    const high = c.createIIRFilter([highPole, -highPole], [1, -highPole]);
    audio.mute = c.createGain();
    audio.mute.gain.value = audio.muted ? 0 : 1;
    audio.voice.connect(low);
    low.connect(high);
    high.connect(audio.mute);
    audio.mute.connect(c.destination);
  };

  // The square wave's level, as the game works it out from the page's volume.
  page.setVolume = function (amplitude) {
    audio.amplitude = amplitude;
    if (audio.voice) audio.voice.gain.value = amplitude;
  };

  page.scheduleTone = function (start, length, hz, startTick, ticks, now, restarted) {
    const record = { startTick: startTick, ticks: ticks, hz: hz, at: null, until: null,
                     scheduledAt: null };
    scheduledTones.push(record);
    if (scheduledTones.length > kKeptTones) scheduledTones.shift();
    const c = audio.context;
    if (c && c.state !== 'running' && !audio.muted && !document.hidden) {
      // A gamepad's buttons are no gesture to the browser: only a tap or a key starts sound.
      page.noteOnce('sound', kTapForSound);
    }
    if (!c || !audio.voice || c.state !== 'running') return;
    // The game's clock is laid on the audio clock afresh only when the tone
    // generator was idle and nothing sounds, so a tune's edges keep their spacing.
    if (!audio.anchored || (restarted && c.currentTime >= audio.soundingUntil)) {
      audio.offset = c.currentTime - now + kLagSeconds;
      audio.anchored = true;
    }
    const at = start + audio.offset;
    const oscillator = c.createOscillator();
    oscillator.type = 'square';
    oscillator.frequency.value = hz;
    oscillator.connect(audio.voice);
    oscillator.start(at);
    oscillator.stop(at + length);
    sounding.add(oscillator);
    oscillator.onended = function () {
      sounding.delete(oscillator);
      oscillator.disconnect();
    };
    audio.soundingUntil = Math.max(audio.soundingUntil, at + length);
    record.at = at;
    record.until = at + length;
    record.scheduledAt = c.currentTime;
  };

  // A new run's clock starts again from nought: the last run's tones stop.
  page.stopTones = function () {
    for (const oscillator of sounding) {
      oscillator.onended = null;
      oscillator.stop();
      oscillator.disconnect();
    }
    sounding.clear();
    scheduledTones.length = 0;
    audio.anchored = false;
    audio.soundingUntil = 0;
  };

  document.addEventListener('visibilitychange', function () {
    const c = audio.context;
    if (!c) return;
    if (document.hidden && c.state === 'running') {
      audio.heldWhileHidden = true;
      c.suspend();
    } else if (!document.hidden && audio.heldWhileHidden) {
      c.resume().then(function () { audio.heldWhileHidden = false; });
    }
  });

  page.setMuted = function (muted) {
    audio.muted = muted;
    if (audio.mute) audio.mute.gain.value = muted ? 0 : 1;
    muteButton.setAttribute('aria-pressed', muted ? 'true' : 'false');
    muteButton.textContent = muted ? 'Sound off' : 'Sound on';
    if (page.settingChanged) page.settingChanged();
  };
  muteButton.addEventListener('click', function () {
    page.unlockAudio();
    page.setMuted(!audio.muted);
    page.canvas.focus();
  });
})(vqPage);
