#!/usr/bin/env bash
# window_e2e.sh BINARY CLOSE_WINDOW OUTDIR: plays the real binary in a window on
# a private Xvfb, keys sent from outside with xdotool, and compares screenshots
# of the window with what the headless host shows after the same keys, scaled
# as the window scales them (exactly: --scale 1 --integer-scale); checks Ctrl+F5's
# screenshot, and Alt+Enter under a window manager. Closes the window as a window
# manager would, at several points, and wants status 0. Every wait is bounded.
set -u
binary=$1 close_window=$2 out=$3
rm -rf "$out" && mkdir -p "$out"
fail() { echo "window_e2e: $*" >&2; exit 1; }
# shellcheck source=tests/window/xvfb.sh
source "$(dirname "$0")/xvfb.sh"
need_tools Xvfb xdotool xprop xwininfo openbox import convert compare timeout

# Without a display, or with one named that no server answers, the game says so
# in one line and gives status 1.
for display in '' ':9731'; do
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ${display:+DISPLAY=$display} \
        timeout 10 "$binary" 2>"$out/no-display.err"
    status=$?
    [[ $status -eq 1 ]] || fail "with no display '$display' the status was $status, not 1"
    [[ $(wc -l <"$out/no-display.err") -eq 1 ]] && grep -q -- '--headless' "$out/no-display.err" ||
        fail "with no display '$display' stderr was not one line naming --headless: $(cat "$out/no-display.err")"
done

# The same keys on the headless host, a shot after each stage. The stages are
# what a player types to reach the main menu (no sound, no story) and move its
# cursor down a line (an extended key, as the arrows are) and open the
# instructions (640 x 480, where the others are 320 x 200); each answer
# is given twice over (the key, then Enter) so it holds whether a question
# takes one key or a typed line.
stages=("n" "Enter" "n" "Enter" "Down" "Enter")
xkeys=("n" "Return" "n" "Return" "Down" "Return")
stage_script "${stages[@]}" >"$out/reference.vqs"
timeout 60 "$binary" --headless --script "$out/reference.vqs" --out "$out" --pace 0 ||
    fail "the headless reference run failed"

# Starts the game (options in "$@") and waits for its window.
start_game() {
    "$binary" "$@" 2>"$out/game.err" &
    game_pid=$!
    find_game_window "$game_pid"
}

start_game_display
# Screenshots (Ctrl+F5) go under the data folder of this home.
unset XDG_DATA_HOME XDG_PICTURES_DIR

# Closing the window in the middle of the opening credits, where the game is
# in its busy pauses and timed pauses, ends it at once with status 0.
start_game --scale 1
sleep 0.5
close_game_window "during the credits"

# A window destroyed from outside ends the game as a close does, with one line
# instead of Xlib's dump; a --scale larger than the desktop is fitted to it.
for when in 0.5 3; do
    start_game --scale 3
    geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
    [[ $geometry == 640x480 ]] || fail "--scale 3 on a 1024x768 desktop gave a $geometry window"
    sleep "$when"
    xdotool windowclose "$window" || fail "could not destroy the window"
    expect_game_end "when its window was destroyed after ${when}s"
    said=$(cat "$out/game.err")
    want="vardenquest: --scale 3 (1920 x 1440) does not fit the desktop; the window is 640 x 480 (--scale 1)
vardenquest: the window was closed from outside"
    [[ $said == "$want" ]] || fail "the window destroyed after ${when}s said: $said"
done

start_game --scale 1 --integer-scale --pace 0
focus_window

wait_for_stage 0
for i in "${!xkeys[@]}"; do
    xdotool key "${xkeys[$i]}"
    wait_for_stage $((i + 1))
done

