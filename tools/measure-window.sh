#!/usr/bin/env bash
# measure-window.sh [BINARY]: plays to the main menu in a window under Xvfb, then
# reports the CPU the game uses over 10 s of waiting there, and the time from a
# key going down to the frame that shows it (the game's --frame-stats).
set -euo pipefail
binary=${1:-build/vardenquest}
work=$(mktemp -d)
xvfb_pid='' game_pid=''
cleanup() {
    [[ -n $game_pid ]] && kill "$game_pid" 2>/dev/null || true
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
export DISPLAY=:$(tr -d '\n' <"$work/display")
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy

# --pace 0 and Shift (which ends pauses and types nothing) hurry the credits.
"$binary" --scale 2 --pace 0 --frame-stats 2>"$work/stats" &
game_pid=$!
window=''
for _ in $(seq 100); do
    window=$(xdotool search --name '^Vardenquest$' 2>/dev/null | head -n 1) && [[ -n $window ]] && break
    sleep 0.1
done
xdotool windowfocus --sync "$window"
hurry() { for _ in $(seq "$1"); do xdotool key shift; sleep 0.25; done; }
hurry 16                                    # the opening credits
for key in n Return n Return; do            # no sound, no story
    xdotool key "$key"
    hurry 2
done
hurry 8                                     # the title, then the main menu
sleep 1

# Nanoseconds on a CPU per thread (the scheduler's own count: exact, where the
# tick-sampled times of /proc/PID/stat are not): the game's own thread, SDL's
# audio thread, and the rest (the renderer's helpers).
cpu() {
    for task in /proc/"$game_pid"/task/*; do
        local name=other
        [[ ${task##*/} == "$game_pid" ]] && name=game
        [[ $(cat "$task/comm") == SDLAudio* ]] && name=audio
        echo "$name $(cut -d' ' -f1 "$task/schedstat")"
    done
}
cpu >"$work/before"
sleep 10
cpu >"$work/after"
awk 'FNR == NR { before[$1] += $2; next } { after[$1] += $2 }
     END {
         for (n in after) { d = (after[n] - before[n]) / 1e9 / 10 * 100; total += d; part[n] = d }
         printf "CPU at the main menu over 10 s: %.2f %% of one core (game thread %.2f %%, audio thread %.2f %%, others %.2f %%)\n",
             total, part["game"], part["audio"], part["other"]
     }' "$work/before" "$work/after"

# Keys that change the screen: the menu cursor down and up, ten times.
for _ in $(seq 10); do
    xdotool key Down; sleep 0.2
    xdotool key Up; sleep 0.2
done
kill -TERM "$game_pid"
wait "$game_pid" || true
game_pid=''
cat "$work/stats"
