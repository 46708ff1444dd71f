#!/usr/bin/env bash
# long_demos.sh BINARY OUTDIR: 100 MB demos replay in a small, fixed amount of
# memory (the replay runs with 60 MB of address space) and are refused at
# their line: one of clock lines repeated, one of key lines, and the walk of
# fixtures/ with 100 MB of comments before a bad line. A 100 MB script, read whole, does not fit in
# that memory: the run ends with one line and status 1, not an abort. A valid
# 100 MB demo, a beep every 0.3 s for 125 hours, replays whole in that memory
# with its tone log and its shots: the music is written as it is queued.
set -u
binary=$1 out=$2
here=$(dirname "$0")
rm -rf "$out" && mkdir -p "$out"
failed=0
fail() { echo "long_demos: $*" >&2; failed=1; }
megabytes=100

{
    echo "vardenquest demo 1"
    yes "clock 0 0x0p+0" | head -c $((megabytes << 20))
    echo "stop 0 0x0p+0"
} >"$out/clocks.vqd"
{
    echo "vardenquest demo 1"
    yes "key 0 0x0p+0 a" | head -c $((megabytes << 20))
    echo "stop 0 0x0p+0"
} >"$out/keys.vqd"
{
    head -n 10 "$here/fixtures/walk.vqd"
    yes "# a comment, passed over" | head -c $((megabytes << 20))
    echo "jump 3"
    tail -n +11 "$here/fixtures/walk.vqd"
} >"$out/comments.vqd"
comment_lines=$(((megabytes << 20) / 25))
yes "# a comment" | head -c $((megabytes << 20)) >"$out/comments.vqs"

# FILE | STATUS | the line on stderr
cases=(
    "clocks.vqd|2|demo line 3: expected a clock read after host call 0, but the run went on to host call 1"
    "keys.vqd|2|demo line 2: expected a key in host call 0, but the run read the clock after host call 0"
    "comments.vqd|2|demo line $((11 + comment_lines)): unknown line \"jump\""
    "comments.vqs|1|vardenquest: out of memory"
)
for row in "${cases[@]}"; do
    IFS='|' read -r file want_status want_line <<<"$row"
    option=--replay
    [[ $file == *.vqs ]] && option=--script
    (
        ulimit -v 61440
        exec "$binary" --headless "$option" "$out/$file" --out "$out" 2>"$out/$file.stderr"
    )
    status=$?
    line=$(tail -n 1 "$out/$file.stderr")
    [[ $status -eq $want_status ]] || fail "$file: status $status, not $want_status: $line"
    [[ $line == "$want_line" ]] || fail "$file: said \"$line\", not \"$want_line\""
    [[ $(wc -l <"$out/$file.stderr") -eq 1 ]] || fail "$file: more than one line on stderr"
done

# At the sound question the skipped credits leave, Up is refused with a beep:
# each key and the clock read after it, seven host calls apart.
beeps=1500000
mawk -v n=$beeps 'BEGIN {
    print "vardenquest demo 2\npace 40 79d56f89\nsteps 185 c4aa1657\nlevel 0 70e3c7be"
    print "sound asked 17c19723\ncredits skipped e65d873e\ntime 0 12:00:00.00"
    print "key 4 0 Up\nclock 5 0 2"
    for (k = 1; k < n; k++) printf "key %d %.17g Up\nclock %d %.17g 2\n", 5 + 7 * k, k * 0.3, 5 + 7 * k, k * 0.3
    printf "stop %d %.17g\n", 5 + 7 * n, n * 0.3
}' >"$out/beeps.vqd"
mkdir -p "$out/beep-shots"
(
    ulimit -v 61440
    exec "$binary" --headless --replay "$out/beeps.vqd" --tone-log "$out/beeps.tones" \
        --shot-every 36000 --out "$out/beep-shots" 2>"$out/beeps.stderr"
)
status=$?
[[ $status -eq 0 && ! -s $out/beeps.stderr ]] ||
    fail "beeps.vqd: status $status, said \"$(head -c 300 "$out/beeps.stderr")\""
[[ $(wc -l <"$out/beeps.tones") -eq $beeps ]] || fail "beeps.vqd: the tone log lacks beeps"
[[ $(find "$out/beep-shots" -type f | wc -l) -eq 26 ]] || fail "beeps.vqd: not 13 shots"
rm -rf "$out"/*.vqd "$out"/*.vqs "$out"/beeps.tones "$out/beep-shots"
((failed == 0)) || exit 1
echo "long_demos: ${#cases[@]} files of $megabytes MB refused at their line, and a valid one replayed, in 60 MB"
