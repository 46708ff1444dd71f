#!/usr/bin/env bash
# unicode_paths.sh NATIVE EXE OUTDIR: the Windows build (EXE, under wine) in
# folders named with é, Ü, Д, a CJK name and spaces: a headless run with its
# shots, tone log and recorded demo, by relative and by absolute Windows paths; the
# demo replayed and verified; a demo written and read past MAX_PATH (260
# characters); reserved device names refused before the run; a journal that
# cannot be continued set apart. Every file lands
# where it is named, the same bytes as the native build's, and no other folder
# is made. Messages show the names as they are. Skips, with one line, only
# where wine cannot start.
set -u
native=$(readlink -f "$1") exe=$(readlink -f "$2") out=$3
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "unicode_paths: $*" >&2; exit 1; }
[[ -f $exe ]] || fail "$exe is missing: make windows builds it"
mkdir -p "$out"
out=$(cd "$out" && pwd)
# shellcheck source=tests/windows/wine.sh
source "$here/wine.sh"
use_wine "$out/wineprefix"

folder="Spiele Ü é Д 游戏"
script=$'clock 10:00:00.00\nidle\nshot credits\nkey Esc\nidle\nshot question\ntype n\nkey Enter\nidle\nshot story\n'
# The deepest folder: 6 names of 48 characters, so every path in it is past 260.
deep="$folder/$(printf 'Ordner-Ä-%039d/' 1 2 3 4 5 6)"
deep=${deep%/}

# run SIDE ARGS...: in SIDE's copy of the folder; status, stdout, stderr beside.
run() {
    local side=$1 name=$2
    shift 2
    if [[ $side == native ]]; then
        (cd "$out/$side/$folder" && "$native" "$@" >"../$name.out" 2>"../$name.err"; echo $? >"../$name.status")
    else
        (cd "$out/$side/$folder" && "$wine" "$exe" "$@" >"../$name.out" 2>"../$name.err"; echo $? >"../$name.status")
    fi
}
status_of() { cat "$out/$1/$2.status"; }
for side in native windows; do
    rm -rf "${out:?}/$side" && mkdir -p "$out/$side/$folder"
    printf '%s' "$script" >"$out/$side/$folder/Skript ü.vqs"
    run "$side" relative --headless --script "Skript ü.vqs" --out "Schüsse 写真" \
        --tone-log "Töne é.log" --record "Démo Д.vqd"
    run "$side" replay --headless --replay "Démo Д.vqd" --out "Wieder Ü" --shot-every 1
done
for name in relative replay; do
    [[ $(status_of windows $name) == 0 ]] ||
        fail "the $name run ended with $(status_of windows $name): $(cat "$out/windows/$name.err")"
done
diff -r "$out/native/$folder" "$out/windows/$folder" >"$out/differ.txt" ||
    fail "the Windows build's files differ from the native build's: $(head -n 20 "$out/differ.txt")"

# Absolute Windows paths, and a demo past MAX_PATH written, verified and replayed.
windows_folder=$("$wine" winepath -w "$out/windows/$folder" 2>/dev/null | tr -d '\r')
[[ -n $windows_folder ]] || fail "winepath found no Windows name for $out/windows/$folder"
mkdir -p "$out/windows/$deep"
# (winepath itself stops at MAX_PATH: the long name is put together here.)
long_demo="$windows_folder\\${deep#"$folder/"}\\Démo lang.vqd"
long_demo=${long_demo//\//\\}
((${#long_demo} > 260)) || fail "the long path has only ${#long_demo} characters"
run windows absolute --headless --script "$windows_folder\\Skript ü.vqs" \
    --out "$windows_folder\\Absolut é" --record "$long_demo"
[[ $(status_of windows absolute) == 0 ]] ||
    fail "the run by absolute paths ended with $(status_of windows absolute): $(cat "$out/windows/absolute.err")"
cmp -s "$out/windows/$folder/Absolut é/story.png" "$out/native/$folder/Schüsse 写真/story.png" ||
    fail "the shot by an absolute path is not where it was named, or not the same"
[[ -f "$out/windows/$deep/Démo lang.vqd" ]] || fail "the demo past MAX_PATH was not written"
run windows verify verify "$long_demo" "Démo Д.vqd"
[[ $(status_of windows verify) == 0 ]] ||
    fail "verify ended with $(status_of windows verify): $(cat "$out/windows/verify.out" "$out/windows/verify.err")"
grep -q "^Démo Д.vqd: a valid demo" "$out/windows/verify.out" ||
    fail "verify does not name the demo as it is: $(head -n 3 "$out/windows/verify.out")"
run windows long-replay --headless --replay "$long_demo" --out "$windows_folder\\Lang" --shot-every 1
[[ $(status_of windows long-replay) == 0 ]] ||
    fail "the demo past MAX_PATH does not replay: $(cat "$out/windows/long-replay.err")"

# Device names are refused before the run, with status 2; a folder that
# cannot be made is named readably.
for target in 'C:\con' 'shots\NUL.txt' 'Com1'; do
    run windows device --headless --script "Skript ü.vqs" --out "$target"
    [[ $(status_of windows device) == 2 ]] && grep -q "is the name of a device" "$out/windows/device.err" ||
        fail "--out $target: status $(status_of windows device): $(cat "$out/windows/device.err")"
done
run windows missing --headless --script "Skript ü.vqs" --record "Ordner Ö/x.vqd"
grep -q "Ordner Ö" "$out/windows/missing.err" ||
    fail "the message does not show the folder's name as it is: $(cat "$out/windows/missing.err")"

# A journal that cannot be continued is set apart by its new name while the
# game still holds it open for reading, which Windows refuses to rename: the
# game lets go of it first.
state=$WINEPREFIX/drive_c/users/$(id -un)/AppData/Local/Vardenquest
rm -rf "$state" && mkdir -p "$state"  # the test's own prefix: no earlier round's journals
printf 'vardenquest demo 99\nthe rest\n' >"$state/journal.vqd"
run windows aside --headless --continue --script "Skript ü.vqs" --out "Schüsse 写真"
[[ $(status_of windows aside) == 0 && -f $state/set-aside-1.vqd && ! -e $state/journal.vqd ]] &&
    grep -q "it is kept as .*set-aside-1.vqd, and a new run starts" "$out/windows/aside.err" ||
    fail "a journal that cannot be continued is not set apart: status $(status_of windows aside): $(cat "$out/windows/aside.err")"

# Nothing but what was named: no folder of mangled names beside.
made=$(cd "$out/windows" && find . -mindepth 1 -type d | sort)
expected=$(printf '%s\n' "./$folder" "./$folder/Absolut é" "./$folder/Lang" "./$folder/Schüsse 写真" \
    "./$folder/Wieder Ü" && p=. && IFS=/ && for name in $deep; do p="$p/$name"; [[ $p == "./$folder" ]] || echo "$p"; done)
[[ $made == "$(echo "$expected" | sort)" ]] || fail "the folders made are not the ones named: $made"
echo "unicode_paths: every file where it was named, in folders of é, Ü, Д and 游戏 and past MAX_PATH (${#long_demo} characters)"
