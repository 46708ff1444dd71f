#!/usr/bin/env bash
# round_trip.sh BINARY OUTDIR: a headless script recorded as a demo and played
# back headless gives the same shots, byte for byte, and the same tunes; a
# replay shooting at intervals leaves its frames.
set -u
binary=$1 out=$2
here=$(dirname "$0")
rm -rf "$out" && mkdir -p "$out"
fail() { echo "round_trip: $*" >&2; exit 1; }

"$binary" --headless --script "$here/round_trip.vqs" --steps 3 --out "$out/script" \
    --record "$out/run.vqd" --tone-log "$out/script.tones" || fail "the scripted run failed"
"$binary" --headless --replay "$out/run.vqd" --out "$out/replay" --tone-log "$out/replay.tones" ||
    fail "the replay failed"
shots=$(cd "$out/script" && ls)
[[ $(echo "$shots" | grep -c '\.png$') -eq 10 ]] || fail "the script left $(echo "$shots" | wc -l) files"
for shot in $shots; do
    cmp -s "$out/script/$shot" "$out/replay/$shot" || fail "$shot differs in the replay"
done
cmp -s "$out/script.tones" "$out/replay.tones" || fail "the replay's tunes differ"

"$binary" --headless --replay "$out/run.vqd" --out "$out/every" --shot-every 1 ||
    fail "the replay shooting every second failed"
frames=$(ls "$out/every" | grep -c '^every-[0-9]*\.png$')
((frames >= 15)) || fail "a replay of 22 s left only $frames frames a second apart"
cmp -s "$out/every/every-0000.png" "$out/every/every-0001.png" &&
    fail "the first two seconds show the same frame"
echo "round_trip: $(echo "$shots" | grep -c '\.png$') shots and the tunes replayed exactly; $frames frames"
