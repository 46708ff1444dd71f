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
for tool in Xvfb xdotool xwininfo import compare timeout; do
    command -v "$tool" >/dev/null || fail "$tool is missing (./tools/install-deps.sh installs it)"
done
start_game_display
export HOME=$out/home XDG_CONFIG_HOME=$out/home/.config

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
for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "a key did not end the held replay"
wait "$game_pid" || fail "the held replay ended with status $?: $(cat "$out/game.err")"
game_pid=''

"$binary" --replay "$out/field.vqd" --scale 1 --replay-exit 2>"$out/game.err" &
game_pid=$!
for _ in $(seq 300); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "with --replay-exit the replay did not close at its end"
wait "$game_pid" || fail "the --replay-exit replay ended with status $?: $(cat "$out/game.err")"
game_pid=''
echo "returning_player: --clock gave one field in two window runs and headless; the replay held it until a key"
