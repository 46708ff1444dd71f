#!/usr/bin/env bash
# gamepad_window.sh BINARY VIRTUAL_PAD CLOSE_WINDOW OUTDIR: plays the game in a real
# window on a private Xvfb with a gamepad alone once the credits are through:
# SDL's virtual joystick (VIRTUAL_PAD, loaded into the game) is plugged in while
# the game runs, answers both questions, walks the menu and the field, is
# unplugged and plugged in again for one more step, shows that Start alone ends
# nothing, and ends the game with Back and Start together. The run is recorded,
# and its demo replays headless to the window's last screen. Every wait is bounded.
set -u
binary=$1 virtual_pad=$2 close_window=$3 out=$4
rm -rf "$out" && mkdir -p "$out"
fail() { echo "gamepad_window: $*" >&2; exit 1; }
# shellcheck source=tests/window/xvfb.sh
source "$(dirname "$0")/xvfb.sh"
need_tools Xvfb xdotool xwininfo import compare timeout
[[ -x $close_window ]] || fail "$close_window is missing"

start_game_display
mkfifo "$out/pad.fifo"
exec 5<>"$out/pad.fifo"  # held open both ways, so neither side waits for the other

LD_PRELOAD=$virtual_pad VQ_VIRTUAL_PAD=$out/pad.fifo VQ_VIRTUAL_PAD_LOG=$out/pad.log \
    "$binary" --scale 1 --integer-scale --pace 10 --steps 9 --record "$out/run.vqd" \
    2>"$out/game.err" &
game_pid=$!
find_game_window "$game_pid"
focus_window

# SDL's numbers for a game controller's buttons and axes.
A=0 B=1 Y=3 BACK=4 START=6 DPAD_UP=11 DPAD_DOWN=12 DPAD_LEFT=13 DPAD_RIGHT=14
LEFT_X=0 LEFT_Y=1
pad() { echo "$*" >&5; }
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

for pause in 0.3 0.8 0.2 0.2 0.2; do  # Shift alone ends the credits' timed pauses
    sleep "$pause"
    xdotool key shift
done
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

# The last screen, once the window shows it alike twice running.
sleep 1
kill -0 "$game_pid" 2>/dev/null || fail "the game ended early: $(cat "$out/game.err")"
screenshot_when_still "$out/window-last.png"

# Back and Start together end the game, as Esc does.
sleep 0.2
pad press $BACK
sleep 0.1
pad press $START
expect_game_end "at Back and Start together" 10
grep -q failed "$out/pad.log" && fail "the virtual gamepad: $(cat "$out/pad.log")"
[[ $(grep -c '^plug done' "$out/pad.log") -eq 2 ]] || fail "the gamepad was not plugged twice: $(cat "$out/pad.log")"

[[ -s $out/run.vqd ]] || fail "no demo was written"
for name in y n Enter Up Down Left Right Esc; do
    grep -q " $name\$" "$out/run.vqd" || fail "the demo holds no $name: $(grep '^key' "$out/run.vqd")"
done
timeout 120 "$binary" --headless --replay "$out/run.vqd" --out "$out/replay" --shot-every 0.05 ||
    fail "the headless replay failed"
last=$(ls "$out/replay" | grep '^every-[0-9]*\.png$' | sort | tail -n 1)
[[ -n $last ]] || fail "the replay left no frames"
differ=$(compare -metric AE "$out/window-last.png" "$out/replay/$last" null: 2>&1) ||
    fail "the replay's last screen differs from the window's ($differ pixels; see $out)"
# That screen is the field after the four steps the pad and the stick took, of nine.
grep -q 'Steps: 5 ' "$out/replay/${last%.png}.txt" ||
    fail "the last screen is not the field after four steps: $(head -1 "$out/replay/${last%.png}.txt")"
echo "gamepad_window: a virtual gamepad plugged in twice played $(grep -c '^key' "$out/run.vqd")" \
    "keys in the window; Back and Start ended the game; the demo replayed headless to its last screen"
