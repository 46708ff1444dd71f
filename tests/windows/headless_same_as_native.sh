#!/usr/bin/env bash
# headless_same_as_native.sh NATIVE EXE OUTDIR: the Windows build (EXE, under wine)
# and the native build (NATIVE) make the same runs: every headless script, the
# whole game replayed from the demo corpus with a frame every 2 s, the corpus
# verified, demos with numbers at their edges verified, a demo recorded and replayed with a frame every second, the picture,
# draw and tune tools, and runs that must fail. Each run's status, standard output, standard
# error and every file it writes must be the same, byte for byte. Skips, with one
# line, only where wine cannot start.
set -u
native=$(readlink -f "$1") exe=$(readlink -f "$2") out=$3
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
fail() { echo "headless_same_as_native: $*" >&2; exit 1; }
[[ -f $exe ]] || fail "$exe is missing: make windows builds it"
mkdir -p "$out"
out=$(cd "$out" && pwd)
# shellcheck source=tests/windows/wine.sh
source "$here/wine.sh"
use_wine "$out/wineprefix"

# The runs, one a line: a name, then the arguments. Paths are relative to the
# run's own folder, which holds a copy of tests/ as "t".
runs=$out/runs.txt
: >"$runs"
while IFS= read -r script; do
    name=${script#"$source_dir/tests/scripts/"}
    name=${name%.vqs}
    options=$(sed -n 's/^# options //p' "$script" | head -n 1)
    echo "script-${name//\//-} --headless --script t/scripts/$name.vqs --out shots --tone-log tones.log $options"
done < <(find "$source_dir/tests/scripts" -name '*.vqs' | sort) >>"$runs"
cat >>"$runs" <<'RUNS'
whole-game --headless --replay t/demos/whole-game.vqd --out shots --shot-every 2 --tone-log tones.log
verify-corpus verify --json --jobs 2 t/demos/*.vqd
fail-verify-edge-numbers verify --json --jobs 2 e/*.vqd
demo-record --headless --script t/demo/round_trip.vqs --steps 3 --out shots --record ../demo.vqd --tone-log tones.log
demo-replay --headless --replay ../demo.vqd --out shots --shot-every 1 --tone-log tones.log --wav tune.wav
picture-list picture --list
picture-png picture wizard-portrait -o wizard.png --zoom 2
picture-icon picture wizard-portrait --icon 48 -o icon.png
picture-svg picture wizard-portrait --icon svg -o icon.svg
picture-ico picture wizard-portrait --icon ico -o icon.ico
draw-png draw --mode 12 --from 100,100 -o drawn.png C4 R50 D30 L50 U30 BM200,200 P4,15
tune-stdout tune T200 L8 O3 CDEFGAB MS O4 C4
tune-files tune --speaker raw --volume 30 --tone-log tones.log --wav tune.wav MLT180O2L4CEG>C
tune-utf8-names tune --tone-log Tönë-ß.log --wav Mélodie.wav CDE
help --help
fail-option --level 9
fail-script-missing --headless --script no-such-script.vqs
fail-script-missing-utf8 --headless --script Skrïpt-ø.vqs
fail-script-bad --headless --script t/windows/bad_script.vqs
fail-script-check --headless --script t/windows/failed_check.vqs
fail-out-not-folder --headless --script t/scripts/opening_credits.vqs --out t/windows/bad_script.vqs
fail-draw-string draw -o broken.png C99Z
fail-draw-to-folder draw -o t/windows C4 R50
fail-tune-wav-to-folder tune --wav t/windows CDE
fail-picture-unknown picture no-such-picture
fail-tune-string tune O9X
RUNS

# The demos whose numbers are written at the edges, which some verify refuses.
rm -rf "$out/edges"
"$source_dir/tests/demos/edge_numbers.sh" "$out/edges" || fail "the demos at the edges were not written"

# Runs one side: each run in a fresh folder; its status and streams beside it.
run_side() {
    local side=$1
    shift
    rm -rf "${out:?}/$side" && mkdir -p "$out/$side"
    while read -r name args; do
        mkdir -p "$out/$side/$name"
        ln -s "$source_dir/tests" "$out/$side/$name/t"
        ln -s "$out/edges" "$out/$side/$name/e"
        # shellcheck disable=SC2086 # the arguments are meant to split
        (cd "$out/$side/$name" && "$@" $args >stdout.txt 2>stderr.txt; echo $? >status.txt)
        rm "$out/$side/$name/t" "$out/$side/$name/e"
    done <"$runs"
    [[ -f $out/$side/demo.vqd ]] && mv "$out/$side/demo.vqd" "$out/$side/demo-record/"
}
start=$(date +%s.%N)
run_side native "$native" &
run_side windows run_exe "$exe"
wait
seconds=$(echo "$(date +%s.%N) - $start" | bc)

differ=0
while read -r name _; do
    if ! diff -r "$out/native/$name" "$out/windows/$name" >"$out/$name.diff" 2>&1; then
        echo "headless_same_as_native: $name differs:" >&2
        head -n 20 "$out/$name.diff" >&2
        echo "  under wine it ended with status $(cat "$out/windows/$name/status.txt"), its standard error:" >&2
        head -c 2000 "$out/windows/$name/stderr.txt" >&2
        differ=$((differ + 1))
    else
        rm -f "$out/$name.diff"
    fi
done <"$runs"
((differ == 0)) || fail "$differ of $(wc -l <"$runs") runs differ (see $out)"
# The expected failures did fail, and the scripts passed.
while read -r name _; do
    status=$(cat "$out/native/$name/status.txt")
    case $name in
        fail-*) [[ $status != 0 ]] || fail "$name ended with status 0" ;;
        script-*)
            script=$source_dir/tests/scripts/$(grep -m 1 "^$name " "$runs" | sed 's|.*--script t/scripts/||; s| .*||')
            want=$(sed -n '1s/^# status \([0-9]*\).*/\1/p' "$script")
            [[ $status == "${want:-0}" ]] || fail "$name ended with status $status, expected ${want:-0}"
            ;;
        *) [[ $status == 0 ]] || fail "$name ended with status $status: $(cat "$out/native/$name/stderr.txt")" ;;
    esac
done <"$runs"
files=$(find "$out/windows" -type f | wc -l)
echo "headless_same_as_native: $(wc -l <"$runs") runs, $files files the same from both builds (${seconds%.*} s)"
