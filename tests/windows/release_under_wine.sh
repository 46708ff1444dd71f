#!/usr/bin/env bash
# release_under_wine.sh BUILD_WINDOWS OUTDIR: make windows's release zip holds the
# game's .exe as built, a README for Windows players and the manual as text,
# both with Windows line ends; the installer, run silently under wine, puts the
# game in Program Files with a Start menu entry and an uninstaller that shows the
# game's icon, the installed game starts, and the uninstaller takes all of it
# away again. Skips, with one line, only where
# wine cannot start.
set -u
build=$(readlink -f "$1") out=$2
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "release_under_wine: $*" >&2; exit 1; }
zip_file=$(compgen -G "$build/vardenquest-*-windows.zip" | head -n 1)
[[ -n $zip_file ]] || fail "no release zip in $build: make windows makes it"
version=${zip_file##*/vardenquest-}
version=${version%-windows.zip}
mkdir -p "$out"
out=$(cd "$out" && pwd)

rm -rf "$out/unzipped" && mkdir -p "$out/unzipped"
unzip -q "$zip_file" -d "$out/unzipped" || fail "$zip_file does not unzip"
files=$(cd "$out/unzipped" && find . -type f | sort | tr '\n' ' ')
want="./vardenquest-$version/README.txt ./vardenquest-$version/vardenquest.exe ./vardenquest-$version/vardenquest.txt "
[[ $files == "$want" ]] || fail "the zip holds $files"
folder=$out/unzipped/vardenquest-$version
cmp -s "$folder/vardenquest.exe" "$build/vardenquest.exe" || fail "the zip's .exe is not the one built"
for text in README.txt vardenquest.txt; do
    [[ $(grep -c $'\r$' "$folder/$text") -eq $(wc -l <"$folder/$text") ]] ||
        fail "$text has lines without a Windows line end"
done
grep -q -- '--integer-scale' "$folder/vardenquest.txt" || fail "vardenquest.txt is not the manual"

setup=$build/vardenquest-$version-setup.exe
[[ -f $setup ]] || fail "$setup is missing: make windows makes it (makensis, from nsis)"
# shellcheck source=tests/windows/wine.sh
source "$here/wine.sh"
use_wine "$out/wineprefix"
installed="$WINEPREFIX/drive_c/Program Files/Vardenquest"
menu_entry="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Vardenquest.lnk"
timeout 60 "$wine" "$setup" /S || fail "the installer failed"
for file in vardenquest.exe README.txt vardenquest.txt uninstall.exe; do
    [[ -f $installed/$file ]] || fail "the installer left no $file in Program Files"
done
[[ -f $menu_entry ]] || fail "the installer made no Start menu entry"
# shellcheck source=tests/windows/icon_pixels.sh
source "$here/icon_pixels.sh"
group_icon "$build/vardenquest.exe" "$out/game.ico"
group_icon "$installed/uninstall.exe" "$out/uninstall.ico"
for size in 16 32 48; do
    cmp -s <(icon_rgba "$out/uninstall.ico" "$size") <(icon_rgba "$out/game.ico" "$size") ||
        fail "the uninstaller's $size x $size icon is not the game's"
done
said=$(timeout 60 "$wine" 'C:\Program Files\Vardenquest\vardenquest.exe' --version | tr -d '\r')
[[ $said == "vardenquest $version" ]] || fail "the installed game said '$said'"
timeout 60 "$wine" 'C:\Program Files\Vardenquest\uninstall.exe' /S || fail "the uninstaller failed"
# The uninstaller runs on from a copy of itself: its work is done once the folder is gone.
for _ in $(seq 100); do [[ -e $installed ]] || break; sleep 0.1; done
[[ ! -e $installed ]] || fail "the uninstaller left $(ls "$installed")"
[[ ! -e $menu_entry ]] || fail "the uninstaller left the Start menu entry"
echo "release_under_wine: the zip holds the game, README.txt and vardenquest.txt; the installer and uninstaller work, the uninstaller with the game's icon"
