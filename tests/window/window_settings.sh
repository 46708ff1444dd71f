#!/usr/bin/env bash
# window_settings.sh BINARY CLOSE_WINDOW OUTDIR: the window's settings file under
# openbox on a private Xvfb. A run that sets the scale, fullscreen and volume
# and closes leaves them in $XDG_CONFIG_HOME/vardenquest/settings, and the next
# run starts so; an option wins over the file; a damaged file (cut short, binary
# garbage, an unknown entry, a value out of range) gives one warning and the
# defaults; a config folder that cannot be made gives one warning at close and
# status 0; --no-settings leaves the file as it was.
set -u
binary=$1 close_window=$2 out=$3
rm -rf "$out" && mkdir -p "$out"
fail() { echo "window_settings: $*" >&2; exit 1; }
# shellcheck source=tests/window/xvfb.sh
source "$(dirname "$0")/xvfb.sh"
need_tools Xvfb xdotool xwininfo openbox timeout sha256sum
start_game_display
start_window_manager
settings=$XDG_CONFIG_HOME/vardenquest/settings

# run_and_close WHAT OPTION...: a window opened (its size in size), then closed
# as a window manager does; stderr in $out/game.err.
run_and_close() {
    local what=$1
    shift
    "$binary" "$@" 2>"$out/game.err" &
    game_pid=$!
    find_game_window "$game_pid"
    for _ in $(seq 30); do
        size=$(xdotool getwindowgeometry "$window" 2>/dev/null | sed -n 's/.*Geometry: //p')
        [[ -n $size ]] && break
        sleep 0.1
    done
    sleep 0.5
    size=$(xdotool getwindowgeometry "$window" 2>/dev/null | sed -n 's/.*Geometry: //p')
    close_game_window "after $what" 10
}

run_and_close "with no settings file" --no-settings
default_size=$size
[[ -e $settings ]] && fail "--no-settings wrote $settings"

run_and_close "a first run" --scale 1 --fullscreen --volume 30
[[ -s $out/game.err ]] && fail "a first run said: $(cat "$out/game.err")"
[[ $size == 1024x768 ]] || fail "--fullscreen gave a window of $size"
for entry in 'fullscreen yes' 'scale 1' 'volume 30' 'size 640 480' 'end'; do
    grep -qx "$entry" "$settings" || fail "the settings file holds no '$entry': $(cat "$settings")"
done

run_and_close "a second run"
[[ $size == 1024x768 ]] || fail "the second run did not start fullscreen: $size"
grep -qx 'volume 30' "$settings" || fail "the volume was not kept"
run_and_close "an option over the file" --volume 80
grep -qx 'volume 80' "$settings" || fail "--volume 80 did not win over the file"

# Left windowed at 800 x 600: the next run opens so, unless --scale is given.
printf 'size 800 600\nfullscreen no\nend\n' >"$settings"
run_and_close "a remembered size"
[[ $size == 800x600 ]] || fail "the remembered size gave $size"
printf 'size 800 600\nend\n' >"$settings"
run_and_close "--scale over a remembered size" --scale 1
[[ $size == 640x480 ]] || fail "--scale 1 over a remembered size gave $size"

cp "$settings" "$out/good-settings"
# damaged WHAT SIZE: the file given gives one warning and a window of SIZE, and
# is kept as settings.bad when a new one is written at close.
damaged() {
    local what=$1 expected=$2
    cp "$settings" "$out/damaged"
    rm -f "$settings.bad"
    run_and_close "$what"
    [[ $(wc -l <"$out/game.err") -eq 1 ]] && grep -q 'the window settings are damaged' "$out/game.err" ||
        fail "$what: stderr was not one warning: $(cat "$out/game.err")"
    [[ $size == "$expected" ]] || fail "$what: the window was $size, not $expected"
    grep -qx end "$settings" || fail "$what: the file was not written anew at close"
    cmp -s "$out/damaged" "$settings.bad" || fail "$what: the file was not kept as settings.bad"
}
head -n 3 "$out/good-settings" >"$settings"
damaged "a file cut short" "$default_size"
head -c 300 /dev/urandom >"$settings"
damaged "binary garbage" "$default_size"
printf 'size 800 600\nvolume 101\nend\n' >"$settings"
damaged "a volume out of range" 800x600

# Another version's entry is kept, and so is every entry this one knows; a
# byte-order mark and CRLF line ends are read as any other file.
printf '\xef\xbb\xbfsize 800 600\r\ncolour blue\r\nvolume 42\r\nend\r\n' >"$settings"
rm -f "$settings.bad"
run_and_close "an unknown entry beside known ones"
[[ -s $out/game.err ]] && fail "an unknown entry was warned of: $(cat "$out/game.err")"
[[ $size == 800x600 ]] || fail "a file with an unknown entry gave a window of $size, not 800x600"
for entry in 'colour blue' 'volume 42' 'size 800 600'; do
    grep -qx "$entry" "$settings" || fail "the unknown entry's file lost '$entry': $(cat "$settings")"
done
[[ -e $settings.bad ]] && fail "a file with an unknown entry was kept as settings.bad"

# A config folder that cannot be made: a file stands where it would go.
touch "$out/not-a-folder"
XDG_CONFIG_HOME=$out/not-a-folder run_and_close "an unwritable config folder"
[[ $(wc -l <"$out/game.err") -eq 1 ]] && grep -q 'the window settings are not kept' "$out/game.err" ||
    fail "an unwritable config folder: stderr was not one warning: $(cat "$out/game.err")"

before=$(sha256sum "$settings")
run_and_close "--no-settings over a file" --no-settings --scale 1
[[ $(sha256sum "$settings") == "$before" ]] || fail "--no-settings changed the settings file"
echo "window_settings: kept and restored fullscreen, scale, volume and size; options won;" \
    "3 damaged files gave one warning and were kept; an unknown entry was kept;" \
    "--no-settings left the file alone"
