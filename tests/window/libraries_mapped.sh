#!/usr/bin/env bash
# libraries_mapped.sh BUILD_DIR MAPS_AT_EXIT OUTDIR: installs the build into a
# scratch root; there, a headless run, a replay, the verifier and the draw,
# picture and tune tools end with no SDL or X11 library in their process's maps
# (read by the process itself as it ends), and the same installed command
# without --headless opens the window, with SDL mapped, on a private Xvfb.
set -u
build=$1 maps_at_exit=$2 out=$3
rm -rf "$out" && mkdir -p "$out"
fail() { echo "libraries_mapped: $*" >&2; exit 1; }
# shellcheck source=tests/window/xvfb.sh
source "$(dirname "$0")/xvfb.sh"
need_tools Xvfb xdotool timeout
DESTDIR=$out/root cmake --install "$build" --prefix /usr >"$out/install.log" 2>&1 ||
    fail "cmake --install failed: $(cat "$out/install.log")"
binary=$out/root/usr/games/vardenquest
window_libraries='lib(SDL2|X11|xcb|Xext|Xrandr|Xi|Xcursor|wayland|GL|EGL|asound|pulse|pipewire)[-.]'

cat >"$out/menu.vqs" <<'SCRIPT'
clock 08:00:00.00
idle
type n
key Enter
idle
type n
key Enter
idle
shot menu
key Up
key Enter
end
SCRIPT

# mapped NAME COMMAND...: runs the command with the copier preloaded and keeps
# what was mapped as it ended in OUTDIR/NAME.maps.
mapped() {
    local name=$1
    shift
    (cd "$out" && LD_PRELOAD=$maps_at_exit VQ_MAPS_FILE=$out/$name.maps "$@") \
        >"$out/$name.out" 2>"$out/$name.err" ||
        fail "$name ended with status $?: $(head -c 400 "$out/$name.err")"
    grep -q maps_at_exit "$out/$name.maps" 2>/dev/null ||
        fail "$name: the maps were not read as the program ended"
}

mapped headless-script "$binary" --headless --script menu.vqs --pace 0 --record menu.vqd
mapped headless-replay "$binary" --headless --replay menu.vqd --out replay
mapped verify "$binary" verify --json menu.vqd
mapped help "$binary" --help
mapped draw "$binary" draw -o draw.png "BM10,10 R20 D20"
mapped picture "$binary" picture wizard-portrait -o picture.png
mapped tune "$binary" tune "T120 L8 CDEFG"
for maps in "$out"/*.maps; do
    if hits=$(grep -E "$window_libraries" "$maps"); then
        fail "$(basename "$maps" .maps) mapped a window library: $(awk '{print $6}' <<<"$hits" | sort -u | tr '\n' ' ')"
    fi
done

# The same command without --headless: the window, with SDL and X11 mapped.
start_game_display
"$binary" --scale 1 --pace 0 2>"$out/game.err" &
game_pid=$!
find_game_window "$game_pid"
cp "/proc/$game_pid/maps" "$out/window.maps" || fail "cannot read the window's maps"
kill -TERM "$game_pid"
wait "$game_pid"
game_pid=''
for library in libSDL2 libX11; do
    grep -q "$library" "$out/window.maps" || fail "the window has no $library mapped"
done
echo "libraries_mapped: the headless runs and the tools map no window library; the window maps SDL"
