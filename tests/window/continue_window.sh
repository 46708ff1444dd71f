#!/usr/bin/env bash
# continue_window.sh sdl|wine GAME OUTDIR [TIMES]: a run in the window under
# openbox on a private Xvfb (the Linux window, or with "wine" the Windows .exe
# GAME under wine), walked on Fernmoot with keys at a player's irregular
# pauses, killed at a random moment (SIGKILL; under wine taskkill /F) TIMES
# times (default 2), and each time continued with --continue: the window's
# first screen must be, pixel for pixel, the screen a headless --continue of
# the same journal shows first (a script's continue keeps no journal, and
# leaves it as it is), and the run must play on with keys to Esc and end by
# itself. The journal (under wine in %LOCALAPPDATA%\Vardenquest, under a folder
# named with é and 游戏) is then one demo of the whole run: verify gives status
# 0, the end "esc", and the steps of both halves. A kill before the first key
# reached the journal leaves the run before it to continue (none here), and
# counts for none of the TIMES. What each kill lost goes to OUTDIR/losses: the
# keys sent and those the journal kept, and how long before the kill the first
# key lost was sent. Under wine it skips, with one line, only where wine cannot
# start.
set -u
host=$1 game=$(readlink -f "$2") out=$3 times=${4:-2}
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "continue_window: $*" >&2; exit 1; }
[[ -f $game ]] || fail "$game is missing"
rm -rf "$out" && mkdir -p "$out"
out=$(cd "$out" && pwd)
# shellcheck source=tests/window/xvfb.sh
source "$here/xvfb.sh"
need_tools Xvfb xdotool xwininfo openbox import convert compare identify timeout
if [[ $host == wine ]]; then
    # shellcheck source=tests/windows/wine.sh
    source "$here/../windows/wine.sh"
    start_wine_window
    user=$(id -un)
    "$wine" reg add 'HKCU\Volatile Environment' /v LOCALAPPDATA /d "C:\\users\\$user\\Journal é 游戏" /f \
        >/dev/null 2>&1 || fail "could not move %LOCALAPPDATA%"
    state="$WINEPREFIX/drive_c/users/$user/Journal é 游戏/Vardenquest"
    game_command=("$wine" "$game")
    kill_game() { "$wine" taskkill /F /im vardenquest.exe >/dev/null 2>&1; }
    window_owner=any
else
    start_game_display
    start_window_manager
    state=$XDG_STATE_HOME/vardenquest
    game_command=("$game")
    kill_game() { kill -KILL "$game_pid"; }
    window_owner=''
fi
journal=$state/journal.vqd
arrows=(Left Right Up Down)
: >"$out/losses"

now() { date +%s.%N; }
pause() { sleep "$(awk -v r="$RANDOM" -v low="$1" -v high="$2" 'BEGIN { printf "%.3f", low + (high - low) * r / 32767 }')"; }
# The steps a journal holds: its arrow keys on the field.
steps_in() { tr -d '\r' <"$1" | grep -cE '^key [0-9]+ [^ ]+ (Left|Right|Up|Down)$'; }
start_game() {
    "${game_command[@]}" "$@" 2>"$out/game.err" &
    game_pid=$!
    find_game_window "$game_pid" 30 $window_owner
    focus_window
}

continued=0 round=0
while ((continued < times)); do
    round=$((round + 1))
    ((round > 3 * times)) && fail "only $continued of $round runs kept a key in their journal"
    rm -rf "$state"
    start_game --scale 1 --integer-scale --level 1 --sound off --pace 10 --mute
    sleep 1 # the field is built
    sent=() sent_at=()
    for _ in $(seq $((1 + RANDOM % 8))); do
        name=${arrows[RANDOM % 4]}
        xdotool key "$name"
        sent+=("$name") sent_at+=("$(now)")
        pause 0.05 0.4
    done
    pause 0 1.2
    killed_at=$(now)
    kill_game || fail "round $round: the game could not be killed"
    for _ in $(seq 100); do
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$game_pid" 2>/dev/null && fail "round $round: the game outlived its kill"
    wait "$game_pid" 2>/dev/null
    game_pid=''
    kept=0
    [[ -e $journal ]] && kept=$(steps_in "$journal")
    ((kept <= ${#sent[@]})) || fail "round $round: the journal holds $kept steps of ${#sent[@]}"
    lost=$((${#sent[@]} - kept)) span=0
    ((lost > 0)) && span=$(awk -v k="$killed_at" -v s="${sent_at[kept]}" 'BEGIN { printf "%.3f", k - s }')
    echo "round $round: ${#sent[@]} keys sent, $kept kept, $lost lost, the first lost sent $span s before the kill" >>"$out/losses"
    if [[ ! -e $journal ]]; then
        # Not one key reached the journal: the new run never took its place.
        [[ -e $state/journal-next.vqd ]] && grep -q '^key ' "$state/journal-next.vqd" &&
            fail "round $round: a journal with a key did not take the journal's place"
        continue
    fi
    cp "$journal" "$out/killed-$round.vqd"

    # The screen the journal's replay reaches, as a script continuing it sees it first.
    printf 'shot first\n' >"$out/first.vqs"
    (cd "$out" && timeout 60 "${game_command[@]}" --headless --continue --script first.vqs --out . \
        2>"$out/headless.err") || fail "round $round: the headless continue failed: $(cat "$out/headless.err")"
    cmp -s "$journal" "$out/killed-$round.vqd" || fail "round $round: a script's continue changed the journal"
    expected_image "$out/first.png" "$out/expected-$round.png"

    start_game --continue --scale 1 --integer-scale --mute
    screenshot_when_still "$out/window-$round.png"
    differ=$(compare -metric AE "$out/expected-$round.png" "$out/window-$round.png" null: 2>&1) ||
        fail "round $round: the continued window's first screen differs from the journal's in $differ pixels (see $out)"
    after=$((1 + RANDOM % 3))
    for _ in $(seq "$after"); do
        xdotool key "${arrows[RANDOM % 4]}"
        pause 0.1 0.3
    done
    xdotool key Escape
    expect_game_end "after Esc in round $round" 10
    grep -q 'journal' "$out/game.err" && fail "round $round: the continued run said: $(cat "$out/game.err")"
    (cd "$state" && timeout 60 "${game_command[@]}" verify --json journal.vqd) >"$out/verify-$round.json" ||
        fail "round $round: the continued journal does not verify: $(cat "$out/verify-$round.json")"
    grep -q '"ending":"esc"' "$out/verify-$round.json" ||
        fail "round $round: the continued run did not end by Esc: $(cat "$out/verify-$round.json")"
    grep -q "\"steps\":$((kept + after))," "$out/verify-$round.json" ||
        fail "round $round: the summary does not count $kept + $after steps: $(cat "$out/verify-$round.json")"
    continued=$((continued + 1))
done
echo "continue_window: $continued runs killed and continued, of $round killed"
cat "$out/losses"
