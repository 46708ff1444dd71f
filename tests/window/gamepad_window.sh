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

# shellcheck source=tests/window/pad_walk.sh
source "$(dirname "$0")/pad_walk.sh"
pad() { echo "$*" >&5; }

for pause in 0.3 0.8 0.2 0.2 0.2; do  # Shift alone ends the credits' timed pauses
    sleep "$pause"
    xdotool key shift
done
pad_walk
pad_end "$out/pad.log"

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
