#!/usr/bin/env bash
# installed_files.sh BUILD_DIR APP_ID OUTDIR: installs the build into a scratch root
# under /usr and checks what a desktop reads there: the game among the games (and
# no lintian overrides, which only the .deb carries), the desktop entry
# (starting it there) and the metainfo pass their validators, every icon is the
# size its folder says with a transparent ground, the scalable icon draws what
# the picture tool draws, and the compressed man page reads.
set -u
build=$1 id=$2 out=$3
rm -rf "$out" && mkdir -p "$out"
fail() { echo "installed_files: $*" >&2; exit 1; }
for tool in desktop-file-validate appstreamcli identify compare rsvg-convert man readelf; do
    command -v "$tool" >/dev/null || fail "$tool is missing (./tools/install-deps.sh test installs it)"
done
# As make install does it: stripped.
DESTDIR=$out/root cmake --install "$build" --prefix /usr --strip >"$out/install.log" 2>&1 ||
    fail "cmake --install failed: $(cat "$out/install.log")"
root=$out/root/usr

desktop=$root/share/applications/$id.desktop
[[ -f $desktop ]] || fail "no desktop entry at $desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate refused $desktop"
grep -qx 'Categories=Game;.*' "$desktop" || fail "the desktop entry is not in the Game category"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry names another icon"
grep -qx "Exec=/usr/games/vardenquest" "$desktop" ||
    fail "the desktop entry does not start /usr/games/vardenquest: $(grep '^Exec=' "$desktop")"
grep -qx "Exec=/usr/games/vardenquest --continue" "$desktop" ||
    fail "the desktop entry has no action that continues the last run: $(grep '^Exec=' "$desktop")"
[[ -x $root/games/vardenquest && ! -e $root/bin/vardenquest ]] ||
    fail "the game is not in /usr/games alone"
[[ ! -e $root/share/lintian ]] || fail "an install outside the .deb has lintian overrides"
for program in games/vardenquest libexec/vardenquest/vardenquest-window; do
    [[ -x $root/$program ]] || fail "no /usr/$program"
    readelf -S "$root/$program" | grep -qE '\.(symtab|debug_info)' && fail "/usr/$program is not stripped"
done

metainfo=$root/share/metainfo/$id.metainfo.xml
[[ -f $metainfo ]] || fail "no metainfo at $metainfo"
# Offline: the screenshot's address is where a publisher puts it, not fetched here.
appstreamcli validate --no-net --pedantic "$metainfo" || fail "appstreamcli refused $metainfo"
# Everything the game is played with: the window's keys and gamepad, the page's touch.
for control in keyboard gamepad touch; do
    grep -q "<control>$control</control>" "$metainfo" || fail "the metainfo does not say the game plays by $control"
done
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo launches another desktop entry"
shot=$(sed -n 's|.*<image[^>]*>.*/\([^/<]*\)</image>.*|\1|p' "$metainfo")
shot_size=$(sed -n 's|.*<image[^>]*width="\([0-9]*\)" height="\([0-9]*\)".*|\1x\2|p' "$metainfo")
# The screenshot is published where the metainfo points, not installed.
[[ ! -e $root/share/vardenquest ]] || fail "the screenshot is installed, though nothing installed names it"
[[ $(identify -format '%wx%h' "$build/dist/screenshots/$shot") == "$shot_size" ]] ||
    fail "the screenshot $shot is not the $shot_size the metainfo says"

for folder in "$root"/share/icons/hicolor/*x*; do
    size=${folder##*/}
    icon=$folder/apps/$id.png
    [[ -f $icon ]] || fail "no icon in $folder"
    [[ $(identify -format '%wx%h %[opaque]' "$icon") == "$size false" ]] ||
        fail "$icon is $(identify -format '%wx%h opaque %[opaque]' "$icon"), not $size with transparency"
done
for size in 16x16 24x24 32x32 48x48 64x64 128x128 256x256; do
    [[ -f $root/share/icons/hicolor/$size/apps/$id.png ]] || fail "no $size icon"
done

# The scalable icon at its own size is the picture tool's icon of that size.
svg=$root/share/icons/hicolor/scalable/apps/$id.svg
[[ -f $svg ]] || fail "no scalable icon"
side=$(sed -n 's|.*<svg [^>]* width="\([0-9]*\)".*|\1|p' "$svg")
rsvg-convert "$svg" -o "$out/scalable.png" || fail "rsvg-convert cannot draw $svg"
"$root/games/vardenquest" picture wizard-portrait --icon "$side" -o "$out/icon-$side.png" ||
    fail "the installed picture tool did not draw the icon"
differ=$(compare -metric AE "$out/icon-$side.png" "$out/scalable.png" null: 2>&1)
[[ $differ == 0 ]] || fail "the scalable icon differs from the $side-pixel icon in $differ pixels"

man=$root/share/man/man6/vardenquest.6.gz
shown=$(MANWIDTH=80 man -l "$man" 2>&1) || fail "man -l $man failed: $shown"
grep -q '^HOW TO PLAY' <<<"$shown" || fail "the installed man page has no HOW TO PLAY"
echo "installed_files: all present and valid"
