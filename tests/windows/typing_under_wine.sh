#!/usr/bin/env bash
# typing_under_wine.sh NATIVE EXE SEND_UNICODE CLOSE_WINDOW OUTDIR: every way of
# typing reaches the game as the characters typed. On a private Xvfb with a
# German layout, under openbox, xdotool types letters, ä, ö, ü, ß, é and ô
# through the dead keys, and shifted ones, first into the Linux window (NATIVE),
# then into the Windows build's window under wine (EXE); then SEND_UNICODE types
# the same characters into the Windows window with SendInput(KEYEVENTF_UNICODE),
# as on-screen keyboards and automation do, and a euro sign and an emoji, which
# the PC's character set has not. Each run is recorded, and the keys in each
# demo are the same: the characters in the PC's code page, as the game reads
# them. (Keys that bring no character are left out of the comparison: wine's
# input method takes a dead key whole. A key's scan code is left out too: wine
# gives ä, ö, ü and ß scan codes of its own on this layout, and the game reads a
# typed key by its character.) Skips, with one line, only where wine cannot start.
set -u
native=$(readlink -f "$1") exe=$(readlink -f "$2") send_unicode=$(readlink -f "$3")
close_window=$4 out=$5
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "typing_under_wine: $*" >&2; exit 1; }
for file in "$native" "$exe" "$send_unicode"; do
    [[ -f $file ]] || fail "$file is missing: make windows builds it"
done
mkdir -p "$out"
out=$(cd "$out" && pwd)
rm -rf "$out/home" "$out"/*.vqd "$out"/*.png
# shellcheck source=tests/window/xvfb.sh
source "$here/../window/xvfb.sh"
# shellcheck source=tests/windows/wine.sh
source "$here/wine.sh"
need_tools Xvfb xdotool xwininfo openbox setxkbmap import compare convert identify timeout
start_wine_display
# The layout is the X server's, read by wine as it starts.
setxkbmap -display "$DISPLAY" de || fail "setxkbmap could not set a German layout"
use_wine "$out/wineprefix"

# What is typed, and the characters it types: a, ä, ö, ü, ß, é (´ then e), ô (^
# then o), Shift+a and Shift+ä.
xkeys=(a adiaeresis odiaeresis udiaeresis ssharp dead_acute e dead_circumflex o shift+a Adiaeresis)
text='aäöüßéôAÄ'
expected='0x61 0x84 0x94 0x81 0xe1 0x82 0x93 0x41 0x8e'

# The sound question, as the window shows it before any key.
printf 'idle\nwait 0.1\nidle\nshot stage0\n' >"$out/reference.vqs"
"$native" --headless --skip-credits --script "$out/reference.vqs" --out "$out" ||
    fail "the headless reference run failed"

# typed_in NAME HOW GAME...: the game started at the sound question, recording
# NAME.vqd; once its window shows the question, HOW types (xdotool or unicode);
# then the window is closed.
typed_in() {
    local name=$1 how=$2
    shift 2
    "$@" --scale 1 --integer-scale --mute --skip-credits --no-settings --record "$out/$name.vqd" \
        2>"$out/game.err" &
    game_pid=$!
    find_game_window "$game_pid" 30 any
    focus_window
    wait_for_stage 0
    if [[ $how == xdotool ]]; then
        xdotool key --delay 150 "${xkeys[@]}"
    else
        timeout 30 "$wine" "$send_unicode" "$text€😀" || fail "send_unicode could not type"
    fi
    sleep 0.5
    close_game_window "after typing ($name)" 10
}

# strokes NAME: the characters of the keys recorded in NAME.vqd.
strokes() {
    local name list=()
    while read -r name; do
        if [[ $name =~ ^0x([0-9a-f]{2})/ ]]; then
            list+=("0x${BASH_REMATCH[1]}")
        elif ((${#name} == 1)); then
            list+=("$(printf '0x%02x' "'$name")")
        elif [[ $name != none ]]; then
            list+=("$name")
        fi
    done < <(awk '$1 == "key" { print $4 }' "$out/$1.vqd")
    echo "${list[*]}"
}

# expect_typed NAME WHAT: NAME's demo holds the characters typed.
expect_typed() {
    local got
    got=$(strokes "$1")
    [[ $got == "$expected" ]] || fail "$2 reached the game as [$got], not [$expected]"
}

use_game_display
typed_in linux xdotool "$native"
expect_typed linux "typing on the Linux window"
typed_in windows xdotool "$wine" "$exe"
expect_typed windows "typing on the Windows window"
typed_in unicode unicode "$wine" "$exe"
expect_typed unicode "KEYEVENTF_UNICODE on the Windows window"
echo "typing_under_wine: on a German layout the Linux and the Windows windows read $text alike," \
    "and KEYEVENTF_UNICODE typed the same into the Windows window"
