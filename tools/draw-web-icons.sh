#!/usr/bin/env bash
# draw-web-icons.sh BINARY FOLDER: draws the page's icons with the game's picture
# tool, as the desktop icons are drawn: the wizard's portrait at 192 and 512
# pixels on a transparent ground, and a maskable one, whose picture stays
# inside the middle circle a launcher may cut it to, on the page's black (the
# hat is the bar's blue).
# The page's icons (platform/web/page/icons/) are these; the suite checks so.
set -eu
binary=$1 folder=$2
mkdir -p "$folder"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for size in 192 512; do
    "$binary" picture wizard-portrait --icon "$size" -o "$work/icon-$size.png"
done
# The safe circle is 80 % of the icon across; a square inside it is 56.6 %.
"$binary" picture wizard-portrait --icon 288 -o "$work/inner.png"
convert -size 512x512 xc:black "$work/inner.png" -gravity center -composite \
    -define png:color-type=2 "$work/icon-maskable-512.png"
mv "$work"/icon-*.png "$folder/"
