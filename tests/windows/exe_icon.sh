#!/usr/bin/env bash
# exe_icon.sh NATIVE BUILD_WINDOWS OUTDIR: the .exe's icon, which Explorer, the
# Start menu and the zip show, is an RT_GROUP_ICON resource holding the wizard's
# portrait at every size Windows asks for (16, 24, 32 and 48 as bitmaps, 256 as
# a PNG, and those between), each image's pixels those of the native build's
# `picture wizard-portrait --icon SIZE`; the installer shows the same icon.
set -u
native=$1 build=$(readlink -f "$2") out=$3
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "exe_icon: $*" >&2; exit 1; }
for tool in wrestool icotool convert; do
    command -v "$tool" >/dev/null || fail "$tool is missing (./tools/install-deps.sh installs it)"
done
exe=$build/vardenquest.exe
[[ -f $exe ]] || fail "$exe is missing: make windows builds it"
mkdir -p "$out"
# shellcheck source=tests/windows/icon_pixels.sh
source "$here/icon_pixels.sh"

groups=$(wrestool -l -t14 "$exe" | grep -c 'type=group_icon')
[[ $groups -eq 1 ]] || fail "$exe has $groups icon groups, not one"
group_icon "$exe" "$out/exe.ico"
sizes=$(icon_sizes "$out/exe.ico")
for want in 16 24 32 48 256; do
    [[ " $sizes " == *" $want "* ]] || fail "the .exe's icon has no $want x $want image (it has $sizes)"
done
for size in $sizes; do
    "$native" picture wizard-portrait --icon "$size" -o "$out/native-$size.png" ||
        fail "the native picture tool drew no $size x $size icon"
    cmp -s <(icon_rgba "$out/exe.ico" "$size") <(convert "$out/native-$size.png" -depth 8 rgba:-) ||
        fail "the .exe's $size x $size icon is not the picture tool's"
done

setup=$(compgen -G "$build/vardenquest-*-setup.exe" | head -n 1)
[[ -n $setup ]] || fail "no installer in $build: make windows makes it (makensis, from nsis)"
group_icon "$setup" "$out/setup.ico"
for size in 16 32 48; do
    cmp -s <(icon_rgba "$out/setup.ico" "$size") <(icon_rgba "$out/exe.ico" "$size") ||
        fail "the installer's $size x $size icon is not the game's"
done
echo "exe_icon: the .exe's icon holds the portrait at $sizes, the picture tool's pixels; the installer shows it"
