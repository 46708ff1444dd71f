#!/usr/bin/env bash
# measure-wine-window.sh [--runs N] [--seconds S] [EXE]: the Windows build's
# window figures under wine on a private Xvfb (no window manager), N times each
# (default 3), as min / median / max: the time from starting wine to the game's
# window shown (found by xdotool, every 50 ms), the game's first frame after the
# .exe was loaded and the median time from a key (the four keys from the sound
# question to the menu, sent by xdotool) to the frame that shows it (its
# --frame-stats), a bare start
# of the .exe (--version) under wine, and the CPU of the game and of wine's
# server while the game waits for a key at the menu for S seconds (default 10),
# with the times the game's threads woke meanwhile (their context switches).
set -euo pipefail
runs=3 seconds=10
while [[ $# -gt 0 ]]; do
    case $1 in
        --runs) runs=$2; shift 2 ;;
        --seconds) seconds=$2; shift 2 ;;
        *) break ;;
    esac
done
exe=$(readlink -f "${1:-build-windows/vardenquest.exe}")
here=$(cd "$(dirname "$0")" && pwd)
[[ -f $exe ]] || { echo "measure-wine-window: $exe is not built (make windows)" >&2; exit 1; }
out=$(mktemp -d)
fail() { echo "measure-wine-window: $*" >&2; exit 1; }
# shellcheck source=tests/window/xvfb.sh
source "$here/../tests/window/xvfb.sh"
# shellcheck source=tests/windows/wine.sh
source "$here/../tests/windows/wine.sh"
game_pid=''
cleanup() {
    [[ -n $game_pid ]] && kill -KILL "$game_pid" 2>/dev/null || true
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
    stop_wine
    rm -rf "$out"
}
trap cleanup EXIT
start_xvfb
# A prefix kept between measurements: making one takes seconds.
use_wine "$(dirname "$exe")/wine-measure"
trap cleanup EXIT

now() { date +%s.%N; }
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# Every thread's context switches, given up and taken.
switches() { cat "/proc/$1"/task/*/status 2>/dev/null | awk '/ctxt_switches/ { n += $2 } END { print n + 0 }'; }
hertz=$(getconf CLK_TCK)
summary() { sort -g | awk '{ v[NR] = $1 } END { printf "%s / %s / %s", v[1], v[int((NR + 1) / 2)], v[NR] }'; }

: >"$out/version" >"$out/shown" >"$out/loaded" >"$out/keys" >"$out/cpu" >"$out/server" >"$out/wakes"
for _ in $(seq "$runs"); do
    start=$(now)
    "$wine" "$exe" --version >/dev/null
    echo "$(now) $start" | awk '{ printf "%.0f\n", ($1 - $2) * 1000 }' >>"$out/version"

    start=$(now)
    "$wine" "$exe" --scale 1 --mute --frame-stats 2>"$out/game.err" &
    game_pid=$!
    window=''
    for _ in $(seq 300); do
        window=$(xdotool search --onlyvisible --name '^Vardenquest$' 2>/dev/null | head -n 1) || true
        [[ -n $window ]] && break
        sleep 0.05
    done
    [[ -n $window ]] || fail "no window appeared"
    echo "$(now) $start" | awk '{ printf "%.0f\n", ($1 - $2) * 1000 }' >>"$out/shown"
    # The credits run about 16 s; then the sound question, no story, the title,
    # and the menu, which waits.
    sleep 18
    # Wine takes only real key events (XTEST), not those sent to a window.
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    for key in n Return n Return; do xdotool key "$key" 2>/dev/null; sleep 0.5; done
    sleep 4
    import -window "$window" "png:$out/menu.png" 2>/dev/null &&
        convert "$out/menu.png" -crop 640x100+0+60 +repage -format '%k' info: | grep -qv '^1$' ||
        fail "the game did not reach the menu"
    server=$(prefix_server_pid)
    before=$(ticks "$game_pid") server_before=$([[ -n $server ]] && ticks "$server" || echo 0)
    wakes_before=$(switches "$game_pid")
    sleep "$seconds"
    after=$(ticks "$game_pid") server_after=$([[ -n $server ]] && ticks "$server" || echo 0)
    echo $(($(switches "$game_pid") - wakes_before)) >>"$out/wakes"
    awk -v t=$((after - before)) -v h="$hertz" -v s="$seconds" 'BEGIN { printf "%.2f\n", 100 * t / h / s }' >>"$out/cpu"
    awk -v t=$((server_after - server_before)) -v h="$hertz" -v s="$seconds" 'BEGIN { printf "%.2f\n", 100 * t / h / s }' >>"$out/server"
    "$here/../build/close_window" "$window" 2>/dev/null || xdotool windowclose "$window"
    wait "$game_pid" || true
    game_pid=''
    loaded_ms=$(sed -n 's/.*the first \([0-9.]*\) ms after start.*/\1/p' "$out/game.err")
    [[ -n $loaded_ms ]] || fail "the game gave no frame figures: $(cat "$out/game.err")"
    echo "$loaded_ms" >>"$out/loaded"
    key_ms=$(sed -n 's/.*key to screen over [0-9]* keys: median \([0-9.]*\) ms.*/\1/p' "$out/game.err")
    [[ -n $key_ms ]] || fail "the game timed no key: $(cat "$out/game.err")"
    echo "$key_ms" >>"$out/keys"
done
echo "under $("$wine" --version), $runs runs, min / median / max:"
echo "  a start of the .exe (--version), wall:           $(summary <"$out/version") ms"
echo "  start of wine to the window shown (by xdotool):  $(summary <"$out/shown") ms"
echo "  of which the game, from its loading:             $(summary <"$out/loaded") ms"
echo "  key to screen, the median of a run's keys:       $(summary <"$out/keys") ms"
echo "  CPU at the menu over $seconds s, the game:          $(summary <"$out/cpu") % of a core"
echo "  CPU at the menu over $seconds s, wine's server:     $(summary <"$out/server") % of a core"
echo "  wake-ups of the game's threads at the menu:      $(summary <"$out/wakes") in $seconds s"
