#!/usr/bin/env bash
# window_under_wine.sh EXE CLOSE_WINDOW OUTDIR: the Windows build's own window,
# under wine on a private Xvfb with openbox managing it. Keys sent by xdotool
# take it through the credits, the questions, the menu and the instructions to
# a field, each screen pixel for pixel the headless run's at a whole scale;
# Ctrl+F5 saves the screen as the headless shot; Alt+Enter fills the monitor and
# comes back; closing the window, by its close box, taskkill, Alt+F4, Ctrl+C in
# the console (started by vardenquest.com) and the end of the session, ends the game with status 0, the
# window's size kept in %APPDATA% and a demo being recorded written whole. The
# player's folders have names of Ü, Д, é and a CJK name: %APPDATA% is under
# "Документы é", the Pictures folder is "Bilder Ö 写真", the demos go to "Démos 游戏". It
# says how much of a core the game takes waiting at the menu, how soon its first
# frame came and how soon keys reached the screen. Skips, with one line, only
# where wine cannot start. Every wait is bounded.
set -u
exe=$(readlink -f "$1") close_window=$2 out=$3
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "window_under_wine: $*" >&2; exit 1; }
[[ -f $exe ]] || fail "$exe is missing: make windows builds it"
mkdir -p "$out"
out=$(cd "$out" && pwd)
rm -rf "${out:?}"/*.png "$out/home"
# shellcheck source=tests/window/xvfb.sh
source "$here/../window/xvfb.sh"
# shellcheck source=tests/windows/wine.sh
source "$here/wine.sh"
need_tools Xvfb xdotool xwininfo openbox import convert compare identify timeout
# Openbox's own Alt+F4 is taken out, so the key reaches the game's window as on Windows.
sed '/<keybind key="A-F4">/,/<\/keybind>/d' /etc/xdg/openbox/rc.xml >"$out/openbox-rc.xml"
start_wine_window "$out/openbox-rc.xml"
# The player's folders, named as many players' are.
user=$(id -un)
"$wine" reg add 'HKCU\Volatile Environment' /v APPDATA /d "C:\\users\\$user\\Документы é\\AppData" /f \
    >/dev/null 2>&1 || fail "could not move %APPDATA%"
"$wine" reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders' \
    /v 'My Pictures' /t REG_EXPAND_SZ /d "C:\\users\\$user\\Bilder Ö 写真" /f >/dev/null 2>&1 ||
    fail "could not move the Pictures folder"
pictures="$WINEPREFIX/drive_c/users/$user/Bilder Ö 写真"
rm -rf "$pictures" && mkdir -p "$pictures"
demos="$out/Démos 游戏"
mkdir -p "$demos"
# The window's settings, kept in %APPDATA% between runs, start afresh.
settings="$WINEPREFIX/drive_c/users/$user/Документы é/AppData/vardenquest/settings"
rm -f "$settings"

# The headless reference, from the same .exe: the screen after each key.
stages=("n" "Enter" "n" "Enter" "Down" "Enter" "x" "Enter")
xkeys=("n" "Return" "n" "Return" "Down" "Return" "x" "Return")
{
    echo "clock 10:00:00.00"
    stage_script "${stages[@]}"
} >"$out/reference.vqs"
(cd "$out" && timeout 60 "$wine" "$exe" --headless --script reference.vqs --out . --pace 0) ||
    fail "the headless reference run failed"


# start_game ARGS...: the window game under wine; window set to its window.
start_game() {
    "$wine" "$exe" "$@" 2>"$out/game.err" &
    game_pid=$!
    find_game_window "$game_pid" 30 any
    focus_window
}

# expect_end WHEN: the game ends, with status 0, within 10 s.
expect_end() {
    expect_game_end "when its window was closed $1" 10
}

start_game --scale 1 --integer-scale --pace 0 --mute --frame-stats
# The credits' cards are timed: the first key is sent once the first card shows.
wait_for_stage 0
for i in 0 1 2 3 4 5; do
    xdotool key "${xkeys[$i]}"
    wait_for_stage $((i + 1))
done

# Ctrl+F5 at the instructions saves the screen as the headless shot, byte for
# byte, and is no key for the game (any key there returns to the menu).
xdotool key ctrl+F5
saved=''
for _ in $(seq 50); do
    saved=$(sed -n 's/^vardenquest: screenshot saved as //p' "$out/game.err" | tr -d '\r')
    [[ -n $saved ]] && break
    sleep 0.1
done
[[ -n $saved ]] || fail "Ctrl+F5 saved no screenshot: $(cat "$out/game.err")"
saved_unix=$("$wine" winepath -u "$saved" 2>/dev/null | tr -d '\r')
[[ $(dirname "$saved_unix") -ef $pictures ]] || fail "the screenshot $saved is not in the Pictures folder"
cmp -s "$out/stage6.png" "$saved_unix" ||
    fail "the screenshot $saved is not the headless shot of the same screen"
wait_for_stage 6

# Alt+Enter: the picture fills the monitor at a whole scale, and comes back.
toggle_fullscreen 1024 768
wait_for_stage 6 1024 768
toggle_fullscreen 640 480
wait_for_stage 6

# Back to the menu, where the game waits for a key: how much of a core it takes.
xdotool key "${xkeys[6]}"
wait_for_stage 7
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
hertz=$(getconf CLK_TCK)
server=$(prefix_server_pid)
before=$(ticks "$game_pid") server_before=$([[ -n $server ]] && ticks "$server" || echo 0)
seconds=4
sleep "$seconds"
after=$(ticks "$game_pid") server_after=$([[ -n $server ]] && ticks "$server" || echo 0)
idle=$(awk -v t=$((after - before)) -v h="$hertz" -v s="$seconds" 'BEGIN { printf "%.2f", 100 * t / h / s }')
server_idle=$(awk -v t=$((server_after - server_before)) -v h="$hertz" -v s="$seconds" \
    'BEGIN { printf "%.2f", 100 * t / h / s }')
# A wait that spins takes a whole core; a wait that sleeps, none that a tick shows.
awk -v p="$idle" 'BEGIN { exit !(p < 2) }' ||
    fail "waiting at the menu the game took $idle % of a core"

# Play: the field of level 1, its status line the headless run's (the field
# itself follows the clock, so it differs).
xdotool key "${xkeys[7]}"
expected_image "$out/stage8.png" "$out/expected8.png"
convert "$out/expected8.png" -crop 640x16+0+0 +repage "$out/field-status.png"
for _ in $(seq 80); do
    import -window "$window" "png:$out/window8.png" 2>/dev/null &&
        convert "$out/window8.png" -crop 640x16+0+0 +repage "$out/window8-status.png" &&
        compare -metric AE "$out/field-status.png" "$out/window8-status.png" null: 2>/dev/null && break
    sleep 0.25
done
compare -metric AE "$out/field-status.png" "$out/window8-status.png" null: 2>/dev/null ||
    fail "the field's status line is not the headless run's (see $out/window8.png)"

# The close box (the window manager's WM_DELETE_WINDOW) ends the game.
"$close_window" "$window" || fail "could not ask the window to close"
expect_end "by its close box"
# The window is remembered where Windows keeps a program's settings.
grep -qx 'size 640 480' "$settings" 2>/dev/null ||
    fail "the window's settings were not kept in %APPDATA%: $(cat "$settings" 2>&1)"
first_frame=$(sed -n 's/.*the first \([0-9.]*\) ms after start.*/\1/p' "$out/game.err" | tr -d '\r')
key_to_screen=$(sed -n 's/.*key to screen over \([0-9]*\) keys: median \([0-9.]*\) ms.*longest \([0-9.]*\) ms.*/\2 ms (median of \1, longest \3 ms)/p' \
    "$out/game.err" | tr -d '\r')

