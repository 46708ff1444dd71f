#!/usr/bin/env bash
# gamepad_under_wine.sh EXE STAND_IN LINUX_DEMO OUTDIR: the Windows build's window
# under wine on a private Xvfb, played with a gamepad alone from the sound
# question: STAND_IN, a stand-in for the system's xinput1_4.dll, put in the wine
# prefix's system32 (the game loads XInput from there only), plays the pad of
# tests/window/pad_walk.sh, plugged in while the game waits, unplugged and
# plugged in again. The keys the game reads are those the Linux window read for
# the same presses (LINUX_DEMO, the demo window.gamepad recorded), Back and
# Start together end the game, and before the pad is plugged in the game waits
# at the question taking no more than it does without one. Skips, with one
# line, only where wine cannot start.
set -u
exe=$(readlink -f "$1") stand_in=$(readlink -f "$2") linux_demo=$3 out=$4
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "gamepad_under_wine: $*" >&2; exit 1; }
for file in "$exe" "$stand_in"; do
    [[ -f $file ]] || fail "$file is missing: make windows builds it"
done
[[ -f $linux_demo ]] || fail "$linux_demo is missing: window.gamepad records it"
mkdir -p "$out"
out=$(cd "$out" && pwd)
rm -rf "$out/home" "$out"/*.vqd "$out"/*.png "$out/pad.script" "$out/pad.log"
# shellcheck source=tests/window/xvfb.sh
source "$here/../window/xvfb.sh"
# shellcheck source=tests/windows/wine.sh
source "$here/wine.sh"
# shellcheck source=tests/window/pad_walk.sh
source "$here/../window/pad_walk.sh"
need_tools Xvfb xdotool xwininfo openbox import compare convert identify timeout
start_wine_window
# The stand-in is the system's XInput, loaded in place of wine's own.
cp "$stand_in" "$WINEPREFIX/drive_c/windows/system32/xinput1_4.dll" ||
    fail "could not put the stand-in XInput into the prefix"
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;xinput1_4=n"
: >"$out/pad.script"
VQ_STAND_IN_PAD=$("$wine" winepath -w "$out/pad.script" 2>/dev/null | tr -d '\r')
VQ_STAND_IN_PAD_LOG=$("$wine" winepath -w "$out/pad.log" 2>/dev/null | tr -d '\r')
export VQ_STAND_IN_PAD VQ_STAND_IN_PAD_LOG
pad() { echo "$*" >>"$out/pad.script"; }

# The sound question, as the window shows it before any key.
printf 'idle\nwait 0.1\nidle\nshot stage0\n' >"$out/reference.vqs"
(cd "$out" && timeout 60 "$wine" "$exe" --headless --skip-credits --script reference.vqs --out .) ||
    fail "the headless reference run failed"

"$wine" "$exe" --scale 1 --integer-scale --pace 10 --steps 9 --skip-credits --no-settings --mute \
    --record "$out/run.vqd" 2>"$out/game.err" &
game_pid=$!
find_game_window "$game_pid" 30 any
focus_window
wait_for_stage 0

# Waiting with no pad plugged in: the stand-in is loaded, and no slot is read.
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
before=$(ticks "$game_pid")
sleep 3
after=$(ticks "$game_pid")
idle=$(awk -v t=$((after - before)) -v h="$(getconf CLK_TCK)" 'BEGIN { printf "%.2f", 100 * t / h / 3 }')
awk -v p="$idle" 'BEGIN { exit !(p < 2) }' ||
    fail "waiting with no pad plugged in the game took $idle % of a core"

pad_walk
pad_end "$out/pad.log"

windows_keys=$(pad_keys "$out/run.vqd")
linux_keys=$(pad_keys "$linux_demo")
[[ -n $windows_keys && $windows_keys == "$linux_keys" ]] ||
    fail "the pad made the keys [$windows_keys] in the Windows window, [$linux_keys] in the Linux one"
echo "gamepad_under_wine: a stand-in XInput pad plugged in twice made the Linux window's keys" \
    "($windows_keys); waiting with none plugged in the game took $idle % of a core"
