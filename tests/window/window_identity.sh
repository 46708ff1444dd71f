#!/usr/bin/env bash
# window_identity.sh BINARY DESKTOP_FILE OUTDIR: the window on a private Xvfb
# carries the wizard's portrait as its icon at every size it is drawn at
# (_NET_WM_ICON), and a class (WM_CLASS) that the desktop file's StartupWMClass
# names, so a desktop ties the running window to its launcher.
set -u
binary=$1 desktop=$2 out=$3
rm -rf "$out" && mkdir -p "$out"
fail() { echo "window_identity: $*" >&2; exit 1; }
# shellcheck source=tests/window/xvfb.sh
source "$(dirname "$0")/xvfb.sh"
need_tools Xvfb xdotool xprop timeout
start_game_display
"$binary" --scale 1 2>"$out/game.err" &
game_pid=$!
find_game_window "$game_pid"

class=$(xprop -id "$window" WM_CLASS)
wanted=$(sed -n 's/^StartupWMClass=//p' "$desktop")
[[ -n $wanted ]] || fail "$desktop has no StartupWMClass"
[[ $class == "WM_CLASS(STRING) = \"$wanted\", \"$wanted\"" ]] ||
    fail "the window's class is $class; the desktop file says $wanted"

# The sizes, in order, and the 32 x 32 icon's middle row: the portrait's beard,
# opaque white, between transparent corners.
xprop -id "$window" -notype -f _NET_WM_ICON 32c _NET_WM_ICON >"$out/icon.txt"
tr -c '0-9\n' ' ' <"$out/icon.txt" | tr -s ' ' '\n' | grep -v '^$' >"$out/icon.numbers"
sizes='' at=1 count=$(wc -l <"$out/icon.numbers")
while ((at < count)); do
    size=$(sed -n "${at}p" "$out/icon.numbers")
    sizes+="$size "
    if [[ $size == 32 ]]; then
        corner=$(sed -n "$((at + 2))p" "$out/icon.numbers")
        middle=$(sed -n "$((at + 2 + 24 * 32 + 16))p" "$out/icon.numbers")
    fi
    at=$((at + 2 + size * size))
done
[[ $sizes == '16 24 32 48 64 ' ]] || fail "_NET_WM_ICON holds the sizes '$sizes'"
[[ $corner == 0 ]] || fail "the icon's corner is not transparent: $corner"
[[ $middle == $((0xffffffff)) ]] || fail "the icon's beard is $(printf '%x' "$middle"), not opaque white"
echo "window_identity: WM_CLASS $wanted as the desktop file says; the icon at ${sizes% }"