# Ctrl+F5 on the instructions saves the screen as the game holds it, and is no
# key for the game: any key there would return to the menu.
last=${#stages[@]}
shots=$HOME/.local/share/vardenquest/screenshots
xdotool key ctrl+F5
for _ in $(seq 50); do compgen -G "$shots/*.png" >/dev/null && break; sleep 0.1; done
saved=$(compgen -G "$shots/*.png" | head -n 1)
[[ -n $saved ]] || fail "Ctrl+F5 saved no screenshot in $shots: $(cat "$out/game.err")"
grep -qF "screenshot saved as $saved" "$out/game.err" || fail "stderr did not name $saved"
differ=$(compare -metric AE "$out/stage$last.png" "$saved" null: 2>&1) ||
    fail "the screenshot is not the screen at its own resolution ($differ pixels differ)"
sleep 0.5
import -window "$window" "png:$out/after-screenshot.png" &&
    compare -metric AE "$out/expected$last.png" "$out/after-screenshot.png" null: 2>/dev/null ||
    fail "Ctrl+F5 reached the game: the instructions went away"

close_game_window "at the instructions"

# The player's options in the window: straight to level 3's field with the
# difficulty set, its status line the one a headless run shows (the field
# itself follows the clock, so it differs).
printf 'idle\nshot level\n' >"$out/level.vqs"
timeout 60 "$binary" --headless --script "$out/level.vqs" --out "$out" --level 3 --steps 42 \
    --sound off --pace 0 || fail "the headless run at level 3 failed"
convert "$out/level.png" -crop 640x16+0+0 +repage "$out/level-status.png"
start_game --scale 1 --integer-scale --level 3 --steps 42 --sound off --pace 0
for _ in $(seq 100); do
    import -window "$window" "png:$out/window-level.png" 2>/dev/null &&
        convert "$out/window-level.png" -crop 640x16+0+0 +repage "$out/window-level-status.png" &&
        compare -metric AE "$out/level-status.png" "$out/window-level-status.png" null: 2>/dev/null &&
        break
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended on the field: $(cat "$out/game.err")"
    sleep 0.1
done
compare -metric AE "$out/level-status.png" "$out/window-level-status.png" null: 2>/dev/null ||
    fail "--level 3 --steps 42 did not show level 3's status line (see $out/window-level.png)"
close_game_window "on a field started with --level"

# Alt+Enter goes to desktop fullscreen and back (it takes a window manager):
# the picture fills the screen, then the window again, and the game's screen
# stays as it was.
start_window_manager
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q window || fail "openbox started but does not say it manages the screen"
# A window made while openbox is still starting can be left unmapped, and the
# game then waits for it to be shown: then start the game again.
for attempt in 1 2 3; do
    "$binary" --scale 1 --integer-scale --pace 0 2>"$out/game.err" &
    game_pid=$!
    shown=''
    for _ in $(seq 50); do
        window=$(xdotool search --onlyvisible --pid "$game_pid" --name '^Vardenquest$' 2>/dev/null |
            head -n 1)
        if [[ -n $window ]]; then
            try_focus_window 25 && shown=yes
            break
        fi
        kill -0 "$game_pid" 2>/dev/null ||
            fail "the game ended before its window opened: $(cat "$out/game.err")$(xvfb_state)"
        sleep 0.1
    done
    [[ -n $shown ]] && break
    kill -KILL "$game_pid" 2>/dev/null
    wait "$game_pid" 2>/dev/null
    game_pid=''
    ((attempt < 3)) || fail "under openbox the window was never shown"
done

wait_for_stage 0
toggle_fullscreen 1024 768
wait_for_stage 0 1024 768
toggle_fullscreen 640 480
wait_for_stage 0
close_game_window "after Alt+Enter"
echo "window_e2e: $((${#stages[@]} + 1)) stages matched the headless screens; Ctrl+F5 saved the screen;" \
    "Alt+Enter went fullscreen and back; --level started on the field; closed with status 0" \
    "during the credits, at the instructions, on that field and after Alt+Enter;" \
    "destroyed from outside with one line and status 0; --scale fitted to the desktop"
