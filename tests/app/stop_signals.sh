#!/usr/bin/env bash
# stop_signals.sh BINARY OUTDIR: a headless run stopped by a signal ends through
# its clean-up: status 128 + the signal, one line naming it, no temporary file
# left beside its shots, and a demo being recorded written whole, ending with a
# stop line, that replays to its end. A run killed outright (SIGKILL) leaves no
# shot's picture without its text, and the next run in its folders removes the
# temporaries it left.
set -u
binary=$1 out=$2
rm -rf "$out" && mkdir -p "$out"
fail() { echo "stop_signals: $*" >&2; exit 1; }

# A run that writes a shot at every step of the credits, a second or so long
# (its shots are written beside the game, some 0.25 ms each).
{
    echo 'clock 10:00:00.00 fixed'
    for step in $(seq 3000); do
        echo 'wait 0.005'
        echo "shot step-$step"  # new files: a file replaced is synced first, which is slow
    done
} >"$out/shots.vqs"

declare -A number=([HUP]=1 [INT]=2 [QUIT]=3 [TERM]=15)
# stop_run SIGNAL TRY: the run, stopped a little into it.
stop_run() {
    local signal=$1 try=$2 dir=$out/$1-$2 status
    mkdir -p "$dir/shots"
    "$binary" --headless --script "$out/shots.vqs" --out "$dir/shots" --record "$dir/run.vqd" \
        2>"$dir/err" &
    local pid=$!
    sleep "0.$((RANDOM % 3 + 1))$((RANDOM % 10))"
    kill -"$signal" "$pid"
    wait "$pid"
    status=$?
    leftovers=$(find "$dir" -name '.*part*' | head -n 3)
    [[ -z $leftovers ]] || fail "SIG$signal left temporaries: $leftovers"
    if [[ $status -eq 0 ]]; then return; fi  # it had ended first (counted below)
    [[ $status -eq $((128 + number[$signal])) ]] ||
        fail "SIG$signal ended the run with status $status: $(cat "$dir/err")"
    [[ $(cat "$dir/err") == "vardenquest: stopped by SIG$signal" ]] ||
        fail "SIG$signal said: $(cat "$dir/err")"
    tail -n 1 "$dir/run.vqd" | grep -q '^stop ' ||
        fail "the demo of a run stopped by SIG$signal does not end with a stop line"
    "$binary" --headless --replay "$dir/run.vqd" --out "$dir/replay" 2>"$dir/replay.err" ||
        fail "the demo of a run stopped by SIG$signal does not replay: $(cat "$dir/replay.err")"
    touch "$dir/stopped"
}
# kill_run TRY: the run killed a little into it, where no clean-up can run.
kill_run() {
    local dir=$out/KILL-$1 picture
    mkdir -p "$dir/shots"
    "$binary" --headless --script "$out/shots.vqs" --out "$dir/shots" --record "$dir/run.vqd" \
        2>"$dir/err" &
    local pid=$!
    sleep "0.$((RANDOM % 3 + 1))$((RANDOM % 10))"
    kill -KILL "$pid"
    wait "$pid"
    for picture in "$dir"/shots/*.png; do
        [[ -e $picture ]] || continue
        [[ -e ${picture%.png}.txt ]] || fail "SIGKILL left $picture without its .txt"
    done
    # What the killed run left is stale once no run holds it and some time has
    # passed; the next run writing into those folders clears it away.
    find "$dir" -name '.*part*' -exec touch -d '-1 hour' {} +
    echo idle >"$dir/idle.vqs"
    "$binary" --headless --script "$dir/idle.vqs" --out "$dir/shots" --record "$dir/again.vqd" \
        2>"$dir/again.err" || fail "the run after a SIGKILL failed: $(cat "$dir/again.err")"
    leftovers=$(find "$dir" -name '.*part*' | head -n 3)
    [[ -z $leftovers ]] || fail "the run after a SIGKILL left its temporaries: $leftovers"
}
# Each signal three times, the signals side by side.
pids=()
for signal in HUP INT QUIT TERM; do
    (for try in 1 2 3; do stop_run "$signal" "$try"; done) &
    pids+=($!)
done
for try in 1 2 3 4 5 6; do
    kill_run "$try" &
    pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid" || exit 1; done
stopped=$(find "$out" -name stopped | wc -l)
((stopped >= 8)) || fail "only $stopped of 12 runs were still going when stopped"
echo "stop_signals: $stopped runs stopped by SIGHUP, SIGINT, SIGQUIT and SIGTERM, no temporary" \
    "left; 6 killed, each shot's picture beside its text and their temporaries cleared after"
