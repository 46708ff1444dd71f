#!/usr/bin/env bash
# record-window.sh BINARY CLOSE_WINDOW [NAME...]: records the corpus's window
# demos again, on purpose: the real window on a private Xvfb, keys sent by
# xdotool at a player's irregular pauses, then its summary beside each demo
# (what `verify --json` of this build says). Without NAMEs, all of them. Look at
# what changed before committing (docs/demos.md).
set -u
binary=$(realpath "$1") close_window=$(realpath "$2")
shift 2
here=$(cd "$(dirname "$0")" && pwd)
out=$(mktemp -d)
fail() { echo "record-window: $*" >&2; exit 1; }
# shellcheck source=tests/window/xvfb.sh
source "$here/../window/xvfb.sh"
need_tools Xvfb xdotool xwininfo timeout
start_game_display

# Shift in the credits, a password, three steps at --steps 3 and the wolves,
# the field built again; then the window closed.
play_password_wolves() {
    key 0.31 shift shift
    key 0.77 shift
    key 0.18 shift shift shift
    key 1.9 n
    key 0.23 Return
    key 0.61 n
    key 0.09 Return
    key 2.7 Down
    key 0.35 Down
    key 0.12 Return
    key 0.8 m i r t
    key 0.26 Return
    key 1.4 Left
    key 0.44 Up
    key 0.21 Up
    key 1.1 1
    sleep 2
}

# Shift taps through the credits' timed pauses until the sound question (Shift
# alone gives it nothing), the sound on, a new game, a few steps on Fernmoot and
# Esc: the game ends by itself.
shift_through_the_credits() {
    for _ in $(seq 30); do key 0.4 shift; done
}
play_esc_on_a_field() {
    shift_through_the_credits
    key 0.6 y
    key 0.4 Return
    key 0.9 n
    key 0.3 Return
    key 4.2 Return
    key 2.5 Right
    key 0.27 Right
    key 0.33 Down
    key 0.8 Escape
}

# Type-ahead in the credits, then Ctrl+Break while typing the sound answer.
play_break_at_the_sound_question() {
    key 0.5 a
    shift_through_the_credits
    key 0.4 b
    key 0.7 ctrl+Pause
}

#  NAME                           OPTIONS                  PLAYED BY
corpus=(
    "window-password-wolves|--pace 10 --steps 3|play_password_wolves"
    "window-esc-on-a-field|--pace 40|play_esc_on_a_field"
    "window-break-at-the-sound-question|--pace 25|play_break_at_the_sound_question"
)
for entry in "${corpus[@]}"; do
    IFS='|' read -r name options played <<<"$entry"
    if [[ $# -gt 0 && " $* " != *" $name "* ]]; then continue; fi
    # shellcheck disable=SC2086
    "$binary" --scale 1 $options --record "$out/$name.vqd" 2>"$out/game.err" &
    game_pid=$!
    find_game_window "$game_pid"
    focus_window
    "$played"
    if kill -0 "$game_pid" 2>/dev/null; then
        close_game_window "after $name" 10
    else
        expect_game_end "by itself in $name" 10
    fi
    cp "$out/$name.vqd" "$here/$name.vqd"
    (cd "$here" && "$binary" verify --json "$name.vqd") >"$here/$name.json" ||
        fail "$name: the new demo does not verify: $(cat "$here/$name.json")"
    echo "record-window: $name"
done
rm -rf "$out"
