#!/usr/bin/env bash
# close_paths.sh BINARY CLOSE_WINDOW WITHHOLD_WINDOWS OUTDIR [TIMES]: every way
# the window can go under a window manager (openbox on a private Xvfb), each
# TIMES times (default 5: a hang that comes 2 times in 3 slips through all five
# with odds of 1 in 243): a close request, the window destroyed, the X
# connection killed, the X server gone, a close after the window was minimised
# and unmapped while a tune played, and SIGTERM, SIGINT, SIGHUP and SIGQUIT on
# each screen in turn (the credits, the sound question, a field, the story, the
# title and its tune, the menu, the instructions, the page of a try out of
# steps, a victory in a window replay), the window first seen to show the
# headless screen where it holds still. The same ways again (but the
# minimise) for a window the manager never shows (WITHHOLD_WINDOWS, as openbox
# can leave a window made while it starts), while the game waits for it to be
# shown. Each must end the game with its status and its one line; the paths
# run side by side, each on its own server. A game still there 10 s after is
# hung. The first run of each signal, of the killed connection and of the
# server gone records a demo, which must replay headless to the last screen the
# window showed. Every run's seconds to its end go to OUTDIR/times.
set -u
binary=$1 close_window=$2 withhold_windows=$3 top=$4 times=${5:-5}
rm -rf "$top" && mkdir -p "$top"
here=$(dirname "$0")
fail() { echo "close_paths: $*" >&2; exit 1; }
# shellcheck source=tests/window/xvfb.sh
source "$here/xvfb.sh"
need_tools Xvfb xdotool xwininfo openbox import convert compare identify timeout

declare -A signal_number=([TERM]=15 [INT]=2 [HUP]=1 [QUIT]=3)
# The screens a signal is sent on, in turn: each signal's runs go on from where
# the one before it left off, so even five runs of each meet every screen.
screens=(credits sound-question field story title menu instructions out-of-steps victory)
declare -A signal_index=([TERM]=0 [INT]=1 [HUP]=2 [QUIT]=3)

# options_for SCREEN: how a game is started to be on that screen.
options_for() {
    case $1 in
        credits) echo "--scale 1" ;;
        sound-question) echo "--scale 1 --skip-credits" ;;
        field) echo "--scale 1 --integer-scale --level 1 --sound off --pace 10" ;;
        story | menu | instructions) echo "--scale 1 --integer-scale --skip-credits --sound off" ;;
        title) echo "--scale 1 --integer-scale --skip-credits --sound on" ;;
        out-of-steps) echo "--scale 1 --integer-scale --level 1 --steps 1 --sound off --pace 10" ;;
        # A window replay of a headless run: the Dark Rider slain, its picture
        # and tune from 0.14 s of the run to its end at 3.3 s.
        victory) echo "--scale 1 --replay $here/../demos/dark-rider-victory.vqd" ;;
    esac
}

# make_references: the headless screens the window must show before a signal
# (SCREEN.png under $out/reference), scaled as the window shows them.
make_references() {
    local ref=$out/reference settle=$'idle\nwait 0.1\nidle'
    mkdir -p "$ref"
    printf '%s\n' "$settle" 'type y' 'key Enter' "$settle" 'shot story' >"$ref/story.vqs"
    printf '%s\n' "$settle" 'type n' 'key Enter' "$settle" 'shot menu' \
        'key Down' 'key Enter' "$settle" 'shot instructions' >"$ref/menu.vqs"
    printf '%s\n' "$settle" 'type n' 'key Enter' 'wait 0.5' 'shot title' >"$ref/title.vqs"
    printf '%s\n' "$settle" 'key Left' "$settle" 'shot out-of-steps' >"$ref/out-of-steps.vqs"
    local run
    for run in story menu title out-of-steps; do
        local options
        options=$(options_for "$run" | sed 's/--scale 1 --integer-scale//')
        # shellcheck disable=SC2086
        timeout 60 "$binary" --headless --script "$ref/$run.vqs" --out "$ref" $options \
            2>"$ref/$run.err" || fail "the headless run to the $run failed: $(cat "$ref/$run.err")"
    done
    for run in story menu instructions title out-of-steps; do
        expected_image "$ref/$run.png" "$ref/$run-window.png"
    done
}

