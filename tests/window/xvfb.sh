# shellcheck shell=bash
# xvfb.sh: sourced by the window tests, which define fail MESSAGE and set out
# (their output folder), binary and, to close a window, close_window. Starts a private X server and finds the
# game's window on it. Every wait is bounded and ends as soon as what it waits
# for is so.

xvfb_pid='' game_pid='' manager_pid=''

# need_tools TOOL...: fails naming the first one that is not installed.
need_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || fail "$tool is missing (./tools/install-deps.sh installs it)"
    done
}

# start_xvfb: a private Xvfb of 1024 x 768, DISPLAY set to it, its pid in xvfb_pid.
#
# -noreset: an X server resets whenever its last client leaves (a game that
# ended, each xdotool call), and while it resets it turns connections away; on
# a busy machine that moment is long enough for a game just started to find
# "no display" or a window manager to die at its start.
#
# Xvfb picks the first display whose lock it can take. Another X server
# starting at the same moment (other test runs on a shared machine), or one
# whose lock file has gone, can hold that display's socket all the same: then
# Xvfb says "already running" and the game would meet the other server. Then
# try display numbers of our own, free of lock and socket.
start_xvfb() {
    local chosen=() number
    for _ in 1 2 3 4 5; do
        rm -f "$out/display"
        Xvfb "${chosen[@]}" -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp \
            3>"$out/display" 2>"$out/xvfb.log" &
        xvfb_pid=$!
        # The number is written once the server listens.
        for _ in $(seq 200); do
            [[ -s $out/display ]] && break
            kill -0 "$xvfb_pid" 2>/dev/null || break
            sleep 0.1
        done
        sleep 0.2
        number=$(tr -d '\n' <"$out/display" 2>/dev/null)
        if [[ -n $number ]] && ! grep -q 'already running' "$out/xvfb.log"; then
            export DISPLAY=:$number
            timeout 10 xdotool getdisplaygeometry >/dev/null 2>&1 && kill -0 "$xvfb_pid" 2>/dev/null &&
                return 0
        fi
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
        xvfb_pid=''
        local n=$((200 + (RANDOM % 700)))
        while [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]]; do n=$((n + 1)); done
        chosen=(":$n")
    done
    fail "Xvfb did not start: $(cat "$out/xvfb.log")"
}

# start_game_display: a private Xvfb as start_xvfb, the game sent to it as
# use_game_display says, and the server, the window manager and the game of
# game_pid (each when set) ended as the test exits, however it ends.
end_game_and_display() {
    # KILL: whatever the game was doing when the test failed.
    [[ -n $game_pid ]] && kill -KILL "$game_pid" 2>/dev/null
    [[ -n $manager_pid ]] && kill "$manager_pid" 2>/dev/null
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
}
start_game_display() {
    trap end_game_and_display EXIT
    start_xvfb
    use_game_display
}

# use_game_display: SDL sent to the X display with no sound card; the window
# keeps its settings, its journal (and Ctrl+F5 its shots) under $out/home, never
# in the home of whoever runs the tests.
use_game_display() {
    export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy HOME=$out/home XDG_CONFIG_HOME=$out/home/.config \
        XDG_STATE_HOME=$out/home/.local/state
    unset WAYLAND_DISPLAY
}

# expect_game_end WHEN [SECONDS [ALSO_OK]]: the game of game_pid ends within SECONDS (5)
# with status 0 (or ALSO_OK), or the test fails, naming WHEN.
expect_game_end() {
    local status also_ok=${3:-0}
    for _ in $(seq "$((${2:-5} * 10))"); do
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$game_pid" 2>/dev/null && fail "the game did not end $1"
    wait "$game_pid"
    status=$?
    game_pid=''
    [[ $status -eq 0 || $status -eq $also_ok ]] ||
        fail "the game ended $1 with status $status: $(cat "$out/game.err")"
}

# ends_within PID [SECONDS]: waits (10 s unless said, whole seconds) for the
# game PID to end, true when it did within them; the seconds it took in ended_after.
ends_within() {
    local pid=$1 start now deadline ended=1
    start=$(date +%s%N)
    deadline=$((start + ${2:-10} * 1000000000))
    while kill -0 "$pid" 2>/dev/null; do
        now=$(date +%s%N)
        if ((now >= deadline)); then
            ended=0
            break
        fi
        sleep 0.02
    done
    ended_after=$(awk -v s="$start" -v e="$(date +%s%N)" 'BEGIN { printf "%.2f", (e - s) / 1e9 }')
    ((ended))
}

