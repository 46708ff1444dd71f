#!/usr/bin/env bash
# windows-release.sh EXE VERSION OUTDIR ICON: the Windows release beside the build:
# OUTDIR/vardenquest-VERSION-windows.zip, holding the .exe, the console's
# vardenquest.com beside it, README.txt for Windows players, LICENCE.txt (what
# the copyright file the build made, OUTDIR/resources/copyright, says) and the man page as plain text (vardenquest.txt), the
# texts with Windows line ends; and, where makensis is installed, the installer
# OUTDIR/vardenquest-VERSION-setup.exe (a Start menu entry and an uninstaller),
# which with its uninstaller shows the game's icon, ICON.
# Each file appears whole or not at all; the zip, and the manual's date in it,
# are the same from any build of one source (SOURCE_DATE_EPOCH, which the build
# sets).
set -euo pipefail
exe=$1 version=$2 out=$3 icon=$4
[[ ${SOURCE_DATE_EPOCH:-} =~ ^[0-9]+$ ]] || {
    echo "windows-release: SOURCE_DATE_EPOCH must be set to seconds since 1970 (the build sets it)" >&2
    exit 2
}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
name=vardenquest-$version
stage=$out/release/$name
rm -rf "$out/release" && mkdir -p "$stage"

crlf() { sed 's/\r*$/\r/' "$1" >"$2"; }
cp "$exe" "$stage/vardenquest.exe"
cp "${exe%.exe}.com" "$stage/vardenquest.com"
crlf "$source_dir/dist/windows/README.txt" "$stage/README.txt"
# The copyright file's holder and its licence paragraph, as a note for players.
copyright_file=$out/resources/copyright
copyright="Copyright $(sed -n 's/^Copyright: *//p' "$copyright_file" | head -n 1)"
publisher=$(sed -n 's/^Copyright: *[0-9, -]* *//p' "$copyright_file" | head -n 1)
{
    echo "Vardenquest $version"
    echo "$copyright"
    echo
    echo "Licence: $(sed -n 's/^License: *//p' "$copyright_file" | head -n 1)"
    sed -n '/^License:/,/^$/{/^ /s/^ //p}' "$copyright_file"
} >"$out/release/licence.txt"
crlf "$out/release/licence.txt" "$stage/LICENCE.txt"
scdoc <"$source_dir/docs/vardenquest.6.scd" >"$out/release/vardenquest.6"
if ! MANWIDTH=78 LC_ALL=C.UTF-8 man --no-hyphenation --no-justification -l "$out/release/vardenquest.6" \
    2>"$out/release/man.log" | col -bx >"$out/release/manual.txt"; then
    echo "windows-release: man could not set the manual as text: $(cat "$out/release/man.log")" >&2
    exit 1
fi
[[ -s $out/release/manual.txt ]] || { echo "windows-release: the man page gave no text" >&2; exit 1; }
crlf "$out/release/manual.txt" "$stage/vardenquest.txt"

"$source_dir/tools/pack-zip.sh" "$out/$name-windows.zip" "$out/release" "$name" \
    "$name/vardenquest.exe" "$name/vardenquest.com" "$name/README.txt" "$name/LICENCE.txt" \
    "$name/vardenquest.txt"

if command -v makensis >/dev/null; then
    setup=$out/$name-setup.exe
    quad=$(echo "$version.0.0.0" | cut -d. -f1-4)
    makensis -V2 -DVERSION="$version" -DVERSION_QUAD="$quad" -DCOPYRIGHT="$copyright" \
        -DPUBLISHER="$publisher" -DFILES="$stage" -DICON="$icon" -DOUTFILE="$setup.part" \
        "$source_dir/dist/windows/installer.nsi" >"$out/release/makensis.log" ||
        { cat "$out/release/makensis.log" >&2; exit 1; }
    mv "$setup.part" "$setup"
fi