# taskkill, as another Windows program closes it.
start_game --scale 1 --mute
# This second start read the settings the first one kept.
grep -q "settings are not used" "$out/game.err" && fail "the kept settings were not read: $(cat "$out/game.err")"
"$wine" taskkill /im vardenquest.exe >/dev/null 2>&1 || fail "taskkill could not ask the game to close"
expect_end "by taskkill"

# Alt+F4, Windows's own close.
start_game --scale 1 --mute
xdotool key alt+F4
expect_end "by Alt+F4"

# expect_demo NAME: the demo the run recorded is whole, ends with a stop line and
# replays headless.
expect_demo() {
    [[ -f $demos/$1.vqd ]] || fail "the run closed $2 wrote no demo"
    tail -n 1 "$demos/$1.vqd" | grep -q '^stop ' ||
        fail "the demo of the run closed $2 does not end with a stop line: $(tail -n 1 "$demos/$1.vqd")"
    (cd "$demos" && timeout 60 "$wine" "$exe" --headless --replay "$1.vqd" --out "$1-replay" >/dev/null) ||
        fail "the demo of the run closed $2 does not replay"
}

# Ctrl+C in the console it was started from, by vardenquest.com as a console
# starts it: wine hands a SIGINT to the console program's handlers as Ctrl+C.
rm -f "$demos/ctrl-c.vqd"
"$wine" "${exe%.exe}.com" --scale 1 --mute --record "$demos/ctrl-c.vqd" 2>"$out/game.err" &
game_pid=$!
find_game_window "$game_pid" 30 any
focus_window
kill -INT "$game_pid"
expect_end "by Ctrl+C"
expect_demo ctrl-c "by Ctrl+C"

# The end of the session, which ends the program once the window has been told:
# the settings and the demo are written before that. Windows may end the
# program as soon as WM_ENDSESSION is answered, before the game has closed its
# window itself (a busy machine lets wine do so): ended either way, it is done.
rm -f "$demos/session.vqd" "$settings"
start_game --scale 1 --mute --record "$demos/session.vqd"
timeout 60 "$wine" wineboot --end-session >/dev/null 2>&1 || fail "wineboot could not end the session"
# 137: the kill wine's server gives a program Windows ends.
expect_game_end "by the end of the session" 10 137
expect_demo session "by the end of the session"
grep -qx 'size 640 480' "$settings" 2>/dev/null ||
    fail "the end of the session did not keep the window's settings: $(cat "$settings" 2>&1)"

echo "window_under_wine: every screen pixel for pixel, every close clean; at the menu the game" \
    "took $idle % of a core (wine's server $server_idle %); its first frame came" \
    "${first_frame:-?} ms after it was loaded; key to screen ${key_to_screen:-?}"