# replays_to_last_screen DEMO SHOT WHAT: the demo ends with a stop line and
# replays headless ($binary) to the screen SHOT, as the window (640 x 480, at a
# whole scale) last showed it; a failure names WHAT.
replays_to_last_screen() {
    local demo=$1 shot=$2 what=$3 replayed=$out/replay last
    tail -n 1 "$demo" 2>/dev/null | grep -q '^stop ' ||
        fail "$what: the demo does not end with a stop line: $(tail -n 1 "$demo" 2>&1)"
    rm -rf "$replayed"
    timeout 60 "$binary" --headless --replay "$demo" --out "$replayed" --shot-every 0.05 \
        2>"$out/replay.err" || fail "$what: the demo does not replay: $(cat "$out/replay.err")"
    last=$(find "$replayed" -name 'every-*.png' | sort | tail -n 1)
    [[ -n $last ]] || fail "$what: the replay showed nothing"
    expected_image "$last" "$out/replay-last-window.png"
    compare -metric AE "$shot" "$out/replay-last-window.png" null: 2>/dev/null ||
        fail "$what: the replay's last screen differs from the window's (see $out)"
}

# close_game_window WHEN [SECONDS]: the window closed as a window manager closes
# it ($close_window), and the game's end as expect_game_end wants it.
close_game_window() {
    "$close_window" "$window" || fail "could not ask the window to close $1"
    expect_game_end "when its window was closed $1" "${2:-5}"
}

# start_window_manager [CONFIG]: openbox on the display (with the rc.xml CONFIG
# when given), its pid in manager_pid. Openbox runs its --startup command once it
# has set itself up and manages windows; one that dies at its start is started again.
start_window_manager() {
    local config=()
    [[ -n ${1:-} ]] && config=(--config-file "$1")
    for _ in 1 2 3; do
        rm -f "$out/openbox-ready"
        openbox --sm-disable "${config[@]}" --startup "touch '$out/openbox-ready'" \
            >"$out/openbox.log" 2>&1 &
        manager_pid=$!
        for _ in $(seq 300); do
            [[ -e $out/openbox-ready ]] && return 0
            kill -0 "$manager_pid" 2>/dev/null || break
            sleep 0.1
        done
        kill "$manager_pid" 2>/dev/null
        wait "$manager_pid" 2>/dev/null
        manager_pid=''
    done
    fail "openbox did not start: $(tail -n 5 "$out/openbox.log")$(xvfb_state)"
}

# find_game_window PID [SECONDS] [any]: sets window to the shown window of the
# game PID (a game just ended can leave its window a moment), failing if the
# game ends first or none is shown within SECONDS (30). With "any", the window
# of whatever process shows one (under wine a window is not its program's).
find_game_window() {
    local pid=$1 tenths=$((${2:-30} * 10)) owner=(--pid "$1")
    [[ ${3:-} == any ]] && owner=()
    window=''
    for _ in $(seq "$tenths"); do
        window=$(xdotool search --onlyvisible "${owner[@]}" --name '^Vardenquest$' 2>/dev/null |
            head -n 1)
        [[ -n $window ]] && return 0
        kill -0 "$pid" 2>/dev/null ||
            fail "the game ended before its window opened: $(cat "$out/game.err")$(xvfb_state)"
        sleep 0.1
    done
    fail "no window named Vardenquest appeared$(xvfb_state)"
}

# try_focus_window [TRIES]: gives the window the keyboard. Under a window
# manager it can take a moment to be shown, and only a window shown can have
# the focus.
try_focus_window() {
    local tries=${1:-50}
    for _ in $(seq "$tries"); do
        if xwininfo -id "$window" 2>/dev/null | grep -q IsViewable; then
            timeout 5 xdotool windowfocus --sync "$window" 2>/dev/null && return 0
            [[ -n ${manager_pid:-} ]] && timeout 5 xdotool windowactivate --sync "$window" 2>/dev/null &&
                return 0
        fi
        sleep 0.2
    done
    return 1
}
focus_window() {
    try_focus_window ||
        fail "the window did not take the focus ($(xwininfo -id "$window" 2>&1 | grep -i 'map state'))"
}

