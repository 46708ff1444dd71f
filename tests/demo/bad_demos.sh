#!/usr/bin/env bash
# bad_demos.sh BINARY OUTDIR: edited demos from fixtures/ (each a one-line change
# of walk.vqd, a short recorded walk) replay to a clear refusal at their line,
# within a bounded time, and leave no file behind, neither their shots nor
# their music; the walk itself replays, and so does its recording in the first
# version of the format, whose lines are bounded as closely (its settings carry
# no check). A failed replay says it keeps nothing; a player's file of a name
# like a temporary's is never taken for one, and what a killed tool left is
# cleared by the next.
# Its recording in the third version, with its checkpoints, replays too. A
# corpus demo edited at each setting (each line with its own check), at a key
# and at a reading of the time of day is refused at the first checkpoint its
# run reaches otherwise. And verify, given more jobs than 200 MB of address
# space holds threads for, takes fewer.
set -u
binary=$1 out=$2
here=$(dirname "$0")
rm -rf "$out" && mkdir -p "$out"
failed=0
fail() { echo "bad_demos: $*" >&2; failed=1; }

# FIXTURE | OPTIONS | STATUS | the line on stderr
cases=(
    "walk.vqd||0|"
    "walk-version-1.vqd||0|"
    "endless-stop.vqd||2|demo line 32: host call 4294967296 is more than 16777216 calls after call 29: the run never gets there"
    "endless-key.vqd||2|demo line 31: host call 18446744073709551614 is more than 16777216 calls after call 29: the run never gets there"
    "endless-music.vqd|--wav OUT/music.wav --tone-log OUT/music.tones|2|demo line 32: TIME must be seconds from 0 to 2^32, as 0x1.8p+1 or 3.0 (stop CALL TIME)"
    "far-clock.vqd|--shot-every 0.5|2|demo line 28: TIME must be seconds from 0 to 2^32, as 0x1.8p+1 or 3.0 (clock CALL TIME [READS])"
    "changed-steps.vqd||2|demo line 3: steps 100 is not the setting the run was recorded with: its check does not match"
    "changed-level.vqd||2|demo line 4: level 2 is not the setting the run was recorded with: its check does not match"
    "changed-sound.vqd||2|demo line 5: sound on is not the setting the run was recorded with: its check does not match"
    "endless-key-version-1.vqd||2|demo line 30: host call 18446744073709551614 is more than 16777216 calls after call 29: the run never gets there"
    "endless-music-version-1.vqd|--wav OUT/music.wav --tone-log OUT/music.tones|2|demo line 31: TIME must be seconds from 0 to 2^32, as 0x1.8p+1 or 3.0 (stop CALL TIME)"
    "far-clock-version-1.vqd|--shot-every 0.5|2|demo line 27: TIME must be seconds from 0 to 2^32, as 0x1.8p+1 or 3.0 (clock CALL TIME [READS])"
    "walk-version-3.vqd||0|"
    "subnormal-clock.vqd||0|"
    "copied-steps.vqd||2|demo line 7: the run's lives, level, steps, random numbers or settings differ from those recorded"
    "call-gap.vqd||2|demo line 29: host call 16777236 is more than the 49920 calls the demo's first 780 bytes allow (64 a byte): no run makes that many host calls between its lines"
)
for row in "${cases[@]}"; do
    IFS='|' read -r fixture options want_status want_line <<<"$row"
    case_out=$out/${fixture%.vqd}
    mkdir -p "$case_out/shots"
    # shellcheck disable=SC2086
    timeout 60 "$binary" --headless --replay "$here/fixtures/$fixture" --out "$case_out/shots" \
        ${options//OUT/$case_out} 2>"$case_out/stderr"
    status=$?
    line=$(head -n 1 "$case_out/stderr")
    [[ $status -eq $want_status ]] || fail "$fixture: status $status, not $want_status: $line"
    [[ $line == "$want_line" ]] || fail "$fixture: said \"$line\", not \"$want_line\""
    if [[ $want_status -ne 0 ]]; then
        left=$(find "$case_out" -type f ! -name stderr)
        [[ -z $left ]] || fail "$fixture: left $left behind"
    fi
done

# A replay stopped by a shot whose picture would land on its own WAV, or by a
# shot name longer than any file's: no file is left, not even a part of the music.
sed "s/^shot 29 field/shot 29 $(printf 'f%.0s' {1..260})/" "$here/fixtures/walk.vqd" >"$out/long-shot-name.vqd"
stopped=(
    "$here/fixtures/walk.vqd|--wav OUT/shots/field.png --tone-log OUT/music.tones|vardenquest: shot field: shot field OUT/shots/field.png and --wav OUT/shots/field.png are one file"
    "$out/long-shot-name.vqd|--wav OUT/music.wav --tone-log OUT/music.tones|vardenquest: shot f"
)
for row in "${stopped[@]}"; do
    IFS='|' read -r demo options want_line <<<"$row"
    case_out=$out/stopped-$(basename "$demo" .vqd)
    mkdir -p "$case_out/shots"
    # shellcheck disable=SC2086
    timeout 60 "$binary" --headless --replay "$demo" --out "$case_out/shots" ${options//OUT/$case_out} \
        2>"$case_out/stderr"
    status=$?
    said=$(cat "$case_out/stderr")
    want_line=${want_line//OUT/$case_out}
    [[ $status -eq 1 && $said == "$want_line"* ]] || fail "$(basename "$demo"): status $status, said \"$said\""
    [[ $said == *$'\nvardenquest: the run failed: the 2 files it wrote are not kept' ]] ||
        fail "$(basename "$demo"): did not say its files are not kept: \"$said\""
    left=$(find "$case_out" -type f ! -name stderr)
    [[ -z $left ]] || fail "$(basename "$demo"): left $left behind"
done

# The player's .notes.part-1234abcd, old and idle beside a replay's shots, stays.
notes_out=$out/notes
mkdir -p "$notes_out"
echo "the player's notes" >"$notes_out/.notes.part-1234abcd"
touch -d '1 hour ago' "$notes_out/.notes.part-1234abcd"
"$binary" --headless --replay "$here/fixtures/walk.vqd" --out "$notes_out" 2>"$out/notes.stderr" ||
    fail "notes: the walk did not replay: $(cat "$out/notes.stderr")"
[[ -f $notes_out/.notes.part-1234abcd && -f $notes_out/field.png ]] ||
    fail "notes: the player's .notes.part-1234abcd is gone, or the shot is missing"

# A tune killed while it writes a long WAV leaves its temporary; the next tool
# run that writes in that folder, once the leftover is old, takes it away.
killed_out=$out/killed-tune
mkdir -p "$killed_out"
"$binary" tune --wav "$killed_out/long.wav" "T32 $(printf 'L1 C %.0s' {1..2000})" 2>/dev/null &
tune=$!
for _ in $(seq 100); do
    [[ -n $(find "$killed_out" -name '.vardenquest-*.part' -size +1M) ]] && break
    sleep 0.05
done
kill -KILL "$tune"
wait "$tune" 2>/dev/null
leftovers=$(find "$killed_out" -name '.vardenquest-*.part' | wc -l)
[[ $leftovers -ge 1 ]] || fail "killed tune: left no temporary to clear"
find "$killed_out" -name '.vardenquest-*.part' -exec touch -d '1 minute ago' {} +
"$binary" draw -o "$killed_out/after.png" "R10" || fail "killed tune: the draw after it failed"
left=$(find "$killed_out" -name '.vardenquest-*')
[[ -z $left && -f $killed_out/after.png && ! -e $killed_out/long.wav ]] ||
    fail "killed tune: the next tool run left ${left:-its own file missing}"


source "$here/../demos/setting_check.sh"
corpus=$here/../demos/wolves-then-esc.vqd
checked="demo line 7: the run's lives, level, steps, random numbers or settings differ from those recorded"
first_screen="demo line 7: the screen differs from the one recorded"
other_screen="demo line 1621: the screen differs from the one recorded"
# What the same edit of its copy in version 2 (at LINE_2) was taken for shows what
# the checkpoints add: another run, played to its end as if it were the one recorded.
old_corpus=$here/../demos/wolves-then-esc-version-2.vqd
# LINE | LINE_2 | FROM | TO | the line verify names | version 2 took it for a valid demo
edits=(
    "2|2|pace 40 .*|pace 25 $(setting_check pace 25)|$checked|yes"
    "3|3|steps 3 .*|steps 185 $(setting_check steps 185)|$checked|no"
    "4|4|level 0 .*|level 2 $(setting_check level 2)|$first_screen|no"
    "5|5|sound asked .*|sound on $(setting_check sound on)|$checked|no"
    "6|6|credits shown .*|credits skipped $(setting_check credits skipped)|$first_screen|no"
    "1591|1587|Left\$|Right|$other_screen|yes"
    "1568|1564|10:00:18.64|11:00:18.64|$other_screen|yes"
)
for row in "${edits[@]}"; do
    IFS='|' read -r number old_number from to want old_valid <<<"$row"
    edited=$out/edited-$number.vqd old_edited=$out/edited-$number-version-2.vqd
    sed "${number}s/$from/$to/" "$corpus" >"$edited"
    sed "${old_number}s/$from/$to/" "$old_corpus" >"$old_edited"
    cmp -s "$corpus" "$edited" && fail "line $number of $corpus has no $from"
    cmp -s "$old_corpus" "$old_edited" && fail "line $old_number of $old_corpus has no $from"
    said=$("$binary" verify "$edited" | head -n 1)
    [[ $said == "$edited: not a valid demo: $want" ]] ||
        fail "line $number edited to \"$to\": said \"$said\", not \"$want\""
    old_said=$("$binary" verify "$old_edited" | head -n 1)
    taken=no
    [[ $old_said == *": a valid demo of version 2" ]] && taken=yes
    [[ $taken == "$old_valid" ]] ||
        fail "line $old_number of version 2 edited to \"$to\": said \"$old_said\""
done

# Threads enough for every job do not fit in 200 MB of address space (the
# sanitizers reserve far more than that, so only the plain build is held to it).
if [[ -z ${ASAN_OPTIONS:-} ]]; then
    demos=("$here"/../demos/*.vqd)
    (
        ulimit -v 204800
        exec "$binary" verify --jobs 32 "${demos[@]}" "${demos[@]}" >"$out/jobs.txt" 2>"$out/jobs.stderr"
    )
    status=$?
    blocks=$(grep -c ': a valid demo of version' "$out/jobs.txt")
    [[ $status -eq 0 && $blocks -eq $((2 * ${#demos[@]})) && ! -s $out/jobs.stderr ]] ||
        fail "verify --jobs 32 in 200 MB: status $status, $blocks blocks: $(head -c 300 "$out/jobs.stderr")"
fi

((failed == 0)) || exit 1
echo "bad_demos: ${#cases[@]} demos replayed or refused as they should, ${#stopped[@]} stopped runs left nothing, a player's file stayed, a killed tune's leftover went, ${#edits[@]} edits of a corpus demo were found at a checkpoint"
