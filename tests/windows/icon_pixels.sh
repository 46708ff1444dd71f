# shellcheck shell=bash
# icon_pixels.sh: sourced by the Windows build's tests, which define fail MESSAGE.

# group_icon EXE ICO: writes the program's first icon group (RT_GROUP_ICON, the
# one Explorer shows) as an icon file.
group_icon() {
    wrestool -x -t14 "$1" 2>/dev/null >"$2"
    [[ -s $2 ]] || fail "$1 has no icon (no RT_GROUP_ICON resource)"
}

# icon_rgba ICO SIZE: the SIZE x SIZE image of the icon file as raw RGBA bytes.
icon_rgba() {
    local folder
    folder=$(mktemp -d)
    icotool -x -w "$2" -h "$2" -o "$folder" "$1" 2>/dev/null
    local png
    png=$(compgen -G "$folder/*.png" | head -n 1)
    [[ -n $png ]] || { rm -rf "$folder"; fail "$1 holds no $2 x $2 image"; }
    convert "$png" -depth 8 rgba:-
    rm -rf "$folder"
}

# icon_sizes ICO: the sides of the icon file's images, in order, one line.
icon_sizes() {
    icotool -l "$1" | sed -n 's/.*--width=\([0-9]*\).*/\1/p' | tr '\n' ' ' | sed 's/ $//'
}
