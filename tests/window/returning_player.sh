#!/usr/bin/env bash
# returning_player.sh BINARY OUTDIR: the conveniences in a real window on a
# private Xvfb. Two window runs with the same --clock and the same keys (sent
# with xdotool) reach the same field, pixel for pixel, and it is the field the
# headless run with that clock shows. A window replay holds its last frame once
# its demo is over, until a key; with --replay-exit it closes by itself.
set -u
binary=$1 out=$2
rm -rf "$out" && mkdir -p "$out"
fail() { echo "returning_player: $*" >&2; exit 1; }
# shellcheck source=tests/window/xvfb.sh
source "$(dirname "$0")/xvfb.sh"
need_tools Xvfb xdotool xwininfo import compare timeout
start_game_display

# No story, a password for the Old Forest, its field.
cat >"$out/field.vqs" <<'SCRIPT'
clock 10:00:00.00 fixed
idle
type n
key Enter
idle
key Down
key Down
key Enter
idle
type mirt
key Enter
idle
shot field
SCRIPT
"$binary" --headless --script "$out/field.vqs" --out "$out/headless" --skip-credits --sound off \
    --record "$out/field.vqd" 2>"$out/headless.err" || fail "the headless run failed: $(cat "$out/headless.err")"

for run in 1 2; do
    "$binary" --scale 1 --integer-scale --clock 10:00:00.00 --skip-credits --sound off \
        2>"$out/game.err" &
    game_pid=$!
    find_game_window "$game_pid"
    focus_window
    for key in n Return Down Down Return m i r t Return; do
        xdotool key "$key"
        sleep 0.25
    done
    sleep 1
    screenshot_when_still "$out/window-$run.png"
    kill "$game_pid"
    wait "$game_pid"
    game_pid=''
done
differ=$(compare -metric AE "$out/window-1.png" "$out/window-2.png" null: 2>&1) ||
    fail "two window runs with the same --clock reached different fields ($differ pixels; see $out)"
differ=$(compare -metric AE "$out/window-1.png" "$out/headless/field.png" null: 2>&1) ||
    fail "the window's field differs from the headless one ($differ pixels; see $out)"

# The replay of that run: over after its last line, still showing the field.
"$binary" --replay "$out/field.vqd" --scale 1 --integer-scale 2>"$out/game.err" &
game_pid=$!
find_game_window "$game_pid" 60
sleep 2
screenshot_when_still "$out/replay-held.png"
kill -0 "$game_pid" 2>/dev/null || fail "the window replay closed when its demo ended"
differ=$(compare -metric AE "$out/replay-held.png" "$out/headless/field.png" null: 2>&1) ||
    fail "the held frame is not the demo's last screen ($differ pixels; see $out)"
focus_window
xdotool key space
expect_game_end "at a key in the held replay"

"$binary" --replay "$out/field.vqd" --scale 1 --replay-exit 2>"$out/game.err" &
game_pid=$!
expect_game_end "at the end of its demo with --replay-exit" 30
echo "returning_player: --clock gave one field in two window runs and headless; the replay held it until a key"
