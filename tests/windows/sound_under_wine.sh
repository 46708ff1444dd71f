#!/usr/bin/env bash
# sound_under_wine.sh EXE CLOSE_WINDOW OUTDIR: what the Windows build's window
# plays is heard, at the tone log's times. A private PulseAudio server stands
# for the sound card, its one sink a pipe timed by the system clock, as a card
# plays; wine's pulse driver plays the game's waveOut into it, and what the
# sink plays is read from the pipe. (A null sink's monitor was tried first: its
# recording came garbled, tones cut and run together, most likely by the
# rewinds the server makes to mix a stream in at once, which a monitor has
# already passed on.) The window, under wine on a private Xvfb, answers the
# story question and plays the title tune with the bare square (--speaker
# raw); every edge of it, each tone's start and end, falls within 2 ms of the
# headless run's tone log once lined up on the first tone's end (a device
# opened late may cut the first tone's start: that edge alone is left out). A
# run with a dropout, which a busy machine can cause, is told and heard again,
# three runs in all. Then the game waits at the title: its sound stream is
# closed, and it takes no more than 2 % of a core. Skips, with one line, where
# wine or PulseAudio cannot start.
set -u
exe=$(readlink -f "$1") close_window=$2 out=$3
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "sound_under_wine: $*" >&2; exit 1; }
skip() { echo "sound_under_wine: skipped: $*"; exit 77; }
[[ -f $exe ]] || fail "$exe is missing: make windows builds it"
mkdir -p "$out"
out=$(cd "$out" && pwd)
rm -rf "$out/home" "$out/pulse" "$out"/*.png "$out"/*.raw
# shellcheck source=tests/window/xvfb.sh
source "$here/../window/xvfb.sh"
# shellcheck source=tests/windows/wine.sh
source "$here/wine.sh"
need_tools Xvfb xdotool xwininfo openbox import compare convert identify timeout od awk
command -v pulseaudio >/dev/null && command -v pactl >/dev/null ||
    skip "no pulseaudio and pactl (./tools/install-deps.sh windows installs them)"
pulse_pid='' record_pid=''
# The recorder and the sound server first: end_game_and_display waits for
# every child.
cleanup() {
    [[ -n $record_pid ]] && kill "$record_pid" 2>/dev/null
    [[ -n $pulse_pid ]] && kill "$pulse_pid" 2>/dev/null
    wine_window_cleanup
}
export HOME=$out/home
mkdir -p "$HOME"
trap cleanup EXIT

# The sound card: a server of this test's own, on a socket in its folder, with
# one mono sink at the game's rate, which writes what it plays to a pipe.
mkdir -p "$out/pulse"
cat >"$out/pulse/server.pa" <<PA
load-module module-native-protocol-unix auth-anonymous=1 socket=$out/pulse/native
load-module module-pipe-sink sink_name=vq file=$out/pulse/heard.fifo format=s16le rate=48000 channels=1 use_system_clock_for_timing=yes
set-default-sink vq
PA
export PULSE_RUNTIME_PATH=$out/pulse/run PULSE_STATE_PATH=$out/pulse/state
export PULSE_SERVER=unix:$out/pulse/native
pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disable-shm=yes \
    -F "$out/pulse/server.pa" >"$out/pulse/server.log" 2>&1 &
pulse_pid=$!
for _ in $(seq 100); do
    pactl list short sinks 2>/dev/null | grep -q vq && break
    kill -0 "$pulse_pid" 2>/dev/null || skip "pulseaudio cannot start here: $(tail -n 1 "$out/pulse/server.log")"
    sleep 0.1
done
pactl list short sinks 2>/dev/null | grep -q vq || fail "the sink did not come: $(tail -n 3 "$out/pulse/server.log")"

start_wine_display
trap cleanup EXIT
use_wine "$out/wineprefix"
"$wine" reg add 'HKCU\Software\Wine\Drivers' /v Audio /d pulse /f >/dev/null 2>&1 ||
    fail "could not choose wine's pulse driver"

# The headless reference: the story question, and the title's tone log.
printf 'idle\nwait 0.1\nidle\nshot stage0\nkey n\nkey Enter\nidle\nwait 12\n' >"$out/reference.vqs"
(cd "$out" && timeout 60 "$wine" "$exe" --headless --skip-credits --sound on --script reference.vqs \
    --out . --tone-log title.tones) || fail "the headless reference run failed"
[[ -s $out/title.tones ]] || fail "the title played no tune headless"

# The edges the tone log gives: tones one after another sound as one stretch.
awk 'BEGIN { s = 2048 / 1193182 }  # a tick of the tone clock
    $2 == "tone" && $3 > 0 { if (on && $1 == end) { end = $1 + $4; next }
                             if (on) printf "%.5f %.5f\n", start * s, end * s
                             on = 1; start = $1; end = $1 + $4; next }
    END { if (on) printf "%.5f %.5f\n", start * s, end * s }' "$out/title.tones" >"$out/logged.edges"
logged=$(wc -l <"$out/logged.edges")

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# hear_title N: the window plays the title tune, heard into heard-N.raw; then it
# waits at the title with its sound stream closed, taking no CPU.
hear_title() {
    cat "$out/pulse/heard.fifo" >"$out/heard-$1.raw" &
    record_pid=$!
    "$wine" "$exe" --scale 1 --integer-scale --skip-credits --sound on --speaker raw --no-settings \
        2>"$out/game.err" &
    game_pid=$!
    find_game_window "$game_pid" 30 any
    focus_window
    wait_for_stage 0
    xdotool key --delay 100 n Return
    # The tune is over 2.5 s; then the game waits at the title, its stream closed.
    sleep 3
    local closed='' before after
    for _ in $(seq 100); do
        [[ -z $(pactl list short sink-inputs 2>/dev/null) ]] && closed=yes && break
        sleep 0.1
    done
    [[ -n $closed ]] ||
        fail "waiting at the title, the game kept its sound stream open: $(pactl list short sink-inputs)"
    before=$(ticks "$game_pid")
    sleep 3
    after=$(ticks "$game_pid")
    idle=$(awk -v t=$((after - before)) -v h="$(getconf CLK_TCK)" 'BEGIN { printf "%.2f", 100 * t / h / 3 }')
    awk -v p="$idle" 'BEGIN { exit !(p < 2) }' || fail "waiting at the title the game took $idle % of a core"
    kill "$record_pid" 2>/dev/null
    wait "$record_pid" 2>/dev/null
    record_pid=''
    close_game_window "after the title tune" 10
}

# judge N: true when every edge heard in heard-N.raw is the tone log's, within
# 2 ms once lined up on the first tone's end; otherwise verdict says why.
judge() {
    local edges=$out/heard-$1.edges heard
    # Each stretch of sound between 1 ms silences, "START END" in seconds.
    od -An -v -td2 -w2 "$out/heard-$1.raw" | awk -v rate=48000 '
        function quiet(v) { return v < 1000 && v > -1000 }
        { v = $1 + 0
          if (!quiet(v)) { if (!on) { on = 1; start = NR - 1 } last = NR - 1; still = 0 }
          else if (on && ++still >= rate / 1000) { printf "%.5f %.5f\n", start / rate, (last + 1) / rate; on = 0 } }
        END { if (on) printf "%.5f %.5f\n", start / rate, (last + 1) / rate }' >"$edges"
    heard=$(wc -l <"$edges")
    if [[ $heard -ne $logged ]]; then
        verdict="$heard stretches of sound were heard, the tone log has $logged (see $edges)"
        return 1
    fi
    worst=$(paste "$edges" "$out/logged.edges" | awk '
        NR == 1 { shift = $2 - $4 }
        { d = $2 - $4 - shift; if (d < 0) d = -d; if (d > worst) worst = d
          if (NR > 1) { d = $1 - $3 - shift; if (d < 0) d = -d; if (d > worst) worst = d } }
        END { printf "%.2f", worst * 1000 }')
    awk -v w="$worst" 'BEGIN { exit !(w <= 2) }' && return 0
    verdict="an edge of the title tune was heard $worst ms from the tone log's time (see $edges)"
    return 1
}

# A machine busy enough can hold up the game's sound thread past what is
# queued, and the card plays a moment of silence: such a run is told, and the
# tune heard again, up to three times in all. A fault of the game's fails all three.
for attempt in 1 2 3; do
    hear_title "$attempt"
    judge "$attempt" && break
    echo "sound_under_wine: heard $attempt: $verdict" >&2
    ((attempt == 3)) && fail "three times: $verdict"
done
echo "sound_under_wine: the title tune's $logged tones heard through wine's pulse driver, every edge" \
    "within $worst ms of the tone log; waiting at the title the stream was closed and the game took" \
    "$idle % of a core"
