#!/usr/bin/env bash
# measure-journal.sh [--minutes M] [--runs N] [--no-strace] [BUILD_DIR]
#
# The journal's figures in the window under a private Xvfb: a run of M minutes
# (default 30) started with the credits skipped and 255 steps a try, walked on its fields by a key
# every 0.3 to 3 s (now and then a 1 or Enter for the page after a death), then
# left waiting for 20 s and killed. While it plays: the journal thread's CPU in
# % of a core, its wake-ups and its syncs a second (strace of that thread
# alone), and the CPU of the whole game beside it; while it waits: the same.
# Then the journal's size in KB a minute, and continuing it: the window's first
# frame after the start with --continue beside a plain start (--frame-stats),
# and a headless --continue to its first screen, each N times (default 5,
# min / median / max). The 30-minute journal is kept as BUILD_DIR/journal-30min.vqd
# for the page's figure (tools/measure-page.sh --journal).
set -euo pipefail
minutes=30 runs=5 count_syncs=true
while [[ $# -gt 0 ]]; do
    case $1 in
        --no-strace) count_syncs=false; shift ;;
        --minutes) minutes=$2; shift 2 ;;
        --runs) runs=$2; shift 2 ;;
        *) break ;;
    esac
done
build=${1:-build}
game=$(readlink -f "$build/vardenquest")
[[ -x $game ]] || { echo "measure-journal: $game is not built" >&2; exit 1; }
for tool in Xvfb xdotool strace; do
    command -v "$tool" >/dev/null || { echo "measure-journal: $tool is missing" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid='' game_pid='' strace_pid=''
cleanup() {
    [[ -n $strace_pid ]] && kill "$strace_pid" 2>/dev/null || true
    [[ -n $game_pid ]] && kill -KILL "$game_pid" 2>/dev/null || true
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
# shellcheck source=tools/measured_window.sh
source "$(dirname "$0")/measured_window.sh"
start_measured_display
export SDL_AUDIODRIVER=dummy
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_STATE_HOME=$work/home/.local/state
journal=$XDG_STATE_HOME/vardenquest/journal.vqd

pause() { sleep "$(awk -v r="$RANDOM" -v low="$1" -v high="$2" 'BEGIN { printf "%.3f", low + (high - low) * r / 32767 }')"; }
# CPU nanoseconds and context switches of a task.
task_counts() { echo "$(cut -d' ' -f1 "$1/schedstat") $(awk '/ctxt_switches/ { s += $2 } END { print s }' "$1/status")"; }
game_cpu() {
    local total=0
    for task in /proc/"$game_pid"/task/*; do total=$((total + $(cut -d' ' -f1 "$task/schedstat"))); done
    echo "$total"
}

"$game" --scale 1 --skip-credits --pace 40 --steps 255 2>"$work/game.err" &
game_pid=$!
find_window
for key in n Return n Return; do xdotool key "$key"; sleep 0.5; done
sleep 2
xdotool key Return # play
sleep 1
writer=''
for task in /proc/"$game_pid"/task/*; do
    [[ $(cat "$task/comm") == vq-journal ]] && writer=$task
done
[[ -n $writer ]] || { echo "measure-journal: no journal thread in the game" >&2; exit 1; }
# strace stops the thread at each of its calls, which the wake-ups would count:
# with --no-strace they are the thread's own, and the syncs go uncounted.
: >"$work/syncs"
if $count_syncs; then
    strace -qq -e trace=fsync,fdatasync -o "$work/syncs" -p "${writer##*/}" &
    strace_pid=$!
fi
sleep 0.5
read -r writer_cpu0 writer_wakes0 < <(task_counts "$writer")
game_cpu0=$(game_cpu)
start=$(date +%s.%N)
keys=(Left Right Up Down Left Right Up Down Left Right Up Down 1 Return)
end=$(awk -v s="$start" -v m="$minutes" 'BEGIN { printf "%.0f", s + m * 60 }')
while (($(date +%s) < end)) && kill -0 "$game_pid" 2>/dev/null; do
    xdotool key "${keys[RANDOM % ${#keys[@]}]}"
    pause 0.3 3
done
played=$(awk -v s="$start" -v e="$(date +%s.%N)" 'BEGIN { print e - s }')
if ! kill -0 "$game_pid" 2>/dev/null; then
    echo "measure-journal: the run ended by itself after $played s (its last life lost)" >&2
    exit 1
fi
read -r writer_cpu1 writer_wakes1 < <(task_counts "$writer")
game_cpu1=$(game_cpu)
syncs_playing=$(wc -l <"$work/syncs")
# Waiting: once the last of it is synced, a journal with nothing new sleeps.
sleep 2
read -r writer_cpu2 writer_wakes2 < <(task_counts "$writer")
game_cpu2=$(game_cpu)
sleep 20
read -r writer_cpu3 writer_wakes3 < <(task_counts "$writer")
game_cpu3=$(game_cpu)
syncs_waiting=$(($(wc -l <"$work/syncs") - syncs_playing))
if [[ -n $strace_pid ]]; then
    kill "$strace_pid" 2>/dev/null || true
    wait "$strace_pid" 2>/dev/null || true
    strace_pid=''
fi
kill -KILL "$game_pid"
wait "$game_pid" 2>/dev/null || true
game_pid=''
cp "$journal" "$build/journal-30min.vqd"
bytes=$(wc -c <"$journal")

awk -v p="$played" -v c0="$writer_cpu0" -v c1="$writer_cpu1" -v w0="$writer_wakes0" -v w1="$writer_wakes1" \
    -v g0="$game_cpu0" -v g1="$game_cpu1" -v s="$syncs_playing" -v b="$bytes" 'BEGIN {
    printf "played %.0f s (%.1f min), a key every 1.65 s on average\n", p, p / 60
    printf "playing: the journal thread %.4f %% of a core, %.2f wake-ups a second, %.3f syncs a second\n",
        (c1 - c0) / 1e9 / p * 100, (w1 - w0) / p, s / p
    printf "playing: the whole game %.3f %% of a core\n", (g1 - g0) / 1e9 / p * 100
    printf "the journal: %d bytes, %.1f KB a minute of play\n", b, b / 1024 / (p / 60)
}'
awk -v c2="$writer_cpu2" -v c3="$writer_cpu3" -v w2="$writer_wakes2" -v w3="$writer_wakes3" \
    -v g2="$game_cpu2" -v g3="$game_cpu3" -v s="$syncs_waiting" 'BEGIN {
    printf "waiting 20 s: the journal thread %.3f %% of a core, %d wake-ups, %d syncs; the whole game %.3f %%\n",
        (c3 - c2) / 1e9 / 20 * 100, w3 - w2, s, (g3 - g2) / 1e9 / 20 * 100
}'

