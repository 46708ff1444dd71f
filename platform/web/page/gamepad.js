// A gamepad on the page, through the Gamepad API. The page only reads the
// buttons and the left stick and hands them to the game, which maps them to
// keys with the same table as the window (platform/gamepad_keys.cpp). Gamepads
// send no events for their buttons, so the page looks at them once a frame,
// and only while one is connected.
(function () {
  'use strict';

  // The standard layout's button numbers, as the game's pad bits.
  const kButtons = [
    [0, 1 << 0],    // South
    [1, 1 << 1],    // East
    [2, 1 << 2],    // West
    [3, 1 << 3],    // North
    [8, 1 << 4],    // Back
    [9, 1 << 5],    // Start
    [12, 1 << 6],   // the direction pad: up,
    [13, 1 << 7],   // down,
    [14, 1 << 8],   // left,
    [15, 1 << 9],   // right
  ];
  // The stick is handed on in these steps, so its jitter does not wake the game.
  const kStickStep = 0.05;

  let looking = false;
  let sent = '0 0.00 0.00';  // nothing held: nothing to hand on until a pad says otherwise

  const step = function (v) { return Math.round((v || 0) / kStickStep) * kStickStep; };

  // Every gamepad together: a button held on any, the stick pushed furthest.
  function read() {
    const pads = navigator.getGamepads ? Array.from(navigator.getGamepads()) : [];
    let any = false, buttons = 0, x = 0, y = 0;
    for (const gamepad of pads) {
      if (!gamepad || gamepad.connected === false) continue;
      any = true;
      for (const [index, bit] of kButtons) {
        const b = gamepad.buttons[index];
        if (b && (b.pressed || b.value > 0.5)) buttons |= bit;
      }
      const gx = step(gamepad.axes[0]), gy = step(gamepad.axes[1]);
      if (Math.hypot(gx, gy) > Math.hypot(x, y)) {
        x = gx;
        y = gy;
      }
    }
    return any ? { buttons: buttons, x: x, y: y } : null;
  }

  function send(state) {
    const text = state.buttons + ' ' + state.x.toFixed(2) + ' ' + state.y.toFixed(2);
    if (text === sent || !window.vardenquest) return;
    sent = text;
    window.vardenquest.setGamepad(state.buttons, state.x, state.y, performance.now());
  }

  function look() {
    const state = read();
    if (!state) {
      looking = false;
      send({ buttons: 0, x: 0, y: 0 });  // unplugged: every key let go
      return;
    }
    send(state);
    requestAnimationFrame(look);
  }

  function start() {
    if (looking) return;
    looking = true;
    requestAnimationFrame(look);
  }
  window.addEventListener('gamepadconnected', start);
  start();
})();
