#!/usr/bin/env bash
# display_loss.sh BINARY OUTDIR [RUNS]: the desktop session ends while the game
# plays. The session manager's signal goes to the game, the window manager and
# the X server at once: SIGTERM, SIGINT and SIGHUP in turn, under openbox and
# with no window manager, at the sound question, on a field and while the
# title's tune plays (18 cases). Every run records a demo and keeps its
# settings; it must end within 1 s with 128 + the signal and its one line,
# leave its settings file written whole, and leave a demo that replays headless
# to the screen the window last showed. RUNS runs of each case (1 unless
# given; DISPLAY_LOSS_RUNS=50 for the full count by hand), DISPLAY_LOSS_AT_ONCE
# cases side by side (4), each run on an X server of its own. A run that fails
# is counted and the others go on; OUTDIR/results holds one line a run (case,
# run, seconds to its end, what was wrong or "ok"), and the counts are printed.
set -u
binary=$1 top=$2 runs=${DISPLAY_LOSS_RUNS:-${3:-1}} at_once=${DISPLAY_LOSS_AT_ONCE:-4}
rm -rf "$top" && mkdir -p "$top"
here=$(dirname "$0")
fail() { echo "display_loss: $*" >&2; exit 1; }
# shellcheck source=tests/window/xvfb.sh
source "$here/xvfb.sh"
need_tools Xvfb xdotool xwininfo openbox import convert compare identify timeout

declare -A signal_number=([TERM]=15 [INT]=2 [HUP]=1)

# options_for SCREEN: how a game is started for that screen.
options_for() {
    case $1 in
        sound-question) echo "--skip-credits" ;;
        field) echo "--level 1 --sound off --pace 10" ;;
        tune) echo "--skip-credits --sound on" ;;
    esac
}

# reach SCREEN: the window on SCREEN and held still there, as $out/window-last.png.
reach() {
    if [[ $1 == tune ]]; then
        # No story: the title, whose tune plays for 8 s from the Enter.
        try_focus_window 50 || return 1
        xdotool key n Return
        sleep 0.3
    fi
    screenshot_when_still "$out/window-last.png"
}

# one_run CASE RUN: a game started and reached its screen, the session ended;
# one line in results.
one_run() {
    local case=$1 run=$2 signal manager screen status problem='' line
    IFS=- read -r signal manager screen <<<"$case"
    rm -rf "${out:?}/home" "$out/run.vqd"
    start_xvfb
    [[ $manager == openbox ]] && start_window_manager
    # shellcheck disable=SC2046
    "$binary" --scale 1 --integer-scale $(options_for "$screen") --record "$out/run.vqd" \
        2>"$out/game.err" &
    game_pid=$!
    find_game_window "$game_pid"
    reach "$screen" || fail "$case (run $run): the window did not take the focus"
    kill -s "$signal" "$game_pid" ${manager_pid:+"$manager_pid"} "$xvfb_pid"
    if ! ends_within "$game_pid" 1; then
        problem="still there after 1 s"
        kill -KILL "$game_pid"
    fi
    wait "$game_pid" 2>/dev/null
    status=$?
    game_pid=''
    # SIGHUP resets the X server rather than ending it.
    kill "$xvfb_pid" ${manager_pid:+"$manager_pid"} 2>/dev/null
    wait 2>/dev/null
    xvfb_pid='' manager_pid=''
    line="vardenquest: stopped by SIG$signal"
    local settings=$XDG_CONFIG_HOME/vardenquest/settings
    if [[ -n $problem ]]; then
        :
    elif ((status != 128 + signal_number[$signal])); then
        problem="status $status: '$(tr '\n' '|' <"$out/game.err")'"
    elif [[ $(cat "$out/game.err") != "$line" ]]; then
        problem="stderr '$(tr '\n' '|' <"$out/game.err")'"
    elif ! grep -qx 'size 640 480' "$settings" 2>/dev/null || [[ $(tail -n 1 "$settings") != end ]]; then
        problem="settings not written whole: '$(tr '\n' '|' <"$settings" 2>&1)'"
    elif ! problem=$( (replays_to_last_screen "$out/run.vqd" "$out/window-last.png" "$case") 2>&1); then
        :
    fi
    echo "$case $run $ended_after ${problem:-ok}" >>"$top/results"
}

run_case() {
    local case=$1
    out=$top/$case
    mkdir -p "$out"
    game_pid='' manager_pid='' xvfb_pid=''
    trap end_game_and_display EXIT
    use_game_display
    for run in $(seq "$runs"); do one_run "$case" "$run"; done
}

cases=()
for signal in TERM INT HUP; do
    for manager in openbox none; do
        for screen in sound-question field tune; do cases+=("$signal-$manager-$screen"); done
    done
done
# By hand, DISPLAY_LOSS_CASES="TERM-openbox-field" runs only those.
[[ -n ${DISPLAY_LOSS_CASES:-} ]] && read -r -a cases <<<"$DISPLAY_LOSS_CASES"
for c in "${cases[@]}"; do
    while (($(jobs -rp | wc -l) >= at_once)); do wait -n; done
    (run_case "$c") &
done
wait
for c in "${cases[@]}"; do
    [[ $(grep -c "^$c " "$top/results" 2>/dev/null) -eq $runs ]] ||
        fail "$c could not be run to the end (see above)"
done

# The counts: per case, and the runs that went wrong.
awk '{ total[$1]++; if ($4 != "ok") bad[$1]++; if ($4 == "still") hung[$1]++;
       if ($3 > slowest) slowest = $3 }
     END { for (c in total) printf "%-28s %3d runs %3d wrong %3d hung\n", c, total[c], bad[c], hung[c] | "sort";
           close("sort"); printf "slowest end: %.2f s\n", slowest }' "$top/results"
if grep -v ' ok$' "$top/results" >"$top/wrong"; then
    sed 's/^/display_loss: /' "$top/wrong" | head -n 20 >&2
    fail "$(wc -l <"$top/wrong") of $(wc -l <"$top/results") runs went wrong"
fi
echo "display_loss: ${#cases[@]} cases, $runs run(s) each: every game ended within 1 s with" \
    "its status and line, its settings and a demo that replays to its last screen"