# screenshot_when_still FILE: a screenshot of the window once two in a row, a
# third of a second apart, are alike (a field built again, a tune's picture).
screenshot_when_still() {
    local file=$1 before=$1.before.png
    rm -f "$before"
    for _ in $(seq 40); do
        import -window "$window" "png:$file" 2>/dev/null || fail "no screenshot of the window"
        [[ -f $before ]] && compare -metric AE "$before" "$file" null: 2>/dev/null && return 0
        mv "$file" "$before"
        sleep 0.3
    done
    fail "the window never held still (see $before)"
}

# key PAUSE NAME...: each key after its own pause, as a player's come.
key() {
    local pause=$1 name
    shift
    for name in "$@"; do
        sleep "$pause"
        xdotool key "$name"
    done
}

# stage_script KEY...: a headless script that shoots stage0, then after each KEY
# the next stage; each shot a tenth of a second into the wait, as the window is
# seen (the menu draws its cursor after its first poll).
stage_script() {
    local settle=$'idle\nwait 0.1\nidle' i=0 name
    printf '%s\nshot stage0\n' "$settle"
    for name in "$@"; do
        i=$((i + 1))
        printf 'key %s\n%s\nshot stage%d\n' "$name" "$settle" "$i"
    done
}

# For a failure's message: whether the X server is still there.
xvfb_state() {
    [[ -n $xvfb_pid ]] && ! kill -0 "$xvfb_pid" 2>/dev/null &&
        echo " (Xvfb has ended: $(tail -n 3 "$out/xvfb.log"))"
}

# The window (640 x 480 unless said) scales a W x H screen by whole blocks: as
# many pixels down as fit, across the nearest whole number to a 4:3 picture
# (see picture_fit.cpp).
expected_image() {
    local shot=$1 target=$2 outer_width=${3:-640} outer_height=${4:-480} width height
    read -r width height < <(identify -format '%w %h' "$shot")
    local down=$((outer_height / height)) across
    while :; do
        across=$(awk -v d="$down" -v w="$width" -v h="$height" \
            'BEGIN { a = int(d * 4 * h / (3 * w) + 0.5); print (a < 1 ? 1 : a) }')
        ((across * width <= outer_width)) && break
        down=$((down - 1))
    done
    convert "$shot" -sample "$((across * width))x$((down * height))!" -background black \
        -gravity center -extent "${outer_width}x$outer_height" "$target"
}

# wait_for_stage N [W H]: waits (at most about 40 s) for the window to show
# stage N ($out/stageN.png) at a whole scale, failing if the game ($game_pid)
# ends first. Shift alone ends the game's pauses without giving it a key, so the
# credits need not be sat through. With a size (W H) the window must have
# become that size.
wait_for_stage() {
    local n=$1 size=${2:+-$2x$3} differ=''
    expected_image "$out/stage$n.png" "$out/expected$n$size.png" "${2:-640}" "${3:-480}"
    for _ in $(seq 120); do
        import -window "$window" "png:$out/window$n$size.png" 2>/dev/null &&
            differ=$(compare -metric AE "$out/expected$n$size.png" "$out/window$n$size.png" null: 2>&1) &&
            return 0
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended at stage $n: $(cat "$out/game.err")"
        xdotool key shift
        sleep 0.25
    done
    fail "the window never showed stage $n$size ($differ pixels differ; see $out/window$n$size.png)"
}

# toggle_fullscreen W H: Alt+Enter until the window is W x H (a second time only
# if the first was lost: a key that came late would be taken back by a second,
# so the first has long to show).
toggle_fullscreen() {
    local size tenths
    for tenths in 300 100; do
        focus_window
        xdotool key alt+Return
        for _ in $(seq "$tenths"); do
            size=$(xdotool getwindowgeometry "$window" 2>/dev/null | sed -n 's/.*Geometry: //p')
            [[ $size == "$1x$2" ]] && return 0
            sleep 0.1
        done
    done
    fail "Alt+Enter left the window at $size, not $1x$2"
}
