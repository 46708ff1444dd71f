#!/usr/bin/env bash
# exe_imports.sh EXE: the Windows build is one file of at most 3 MB that needs no
# DLL beyond those every Windows has (its imports, as objdump -p reads them).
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
echo "exe_imports: $size bytes; imports $(echo $imports)"