# Continuing it, N times: the first frame after the start, beside a plain start.
first_frame() {
    "$game" --scale 1 --frame-stats "$@" 2>"$work/stats" &
    game_pid=$!
    find_window
    sleep 1
    kill -TERM "$game_pid"
    wait "$game_pid" 2>/dev/null || true
    game_pid=''
    sed -n 's/.*the first \([0-9.]*\) ms after start.*/\1/p' "$work/stats"
}
summary() { sort -n | awk '{ v[NR] = $1 } END { printf "%s / %s / %s ms\n", v[1], v[int((NR + 1) / 2)], v[NR] }'; }
: >"$work/continued" && : >"$work/plain" && : >"$work/headless"
printf 'shot first\n' >"$work/first.vqs"
for _ in $(seq "$runs"); do
    cp "$build/journal-30min.vqd" "$journal"
    first_frame --continue >>"$work/continued"
    cp "$build/journal-30min.vqd" "$journal"
    first_frame --no-journal >>"$work/plain"
    start=$(date +%s%N)
    "$game" --headless --continue --script "$work/first.vqs" --out "$work" 2>/dev/null
    echo $((($(date +%s%N) - start) / 1000000)) >>"$work/headless"
done
echo "the window's first frame, continuing the $bytes-byte journal: $(summary <"$work/continued")"
echo "the window's first frame, a plain start: $(summary <"$work/plain")"
echo "a headless --continue of it to its first screen: $(summary <"$work/headless")"
