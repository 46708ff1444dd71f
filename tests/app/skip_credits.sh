#!/usr/bin/env bash
# skip_credits.sh BINARY OUTDIR: the same keys after the opening credits, played
# with the credits watched and with --skip-credits, under a fixed clock, give the
# same screens (every shot, pixel for pixel and as text), the same field and the
# same tones from the sound question on; a demo recorded so keeps it and
# replays to the same screens.
set -u
binary=$1 out=$2
rm -rf "$out" && mkdir -p "$out"
fail() { echo "skip_credits: $*" >&2; exit 1; }

# The questions, the menu, a password for the Old Forest, its field, a step on it.
cat >"$out/keys.vqs" <<'SCRIPT'
clock 10:00:00.00 fixed
idle
shot sound-question
type y
key Enter
idle
shot story-question
type n
key Enter
idle
wait 0.5
shot menu
key Down
key Down
key Enter
idle
type mirt
key Enter
idle
shot field
key Left
idle
shot step
key Esc
end
SCRIPT
for run in watched skipped; do
    options=()
    [[ $run == skipped ]] && options=(--skip-credits --record "$out/skipped.vqd")
    mkdir -p "$out/$run"
    "$binary" --headless --script "$out/keys.vqs" --out "$out/$run" --tone-log "$out/$run/tones.log" \
        "${options[@]}" 2>"$out/$run.err" || fail "the $run run failed: $(cat "$out/$run.err")"
done
for shot in sound-question story-question menu field step; do
    for kind in png txt; do
        cmp -s "$out/watched/$shot.$kind" "$out/skipped/$shot.$kind" ||
            fail "$shot.$kind differs with --skip-credits (see $out)"
    done
done
grep -q 'Lives' "$out/skipped/field.txt" || fail "the run did not reach the field: $(head -n 3 "$out/skipped/field.txt")"
# The tone log counts ticks from the start of the run: the credits' length apart.
relative() { awk 'NR == 1 { first = $1 } { $1 -= first; print }' "$1"; }
[[ -s $out/watched/tones.log ]] || fail "the run played no tones"
diff <(relative "$out/watched/tones.log") <(relative "$out/skipped/tones.log") >"$out/tones.diff" ||
    fail "the tones differ with --skip-credits: $(head -n 5 "$out/tones.diff")"
grep -q '^credits skipped ' "$out/skipped.vqd" || fail "the demo does not say the credits were skipped"
"$binary" --headless --replay "$out/skipped.vqd" --out "$out/replayed" 2>"$out/replayed.err" ||
    fail "the demo of the skipped credits does not replay: $(cat "$out/replayed.err")"
cmp -s "$out/skipped/step.png" "$out/replayed/step.png" || fail "the replay's last shot differs"
echo "skip_credits: 5 screens and $(wc -l <"$out/skipped/tones.log") tone lines alike with the credits watched and skipped"
