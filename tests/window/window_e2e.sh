#!/usr/bin/env bash
# window_e2e.sh BINARY CLOSE_WINDOW OUTDIR: plays the real binary in a window on
# a private Xvfb, keys sent from outside with xdotool, and compares screenshots
# of the window with what the headless host shows after the same keys, scaled
# as the window scales them (exactly: --scale 1 --integer-scale). Then closes
# the window as a window manager would and wants status 0. Every wait is bounded.
set -u
binary=$1 close_window=$2 out=$3
rm -rf "$out" && mkdir -p "$out"
fail() { echo "window_e2e: $*" >&2; exit 1; }
for tool in Xvfb xdotool import convert compare timeout; do
    command -v "$tool" >/dev/null || fail "$tool is missing (./tools/install-deps.sh installs it)"
done

# Without a display the game says so in one line and gives status 1.
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 10 "$binary" 2>"$out/no-display.err"
status=$?
[[ $status -eq 1 ]] || fail "with no display the status was $status, not 1"
[[ $(wc -l <"$out/no-display.err") -eq 1 ]] && grep -q -- '--headless' "$out/no-display.err" ||
    fail "with no display stderr was not one line naming --headless: $(cat "$out/no-display.err")"

# The same keys on the headless host, a shot after each stage. The stages are
# what a player types to reach the main menu (no sound, no story) and move its
# cursor down a line (an extended key, as the arrows are); each answer
# is given twice over (the key, then Enter) so it holds whether a question
# takes one key or a typed line. A shot is taken a tenth of a second into
# the wait, as the window is seen: the menu draws its cursor after its first poll.
stages=("n" "Enter" "n" "Enter" "Down")
xkeys=("n" "Return" "n" "Return" "Down")
{
    settle="idle"$'\n'"wait 0.1"$'\n'"idle"
    echo "$settle"
    echo "shot stage0"
    for i in "${!stages[@]}"; do
        echo "key ${stages[$i]}"
        echo "$settle"
        echo "shot stage$((i + 1))"
    done
} >"$out/reference.vqs"
timeout 60 "$binary" --headless --script "$out/reference.vqs" --out "$out" --pace 0 ||
    fail "the headless reference run failed"

# The window scales a W x H screen by whole blocks: as many pixels down as fit
# 480, across the nearest whole number to a 4:3 picture (see picture_fit.cpp).
expected_image() {
    local shot=$1 target=$2 width height
    read -r width height < <(identify -format '%w %h' "$shot")
    local down=$((480 / height)) across
    while :; do
        across=$(awk -v d="$down" -v w="$width" -v h="$height" \
            'BEGIN { a = int(d * 4 * h / (3 * w) + 0.5); print (a < 1 ? 1 : a) }')
        ((across * width <= 640)) && break
        down=$((down - 1))
    done
    convert "$shot" -sample "$((across * width))x$((down * height))!" -background black \
        -gravity center -extent 640x480 "$target"
}

xvfb_pid='' game_pid=''
cleanup() {
    [[ -n $game_pid ]] && kill "$game_pid" 2>/dev/null
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$out/display" 2>"$out/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s $out/display ]] && break; sleep 0.1; done
[[ -s $out/display ]] || fail "Xvfb did not start: $(cat "$out/xvfb.log")"
export DISPLAY=:$(tr -d '\n' <"$out/display")
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
unset WAYLAND_DISPLAY

"$binary" --scale 1 --integer-scale --pace 0 2>"$out/game.err" &
game_pid=$!
window=''
for _ in $(seq 100); do
    window=$(xdotool search --name '^Vardenquest$' 2>/dev/null | head -n 1)
    [[ -n $window ]] && break
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended before its window opened: $(cat "$out/game.err")"
    sleep 0.1
done
[[ -n $window ]] || fail "no window named Vardenquest appeared"
timeout 10 xdotool windowfocus --sync "$window" || fail "the window did not take the focus"

# Waits (at most about 40 s) for the window to show stage N. Shift alone ends the
# game's pauses without giving it a key, so the credits need not be sat through.
wait_for_stage() {
    local n=$1 differ=''
    expected_image "$out/stage$n.png" "$out/expected$n.png"
    for _ in $(seq 120); do
        import -window "$window" "png:$out/window$n.png" 2>/dev/null &&
            differ=$(compare -metric AE "$out/expected$n.png" "$out/window$n.png" null: 2>&1) &&
            return 0
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended at stage $n: $(cat "$out/game.err")"
        xdotool key shift
        sleep 0.25
    done
    fail "the window never showed stage $n ($differ pixels differ; see $out/window$n.png)"
}

wait_for_stage 0
for i in "${!xkeys[@]}"; do
    xdotool key "${xkeys[$i]}"
    wait_for_stage $((i + 1))
done

"$close_window" "$window" || fail "could not ask the window to close"
for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not end when its window was closed"
wait "$game_pid"
status=$?
game_pid=''
[[ $status -eq 0 ]] || fail "closing the window ended the game with status $status"
echo "window_e2e: $((${#stages[@]} + 1)) stages matched the headless screens; closed with status 0"
