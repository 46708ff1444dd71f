# shellcheck shell=bash
# pad_walk.sh: the presses of the gamepad tests, sourced by gamepad_window.sh
# (SDL's virtual joystick in the Linux window) and by
# tests/windows/gamepad_under_wine.sh (a stand-in XInput in the Windows one),
# so both windows are played alike. Each defines pad LINE, which hands one line
# ("plug", "press N", ...) to its pad. Buttons and axes are numbered as SDL
# numbers a game controller's.
A=0 B=1 Y=3 BACK=4 START=6 DPAD_UP=11 DPAD_DOWN=12 DPAD_LEFT=13 DPAD_RIGHT=14
LEFT_X=0 LEFT_Y=1
# button PAUSE N: held a tenth of a second, after its pause.
button() {
    sleep "$1"
    pad press "$2"
    sleep 0.1
    pad release "$2"
}
stick() {
    sleep "$1"
    pad axis "$2" "$3"
    sleep 0.15
    pad axis "$2" 0
}

# pad_walk: from the sound question, the pad plugged in answers both questions,
# walks the menu and the field of a game of nine steps, is unplugged and plugged
# in again for one more step, and shows that Start alone ends nothing.
pad_walk() {
    pad plug                      # plugged in while the game runs
    button 1.9 $Y
    button 0.3 $A                 # sound on
    button 0.6 $B
    button 0.2 $A                 # no story
    button 2.7 $DPAD_DOWN         # the menu's cursor down,
    stick 0.4 $LEFT_Y -30000      # up again by the stick,
    button 0.3 $A                 # and Play the game
    stick 1.5 $LEFT_X 28000       # steps: right by the stick,
    button 0.4 $DPAD_DOWN         # down by the pad
    button 0.3 $DPAD_RIGHT
    sleep 0.3
    pad unplug
    sleep 0.5
    pad plug                      # a gamepad plugged in again works at once
    button 0.5 $DPAD_LEFT
    button 0.4 $START             # Start alone is no key
}

# pad_end PAD_LOG: the last screen, once the window holds still, into
# $out/window-last.png; then Back and Start together, which end the game as Esc
# does; the pad (its lines done in PAD_LOG) was plugged in twice.
pad_end() {
    sleep 1
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended early: $(cat "$out/game.err")"
    screenshot_when_still "$out/window-last.png"
    sleep 0.2
    pad press $BACK
    sleep 0.1
    pad press $START
    expect_game_end "at Back and Start together" 10
    grep -q failed "$1" && fail "the gamepad: $(cat "$1")"
    [[ $(grep -c '^plug done' "$1") -eq 2 ]] || fail "the gamepad was not plugged in twice: $(cat "$1")"
}

# pad_keys DEMO: the keys with a keystroke the demo holds, by name.
pad_keys() {
    awk '$1 == "key" && $4 != "none" { printf "%s%s", sep, $4; sep = " " } END { print "" }' "$1"
}
