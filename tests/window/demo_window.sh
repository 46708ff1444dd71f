#!/usr/bin/env bash
# demo_window.sh BINARY CLOSE_WINDOW OUTDIR: records a run in a real window on a
# private Xvfb, keys sent with xdotool at irregular real times (through the
# credits, the questions, the menu, a password, a level walked and a death),
# closes the window, replays the demo headless and wants the window's last
# screen exactly. Every wait is bounded.
set -u
binary=$1 close_window=$2 out=$3
rm -rf "$out" && mkdir -p "$out"
fail() { echo "demo_window: $*" >&2; exit 1; }
# shellcheck source=tests/window/xvfb.sh
source "$(dirname "$0")/xvfb.sh"
need_tools Xvfb xdotool xwininfo import compare timeout

start_game_display

# A short busy-pause pace and 3 steps a try, so the run is short; both are kept
# in the demo.
"$binary" --scale 1 --integer-scale --pace 10 --steps 3 --record "$out/run.vqd" 2>"$out/game.err" &
game_pid=$!
find_game_window "$game_pid"
focus_window

key 0.31 shift shift         # Shift alone ends the credits' timed pauses
key 0.77 shift
key 0.18 shift shift shift
key 1.9 n
key 0.23 Return              # no sound
key 0.61 n
key 0.09 Return              # no story
key 2.7 Down
key 0.35 Down
key 0.12 Return              # Enter a password
key 0.8 m i r t
key 0.26 Return              # the Old Forest
key 1.4 Left
key 0.44 Up
key 0.21 Up                  # the third step: the wolves
key 1.1 1                    # a life lost, the field built again
# The field is built again with its spins: on a busy machine that can outlast the
# player's pause, so the last screen is the one the window shows alike twice running.
sleep 1.5
for _ in $(seq 60); do
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended early: $(cat "$out/game.err")"
    import -window "$window" "png:$out/window-last.png" || fail "no screenshot of the window"
    [[ -f $out/window-before.png ]] &&
        compare -metric AE "$out/window-before.png" "$out/window-last.png" null: 2>/dev/null && break
    mv "$out/window-last.png" "$out/window-before.png"
    sleep 0.5
done
[[ -f $out/window-last.png ]] || fail "the window never held still after the death (see $out/window-before.png)"
close_game_window "after the death" 10
[[ -s $out/run.vqd ]] || fail "no demo was written"
tail -n 1 "$out/run.vqd" | grep -q '^stop ' || fail "the demo does not end with the closed window"
grep -q ' Up$' "$out/run.vqd" || fail "the demo holds no Up key: $(grep -c '^key' "$out/run.vqd") keys"

timeout 120 "$binary" --headless --replay "$out/run.vqd" --out "$out/replay" --shot-every 0.05 ||
    fail "the headless replay failed"
last=$(ls "$out/replay" | grep '^every-[0-9]*\.png$' | sort | tail -n 1)
[[ -n $last ]] || fail "the replay left no frames"
grep -q 'Lives: 4' "$out/replay/${last%.png}.txt" || fail "the replay's last screen is not the field after the death"
differ=$(compare -metric AE "$out/window-last.png" "$out/replay/$last" null: 2>&1) ||
    fail "the replay's last screen differs from the window's ($differ pixels; see $out)"
echo "demo_window: $(grep -c '^key' "$out/run.vqd") keys recorded in the window replayed headless to its last screen"
