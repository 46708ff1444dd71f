# shellcheck shell=bash
# measured_window.sh: sourced by the window's measurement scripts, which set
# work (a scratch folder): a private Xvfb, DISPLAY set to it and its pid in
# xvfb_pid, and the game's window found and given the keyboard.

start_measured_display() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
    xvfb_pid=$!
    for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
    export DISPLAY=:$(tr -d '\n' <"$work/display")
}

find_window() {
    local window=''
    for _ in $(seq 100); do
        window=$(xdotool search --name '^Vardenquest$' 2>/dev/null | head -n 1) &&
            [[ -n $window ]] && break
        sleep 0.1
    done
    xdotool windowfocus --sync "$window"
}
