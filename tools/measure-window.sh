#!/usr/bin/env bash
# measure-window.sh [--runs N] [--seconds S] [--dummy-sound] [BUILD_DIR]
#
# The window's figures under a private Xvfb, in one go: the CPU and the wake-ups
# of the game while it waits for a key at the sound question, the story, the
# menu, a field and a victory picture; the CPU of the level-1 victory page with
# its circling stars; the time from start-up to the first frame, with a sound
# device and with none answering; and the time from a key going down to the frame
# that shows it (menu keys and field steps). Every figure is taken N times
# (default 3) and given as min / median / max.
#
# Sound goes to a PulseAudio null sink when pulseaudio is installed, else to
# SDL's dummy driver (or there with --dummy-sound). The victory rows play with vq_window_probe, the game with
# its time of day held at 10:00:00.00, so level 1's items lie where the headless
# script tests/scripts/outcomes/orc_victory.vqs walks.
set -euo pipefail
runs=3 seconds=5 dummy=false
while [[ $# -gt 0 ]]; do
    case $1 in
        --runs) runs=$2; shift 2 ;;
        --seconds) seconds=$2; shift 2 ;;
        --dummy-sound) dummy=true; shift ;;
        *) break ;;
    esac
done
build=${1:-build}
game=$build/vardenquest
probe=$build/vq_window_probe
here=$(cd "$(dirname "$0")" && pwd)
walk=$here/../tests/scripts/outcomes/orc_victory.vqs
for f in "$game" "$probe"; do
    [[ -x $f ]] || { echo "measure-window: $f is not built" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid='' pulse_pid='' game_pid=''
cleanup() {
    [[ -n $game_pid ]] && kill "$game_pid" 2>/dev/null || true
    [[ -n $pulse_pid ]] && kill "$pulse_pid" 2>/dev/null || true
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# shellcheck source=tools/measured_window.sh
source "$here/measured_window.sh"
start_measured_display

sound=dummy
if ! $dummy && command -v pulseaudio >/dev/null 2>&1; then
    mkdir -p "$work/pulse"
    HOME=$work/pulse pulseaudio -n --daemonize=no --exit-idle-time=-1 --disable-shm=yes \
        --load="module-null-sink sink_name=nowhere" \
        --load="module-native-protocol-unix socket=$work/pulse/native auth-anonymous=1" \
        >/dev/null 2>&1 &
    pulse_pid=$!
    for _ in $(seq 50); do [[ -S $work/pulse/native ]] && break; sleep 0.1; done
    [[ -S $work/pulse/native ]] && sound=pulseaudio
fi
export PULSE_SERVER=unix:$work/pulse/native SDL_AUDIODRIVER=$sound
echo "display :${DISPLAY#:}, sound through $sound, $runs runs, $seconds s a waiting figure"

results=$work/results
: >"$results"
record() { echo "$1	$2" >>"$results"; }


# CPU nanoseconds and context switches (wake-ups) of each thread of the game.
threads() {
    for task in /proc/"$game_pid"/task/*; do
        local name=other switches
        [[ ${task##*/} == "$game_pid" ]] && name=game
        [[ $(cat "$task/comm") == SDLAudio* ]] && name=audio
        switches=$(awk '/ctxt_switches/ { s += $2 } END { print s }' "$task/status")
        echo "$name $(cut -d' ' -f1 "$task/schedstat") $switches"
    done
}

# idle STATE: the CPU of the waiting game over $seconds, in % of one core.
idle() {
    sleep 1
    threads >"$work/before"
    sleep "$seconds"
    threads >"$work/after"
    awk -v s="$seconds" -v state="$1" '
        FNR == NR { cpu[$1] -= $2; wake[$1] -= $3; next }
        { cpu[$1] += $2; wake[$1] += $3 }
        END {
            for (n in cpu) { total += cpu[n] }
            printf "%s: all threads %%\t%.3f\n", state, total / 1e9 / s * 100
            printf "%s: game thread %%\t%.3f\n", state, cpu["game"] / 1e9 / s * 100
            printf "%s: audio thread %%\t%.3f\n", state, cpu["audio"] / 1e9 / s * 100
            printf "%s: game thread wake-ups a second\t%.1f\n", state, wake["game"] / s
        }' "$work/before" "$work/after" >>"$results"
}

