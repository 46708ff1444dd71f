#!/usr/bin/env bash
# exe_imports.sh EXE: the Windows build is one file of at most 3 MB that needs no
# DLL beyond those every Windows has (its imports, as objdump -p reads them). It
# is a Windows program and vardenquest.com beside it a console one; neither
# holds a link time (so two builds are the same bytes); both say the version of
# CHANGELOG.md in their version blocks, and the .exe's manifest says it too.
set -u
exe=$1
fail() { echo "exe_imports: $*" >&2; exit 1; }
[[ -f $exe ]] || fail "$exe is missing: make windows builds it"
objdump=$(command -v x86_64-w64-mingw32-objdump || command -v objdump) || fail "no objdump"
size=$(stat -c %s "$exe")
((size <= 3 * 1024 * 1024)) || fail "$exe is $size bytes, more than 3 MB"
# The system's own: the kernel, the C runtime every Windows has, the window,
# drawing and sound libraries.
system='^(kernel32|msvcrt|user32|gdi32|winmm|shell32|ole32|advapi32|ntdll)\.dll$'
imports=$("$objdump" -p "$exe" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u)
[[ -n $imports ]] || fail "objdump found no imports in $exe"
others=$(grep -vE "$system" <<<"$imports" || true)
[[ -z $others ]] || fail "$exe needs DLLs Windows does not ship: $(echo $others)"

version=$(sed -n 's/^## \([0-9.]*\) .*/\1/p' "$(dirname "$0")/../../CHANGELOG.md" | head -n 1)
quad=$(echo "$version.0.0.0" | cut -d. -f1-4)
# version_strings FILE: the version block's strings, one "Name=value" a line.
version_strings() {
    wrestool -x --raw --type=16 "$1" | iconv -f UTF-16LE -t UTF-8 -c | tr -c '[:print:]' '\n' |
        grep -v '^.\?$' | sed -n '/^040904B0$/,/^VarFileInfo$/p' | sed '1d;$d' | paste -d= - -
}
for program in "$exe:2:Vardenquest" "${exe%.exe}.com:3:Vardenquest from a console"; do
    IFS=: read -r file subsystem description <<<"$program"
    [[ -f $file ]] || fail "$file is missing"
    header=$("$objdump" -p "$file")
    grep -q "^Subsystem\s*0000000$subsystem" <<<"$header" ||
        fail "$file is not of subsystem $subsystem: $(grep '^Subsystem' <<<"$header")"
    grep -q "^Time/Date\s*Thu Jan  1 00:00:00 1970" <<<"$header" ||
        fail "$file holds its link time: $(grep '^Time/Date' <<<"$header")"
    strings=$(version_strings "$file")
    for entry in "FileVersion=$version" "ProductVersion=$version" "ProductName=Vardenquest" \
        "FileDescription=$description" "LegalCopyright=Copyright "; do
        grep -q "^$entry" <<<"$strings" || fail "$file's version block lacks $entry: $(echo $strings)"
    done
done
wrestool -x --raw --type=24 "$exe" | grep -q "assemblyIdentity type=\"win32\" name=\"Vardenquest\" version=\"$quad\"" ||
    fail "the manifest's version is not $quad"
echo "exe_imports: $size bytes; imports $(echo $imports); version $version in both programs"
