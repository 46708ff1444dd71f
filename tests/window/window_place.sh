#!/usr/bin/env bash
# window_place.sh BINARY CLOSE_WINDOW MAXIMIZE_WINDOW OUTDIR: where the window
# opens, under openbox on a private Xvfb of 1024 x 768. Moved and closed, it
# opens where it was left, start after start (WINDOW_PLACE_STARTS of them, 4
# unless said), within 1 px; a place kept off the desktop opens on it, whole;
# Alt+Enter twice from a maximised window leaves it maximised; closed
# maximised, it opens maximised, and comes back to its own size. A BINARY ending
# in .exe is the Windows build, run under wine (skipped, status 77, where wine
# cannot start); its window is maximised and brought back as Windows does it
# (test-tools/show_window.exe beside it): asked of openbox, wine can take the
# window's new size before it sees the window maximised, and keep that size as
# the one to come back to.
set -u
binary=$1 close_window=$2 maximize_window=$3 out=$4
starts=${WINDOW_PLACE_STARTS:-4}
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "window_place: $*" >&2; exit 1; }
# shellcheck source=tests/window/xvfb.sh
source "$here/xvfb.sh"
need_tools Xvfb xdotool xwininfo xprop openbox timeout
mkdir -p "$out"
out=$(cd "$out" && pwd)
rm -rf "${out:?}/home"
if [[ $binary == *.exe ]]; then
    # The Windows build's own window, under wine; its prefix is made once and kept.
    # shellcheck source=tests/windows/wine.sh
    source "$here/../windows/wine.sh"
    start_wine_window
    settings="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/vardenquest/settings"
    rm -f "$settings"
    game=("$wine" "$binary") owner=any
    show_window=$(dirname "$binary")/test-tools/show_window.exe
    [[ -f $show_window ]] || fail "$show_window is missing: make windows builds it"
    maximize() { timeout 30 "$wine" "$show_window" "${2:-maximise}"; }
    closing=15  # seconds a wine program on a busy machine may take to end
else
    start_game_display
    start_window_manager
    settings=$XDG_CONFIG_HOME/vardenquest/settings
    game=("$binary") owner=''
    maximize() { "$maximize_window" "$@"; }
    closing=5
fi

# client_place: the window's inside on the desktop, "X Y".
client_place() {
    xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
        END { print x, y }'
}

# start_shown: the game started with the options given, its window found and
# settled where the window manager put it (in place).
start_shown() {
    "${game[@]}" --mute "$@" 2>"$out/game.err" &
    game_pid=$!
    find_game_window "$game_pid" 30 $owner
    local before=''
    place=''
    for _ in $(seq 100); do
        xwininfo -id "$window" 2>/dev/null | grep -q IsViewable && place=$(client_place)
        [[ -n $place && $place == "$before" ]] && return 0
        before=$place
        sleep 0.1
    done
    fail "the window never held still (last at $place)"
}

within_1px() {
    local ax ay bx by
    read -r ax ay <<<"$1"
    read -r bx by <<<"$2"
    ((ax - bx <= 1 && bx - ax <= 1 && ay - by <= 1 && by - ay <= 1))
}

# Put somewhere of the player's own, then started and closed again and again.
start_shown --scale 1
xdotool windowmove "$window" 211 97
for _ in $(seq 30); do
    [[ $(client_place) != "$place" ]] && break
    sleep 0.1
done
sleep 0.3
left=$(client_place)
close_game_window "after it was moved" "$closing"
grep -q '^position ' "$settings" || fail "no position was kept: $(cat "$settings")"
for start in $(seq "$starts"); do
    start_shown
    within_1px "$place" "$left" ||
        fail "start $start opened at $place, not where the window was left ($left); the file holds" \
            "$(grep '^position' "$settings")"
    close_game_window "at start $start" "$closing"
done
echo "window_place: $starts starts opened where the window was left, at $left"

# A place off every monitor of today's desktop: on it, whole (the frame's thin
# border aside, which is not known before the window is shown).
printf 'size 640 480\nposition 5000 -3000\nend\n' >"$settings"
start_shown
read -r x y <<<"$place"
((x >= 0 && y >= 0 && x + 640 <= 1024 + 2 && y + 480 <= 768)) ||
    fail "a place off the desktop opened the window at $place, not on the desktop"
close_game_window "after a place off the desktop" "$closing"

# Maximised, Alt+Enter twice: maximised again.
maximized() {
    xprop -id "$window" _NET_WM_STATE | grep -q '_NET_WM_STATE_MAXIMIZED_VERT' &&
        xprop -id "$window" _NET_WM_STATE | grep -q '_NET_WM_STATE_MAXIMIZED_HORZ'
}
start_shown --scale 1
maximize "$window" || fail "could not ask for the window to be maximised"
for _ in $(seq 50); do
    maximized && break
    sleep 0.1
done
maximized || fail "openbox did not maximise the window"
toggle_fullscreen 1024 768
focus_window
xdotool key alt+Return
for _ in $(seq 50); do
    maximized && break
    sleep 0.1
done
maximized || fail "Alt+Enter twice from maximised left the window at" \
    "$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p'), not maximised:" \
    "$(xprop -id "$window" _NET_WM_STATE)"
close_game_window "after Alt+Enter twice from maximised" "$closing"
grep -qx 'maximised yes' "$settings" || fail "a maximised window was not kept so: $(cat "$settings")"
# The Linux window keeps its own size to come back to, not one it passed
# through on the way.
[[ $binary == *.exe ]] || grep -qx 'size 640 480' "$settings" ||
    fail "Alt+Enter twice from maximised kept the size to come back to as" \
        "$(grep '^size' "$settings"), not 640 480"

# Closed maximised, it opens maximised, and comes back to its own size from there.
start_shown
maximized || fail "a window closed maximised opened at $place, not maximised"
maximize "$window" restore || fail "could not ask for the window to come back"
for _ in $(seq 50); do
    maximized || break
    sleep 0.1
done
size=''
for _ in $(seq 50); do
    size=$(xdotool getwindowgeometry "$window" 2>/dev/null | sed -n 's/.*Geometry: //p')
    [[ $size == 640x480 ]] && break
    sleep 0.1
done
[[ $size == 640x480 ]] || fail "a window opened maximised came back to $size, not its own 640x480"
close_game_window "after it came back from maximised" "$closing"
grep -qx 'maximised no' "$settings" || fail "a window closed unmaximised was kept as: $(cat "$settings")"
echo "window_place: a place off the desktop came back onto it; Alt+Enter twice kept the window" \
    "maximised; closed maximised, it opened maximised and came back to its own size"