# shows SCREEN: waits (about 9 s at most) for the window to show the headless SCREEN.
shows() {
    local differ=''
    for _ in $(seq 60); do
        import -window "$window" "png:$out/window-now.png" 2>/dev/null &&
            differ=$(compare -metric AE "$out/reference/$1-window.png" "$out/window-now.png" null: 2>&1) &&
            return 0
        kill -0 "$game_pid" 2>/dev/null || fail "$path: the game ended before the $1: $(cat "$out/game.err")"
        sleep 0.15
    done
    fail "$path (run $try): the window never showed the $1 ($differ pixels differ; see $out/window-now.png)"
}

# keys KEY...: typed into the window as a player types them.
keys() {
    local key
    for key in "$@"; do
        xdotool key "$key"
        sleep 0.25
    done
}

# reach SCREEN: from the game's start, on to SCREEN with the keys that lead there.
reach() {
    case $1 in
        credits | sound-question) sleep 0.7 ;;
        field) sleep 1 ;;
        victory) sleep 1.2 ;;
        *)
            try_focus_window 50 || fail "$path: the window did not take the focus"
            case $1 in
                story) keys y Return ;;
                title | menu) keys n Return ;;
                instructions) keys n Return && shows menu && keys Down Return ;;
                out-of-steps) keys Left ;;
            esac
            shows "$1"
            ;;
    esac
}

# The field after two steps, held still: the last screen a recorded run shows.
walk_and_hold() {
    try_focus_window 50 || fail "$path: the window did not take the focus"
    xdotool key Left
    sleep 0.3
    xdotool key Up
    sleep 0.5
    screenshot_when_still "$out/window-last.png"
}

# find_unshown_window: sets window to the window the game has asked to be
# shown, once the manager that withholds it has its request.
find_unshown_window() {
    for _ in $(seq 300); do
        window=$(sed -n "$((requests_before + 1))p" "$out/withheld")
        [[ -n $window ]] && return 0
        kill -0 "$game_pid" 2>/dev/null || fail "$path: the game ended before it asked to show its window"
        sleep 0.1
    done
    fail "$path: the game never asked to show its window"
}