stop_game() {
    kill -TERM "$game_pid"
    wait "$game_pid" || true
    game_pid=''
}

# key-latency LABEL: the --frame-stats line of the game that just ended.
key_latency() {
    local line
    line=$(grep 'frames shown' "$work/stats" || true)
    [[ $line =~ median\ ([0-9.]+)\ ms ]] && record "key to screen, $1: median ms" "${BASH_REMATCH[1]}"
    [[ $line =~ p99\ ([0-9.]+)\ ms ]] && record "key to screen, $1: p99 ms" "${BASH_REMATCH[1]}"
    return 0
}

hurry() { for _ in $(seq "$1"); do xdotool key shift; sleep 0.25; done; }

for run in $(seq "$runs"); do
    echo "run $run of $runs" >&2

    # The front end: the sound question, the story (its tune played out), the menu.
    "$game" --pace 0 --frame-stats 2>"$work/stats" &
    game_pid=$!
    find_window
    hurry 16                                # the opening credits
    idle "sound question"
    for key in y Return y Return; do xdotool key "$key"; sleep 0.3; done
    xdotool key 1                           # past the heading to the story and its tune
    sleep 7
    idle "story"
    xdotool key 1                           # the title and its tune
    sleep 9
    idle "menu"
    : >"$work/stats"
    stop_game
    # Menu keys alone, for their latency.
    "$game" --pace 0 --sound off --frame-stats 2>"$work/stats" &
    game_pid=$!
    find_window
    hurry 16
    xdotool key n Return
    hurry 8
    sleep 1
    for _ in $(seq 10); do
        xdotool key Down; sleep 0.2
        xdotool key Up; sleep 0.2
    done
    stop_game
    key_latency "menu"

    # Level 1: the field, the walk to the Orc, its picture and its page of stars.
    "$probe" --level 1 --sound on --frame-stats 2>"$work/stats" &
    game_pid=$!
    find_window
    sleep 1
    idle "field"
    sed -n 's/^key //p' "$walk" | head -n 144 | while read -r key; do
        xdotool key "$key"
        sleep 0.06
    done
    sleep 5                                 # the Orc's tune and the pause after it
    idle "victory picture"
    xdotool key x
    idle "victory page with stars"
    stop_game
    key_latency "field steps"

    # Start-up to the first frame, with the sound device and with none answering.
    for device in "$sound" none; do
        if [[ $device == none ]]; then
            env -u SDL_AUDIODRIVER -u PULSE_SERVER \
                AUDIODEV=nowhere "$game" --frame-stats 2>"$work/stats" &
        else
            "$game" --frame-stats 2>"$work/stats" &
        fi
        game_pid=$!
        find_window
        sleep 0.5
        stop_game
        line=$(grep 'frames shown' "$work/stats" || true)
        [[ $line =~ first\ ([0-9.]+)\ ms ]] &&
            record "start-up to the first frame ($device sound device) ms" "${BASH_REMATCH[1]}"
    done
done

echo
awk -F'\t' '
    { if (!($1 in count)) order[++rows] = $1; v[$1, ++count[$1]] = $2 }
    END {
        printf "%-58s %10s %10s %10s\n", "figure", "min", "median", "max"
        for (r = 1; r <= rows; ++r) {
            name = order[r]; n = count[name]
            for (i = 1; i <= n; ++i) s[i] = v[name, i] + 0
            for (i = 2; i <= n; ++i) for (j = i; j > 1 && s[j] < s[j - 1]; --j) {
                t = s[j]; s[j] = s[j - 1]; s[j - 1] = t
            }
            median = n % 2 ? s[(n + 1) / 2] : (s[n / 2] + s[n / 2 + 1]) / 2
            printf "%-58s %10.3f %10.3f %10.3f\n", name, s[1], median, s[n]
        }
    }' "$results"
