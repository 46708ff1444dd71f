#!/usr/bin/env bash
# bad_demos.sh BINARY OUTDIR: edited demos from fixtures/ (each a one-line change
# of walk.vqd, a short recorded walk) replay to a clear refusal at their line,
# within a bounded time, and leave no music behind; the walk itself replays, and
# so does its recording in the first version of the format, whose lines are
# bounded as closely (its settings carry no check).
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
)
for row in "${cases[@]}"; do
    IFS='|' read -r fixture options want_status want_line <<<"$row"
    case_out=$out/${fixture%.vqd}
    mkdir -p "$case_out/shots"
    # shellcheck disable=SC2086
    timeout 60 "$binary" --headless --replay "$here/fixtures/$fixture" --out "$case_out/shots" \
        ${options//OUT/$case_out} 2>"$case_out/stderr"
    status=$?
    line=$(tail -n 1 "$case_out/stderr")
    [[ $status -eq $want_status ]] || fail "$fixture: status $status, not $want_status: $line"
    [[ $line == "$want_line" ]] || fail "$fixture: said \"$line\", not \"$want_line\""
    if [[ $want_status -ne 0 ]]; then
        left=$(find "$case_out" -name "music.*")
        [[ -z $left ]] || fail "$fixture: left $left behind"
    fi
done
((failed == 0)) || exit 1
echo "bad_demos: ${#cases[@]} demos replayed or refused as they should"