# one_try PATH TRY: a game started, its window gone or the game signalled, its end checked.
one_try() {
    local path=$1 try=$2 screen=credits record=() want_status=0 want_line='' status
    local way=${path#unshown-}
    local signal=${way#signal-}
    [[ $path == signal-* ]] &&
        screen=${screens[$(((try - 2 + signal_index[$signal] * (times - 1)) % ${#screens[@]}))]}
    [[ $path == minimise-during-tune ]] && screen=tune
    [[ $path == unshown-* ]] && screen=opening
    # The first run of each signal and of each lost connection is recorded on a field.
    if [[ $try -eq 1 && ($path == signal-* || $path == kill-connection || $path == server-gone) ]]; then
        screen=field
        record=(--record "$out/run.vqd")
    fi
    local options
    if [[ $screen == tune ]]; then options="--scale 1 --skip-credits --sound on"; else options=$(options_for "$screen"); fi
    [[ $screen == opening ]] && options="--scale 1"
    rm -f "$out/window-last.png"
    [[ $screen == opening ]] && requests_before=$(wc -l <"$out/withheld")
    # Each run finds no journal of the one before it, which would be told of.
    rm -rf "$XDG_STATE_HOME/vardenquest"
    # shellcheck disable=SC2086
    "$binary" $options "${record[@]}" 2>"$out/game.err" &
    game_pid=$!
    if [[ $screen == opening ]]; then find_unshown_window; else find_game_window "$game_pid"; fi
    case $screen in
        opening) ;;
        field) if [[ ${#record[@]} -gt 0 ]]; then walk_and_hold; else reach field; fi ;;
        tune)
            try_focus_window 50 || fail "$path: the window did not take the focus"
            xdotool key n Return # no story: the title and its tune
            sleep 0.5
            xdotool windowminimize "$window"
            sleep 0.3
            xdotool windowunmap "$window"
            sleep 0.3
            ;;
        *) reach "$screen" ;;
    esac
    case $way in
        close-request | minimise-during-tune) "$close_window" "$window" ;;
        destroy)
            xdotool windowclose "$window"
            want_line='vardenquest: the window was closed from outside'
            ;;
        kill-connection)
            xdotool windowkill "$window"
            want_status=1 want_line='vardenquest: the connection to the display was lost'
            ;;
        server-gone)
            kill "$xvfb_pid"
            want_status=1 want_line='vardenquest: the connection to the display was lost'
            ;;
        signal-*)
            kill -"$signal" "$game_pid"
            want_status=$((128 + signal_number[$signal])) want_line="vardenquest: stopped by SIG$signal"
            ;;
    esac
    if ! ends_within "$game_pid"; then
        kill -KILL "$game_pid"
        fail "$path on the $screen (run $try): the game was still there after 10 s"
    fi
    wait "$game_pid"
    status=$?
    game_pid=''
    echo "$path $screen $try $ended_after" >>"$top/times"
    [[ $status -eq $want_status ]] ||
        fail "$path on the $screen (run $try): status $status, not $want_status: $(cat "$out/game.err")"
    [[ $(cat "$out/game.err") == "$want_line" ]] ||
        fail "$path on the $screen (run $try): stderr was '$(cat "$out/game.err")', not '$want_line'"
    [[ ${#record[@]} -gt 0 ]] && replays_to_last_screen "$out/run.vqd" "$out/window-last.png" "$path"
    return 0
}

# start_withholding_manager: a manager that never shows a window, its pid in
# manager_pid; $out/withheld says "ready", then lists the windows it was asked to show.
# The list of the manager before it (its server gone) goes first: until the new
# one has opened the file, its "ready" would be read as this one's, and the
# window it listed counted as asked for.
start_withholding_manager() {
    rm -f "$out/withheld"
    "$withhold_windows" >"$out/withheld" 2>"$out/withheld.err" &
    manager_pid=$!
    for _ in $(seq 100); do
        grep -q '^ready$' "$out/withheld" && return 0
        kill -0 "$manager_pid" 2>/dev/null || fail "withhold_windows ended: $(cat "$out/withheld.err")"
        sleep 0.1
    done
    fail "withhold_windows did not start"
}

# run_path PATH: TIMES tries on a server and window manager of its own.
run_path() {
    path=$1 out=$top/$1
    mkdir -p "$out"
    game_pid='' manager_pid='' xvfb_pid=''
    trap end_game_and_display EXIT
    use_game_display
    [[ $path == signal-* ]] && make_references
    for try in $(seq "$times"); do
        if [[ -z $xvfb_pid ]]; then
            start_xvfb
            if [[ $path == unshown-* ]]; then start_withholding_manager; else start_window_manager; fi
        fi
        one_try "$path" "$try"
        if [[ $path == *server-gone ]]; then
            wait "$manager_pid" 2>/dev/null
            manager_pid='' xvfb_pid=''
        fi
    done
}

paths=(close-request destroy kill-connection server-gone minimise-during-tune
    signal-TERM signal-INT signal-HUP signal-QUIT
    unshown-close-request unshown-destroy unshown-kill-connection unshown-server-gone
    unshown-signal-TERM unshown-signal-INT unshown-signal-HUP unshown-signal-QUIT)
# By hand, CLOSE_PATHS="destroy signal-TERM" runs only those.
[[ -n ${CLOSE_PATHS:-} ]] && read -r -a paths <<<"$CLOSE_PATHS"
pids=()
for p in "${paths[@]}"; do
    (run_path "$p") &
    pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
((failed == 0)) || exit 1
slowest=$(sort -k 4 -n "$top/times" | tail -n 1)
echo "close_paths: ${#paths[@]} ways of ending the window, $times times each under openbox" \
    "or a manager that never shows it, each with its status and line; the slowest: $slowest s"
