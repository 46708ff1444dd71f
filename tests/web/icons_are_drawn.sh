#!/usr/bin/env bash
# icons_are_drawn.sh BINARY ICONS OUTDIR: the page's icons (ICONS) are, pixel for
# pixel, what tools/draw-web-icons.sh draws with the game's picture tool now.
set -u
binary=$1 icons=$2 out=$3
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$out" && mkdir -p "$out"
"$here/../../tools/draw-web-icons.sh" "$binary" "$out" || { echo "icons_are_drawn: drawing failed" >&2; exit 1; }
for icon in icon-192.png icon-512.png icon-maskable-512.png; do
    differ=$(compare -metric AE "$icons/$icon" "$out/$icon" null: 2>&1) || {
        echo "icons_are_drawn: $icon differs from the picture tool's ($differ pixels);" \
            "tools/draw-web-icons.sh build/vardenquest $icons draws them again" >&2
        exit 1
    }
done
echo "icons_are_drawn: the page's 3 icons are the picture tool's"
