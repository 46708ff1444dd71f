#!/usr/bin/env bash
# release_under_wine.sh BUILD_WINDOWS OUTDIR: make windows's release zip holds the
# game's .exe and .com as built, a README for Windows players, the licence note
# of the copyright file and the manual as text, the texts with Windows line ends;
# the installer, run silently under wine, puts the game in Program Files with a
# Start menu entry and an uninstaller that shows the game's icon and is listed
# with its publisher, size and folder; the installed game starts from the
# console program and waits there; and the uninstaller, run while the game's
# window is open, closes the game (its settings kept) and takes all the rest
# away. Skips, with one line, only where wine cannot start.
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
want=$(printf "./vardenquest-$version/%s " LICENCE.txt README.txt vardenquest.com vardenquest.exe vardenquest.txt)
[[ $files == "$want" ]] || fail "the zip holds $files"
folder=$out/unzipped/vardenquest-$version
cmp -s "$folder/vardenquest.exe" "$build/vardenquest.exe" || fail "the zip's .exe is not the one built"
cmp -s "$folder/vardenquest.com" "$build/vardenquest.com" || fail "the zip's .com is not the one built"
holder=$(sed -n 's/^Copyright: *//p' "$build/resources/copyright" | head -n 1)
grep -q "^Copyright $holder"$'\r$' "$folder/LICENCE.txt" &&
    grep -q "^No licence has been granted yet" "$folder/LICENCE.txt" ||
    fail "LICENCE.txt does not say what dist/copyright says: $(cat "$folder/LICENCE.txt")"
for text in README.txt LICENCE.txt vardenquest.txt; do
    [[ $(grep -c $'\r$' "$folder/$text") -eq $(wc -l <"$folder/$text") ]] ||
        fail "$text has lines without a Windows line end"
done
grep -q -- '--integer-scale' "$folder/vardenquest.txt" || fail "vardenquest.txt is not the manual"

setup=$build/vardenquest-$version-setup.exe
[[ -f $setup ]] || fail "$setup is missing: make windows makes it (makensis, from nsis)"
# Explorer's Properties of the installer show the game's version and copyright.
setup_strings=$(wrestool -x --raw --type=16 "$setup" | iconv -f UTF-16LE -t UTF-8 -c | tr -c '[:print:]' '\n')
for entry in ProductName Vardenquest FileVersion "$version" LegalCopyright "Copyright $holder"; do
    grep -qxF "$entry" <<<"$setup_strings" || fail "the installer's version block lacks $entry"
done
# Wine's desktop process keeps the display it first met: the X server comes
# first, for the game the uninstaller closes.
# shellcheck source=tests/window/xvfb.sh
source "$here/../window/xvfb.sh"
need_tools Xvfb xdotool timeout
game_pid='' manager_pid='' xvfb_pid=''
cleanup() {
    end_game_and_display
    stop_wine
}
trap cleanup EXIT
start_xvfb
# shellcheck source=tests/windows/wine.sh
source "$here/wine.sh"
use_wine "$out/wineprefix"
trap cleanup EXIT
installed="$WINEPREFIX/drive_c/Program Files/Vardenquest"
menu_entry="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Vardenquest.lnk"
continue_entry="${menu_entry%.lnk} - continue the last run.lnk"
timeout 60 "$wine" "$setup" /S || fail "the installer failed"
for file in vardenquest.exe vardenquest.com README.txt LICENCE.txt vardenquest.txt uninstall.exe; do
    [[ -f $installed/$file ]] || fail "the installer left no $file in Program Files"
done
[[ -f $menu_entry ]] || fail "the installer made no Start menu entry"
# A shortcut keeps its arguments in UTF-16.
[[ -f $continue_entry ]] && tr -d '\0' <"$continue_entry" | grep -aq -- '--continue' ||
    fail "the installer made no Start menu entry that continues the last run"
# shellcheck source=tests/windows/icon_pixels.sh
source "$here/icon_pixels.sh"
group_icon "$build/vardenquest.exe" "$out/game.ico"
group_icon "$installed/uninstall.exe" "$out/uninstall.ico"
for size in 16 32 48; do
    cmp -s <(icon_rgba "$out/uninstall.ico" "$size") <(icon_rgba "$out/game.ico" "$size") ||
        fail "the uninstaller's $size x $size icon is not the game's"
done
listed=$("$wine" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vardenquest' 2>/dev/null | tr -d '\r')
for entry in "DisplayVersion    REG_SZ    $version" "Publisher    REG_SZ    ${holder#* }" \
    'InstallLocation    REG_SZ    C:\Program Files\Vardenquest' 'EstimatedSize    REG_DWORD    0x'; do
    grep -qF "$entry" <<<"$listed" || fail "the uninstall entry lacks '$entry': $listed"
done
said=$(timeout 60 "$wine" 'C:\Program Files\Vardenquest\vardenquest.exe' --version | tr -d '\r')
[[ $said == "vardenquest $version" ]] || fail "the installed game said '$said'"
# The console program passes the game's streams and status on.
timeout 60 "$wine" 'C:\Program Files\Vardenquest\vardenquest.com' --level 9 >"$out/com.txt" 2>&1
status=$?
said=$(tr -d '\r' <"$out/com.txt")
[[ $status == 2 && $said == *"--level needs a level from 1 to 5"* ]] ||
    fail "vardenquest.com --level 9 ended with $status, saying '$said'"

# Uninstalled while the game plays in its window: the game is closed as its
# close box would, its settings kept, and nothing of the installation is left.
settings="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/vardenquest/settings"
rm -f "$settings"
"$wine" 'C:\Program Files\Vardenquest\vardenquest.exe' --scale 1 --mute 2>"$out/game.err" &
game_pid=$!
find_game_window "$game_pid" 30 any
timeout 60 "$wine" 'C:\Program Files\Vardenquest\uninstall.exe' /S || fail "the uninstaller failed"
expect_game_end "by the uninstaller" 15
[[ -f $settings ]] || fail "the game closed by the uninstaller kept no settings"
# The uninstaller runs on from a copy of itself: its work is done once the folder is gone.
for _ in $(seq 100); do [[ -e $installed ]] || break; sleep 0.1; done
[[ ! -e $installed ]] || fail "the uninstaller left $(ls "$installed")"
[[ ! -e $menu_entry && ! -e $continue_entry ]] || fail "the uninstaller left a Start menu entry"
echo "release_under_wine: the zip holds the game, its console program, README.txt, LICENCE.txt and vardenquest.txt; the installer and uninstaller work, the uninstaller with the game's icon and closing a running game"
