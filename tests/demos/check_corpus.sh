#!/usr/bin/env bash
# check_corpus.sh BINARY COPIES OUTDIR: verifies every demo of the corpus in one
# call and wants each summary to be the one committed beside it, naming the
# demo (and its line, when it no longer fits its run); verifies COPIES copies of
# the corpus in one call and wants the same blocks in the same order; and wants
# a demo with one clock reading taken out of its middle refused at that line.
set -u
# 77: skipped where the suite allows it (the WebAssembly verifier before make web).
[[ -x $1 ]] || { echo "check_corpus: $1 is missing (make build, or make web for the WebAssembly one)" >&2; exit 77; }
binary=$(realpath "$1") copies=$2 out=$3
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$out" && mkdir -p "$out"
fail() { echo "check_corpus: $*" >&2; exit 1; }
cd "$here" || exit 2
demos=(*.vqd)
[[ ${#demos[@]} -gt 1 ]] || fail "no corpus in $here"

"$binary" verify --json "${demos[@]}" >"$out/corpus.json" 2>"$out/corpus.err"
status=$?
mapfile -t got <"$out/corpus.json"
[[ ${#got[@]} -eq ${#demos[@]} ]] ||
    fail "verify gave ${#got[@]} blocks for ${#demos[@]} demos (status $status): $(cat "$out/corpus.err")"
bad=0
for i in "${!demos[@]}"; do
    name=${demos[$i]%.vqd}
    want=$(cat "$name.json")
    if [[ ${got[$i]} != "$want" ]]; then
        bad=1
        echo "check_corpus: ${demos[$i]} no longer gives its committed summary:" >&2
        if [[ ${got[$i]} == *'"valid":false'* ]]; then
            echo "  ${got[$i]}" | sed -n 's/.*"error":"\([^"]*\)".*/  \1/p' >&2
        else
            diff <(tr ',' '\n' <<<"$want") <(tr ',' '\n' <<<"${got[$i]}") | sed 's/^/  /' >&2
        fi
    fi
done
[[ $bad -eq 0 ]] || fail "re-record on purpose with tests/demos/record.sh (docs/demos.md)"
[[ $status -eq 0 ]] || fail "verify ended with status $status on a corpus of valid demos"

# Many copies in one call: the blocks keep the arguments' order and are the same.
list=()
for _ in $(seq "$copies"); do list+=("${demos[@]}"); done
"$binary" verify --json "${list[@]}" >"$out/copies.json" || fail "verify of $copies copies failed"
for _ in $(seq "$copies"); do cat "$out/corpus.json"; done | cmp -s - "$out/copies.json" ||
    fail "$copies copies of the corpus gave other blocks, or another order (see $out/copies.json)"

# One clock reading taken out of the middle of the whole game: the run reads the
# clock where the demo has something else, at the line that now stands there.
mapfile -t clock_lines < <(grep -n '^clock ' whole-game.vqd | cut -d: -f1)
middle=${clock_lines[$((${#clock_lines[@]} / 2))]}
sed "${middle}d" whole-game.vqd >"$out/clock-taken-out.vqd"
"$binary" verify "$out/clock-taken-out.vqd" >"$out/clock-taken-out.txt"
status=$?
[[ $status -eq 2 ]] || fail "a demo missing a clock reading verified with status $status"
grep -q "not a valid demo: demo line $middle: " "$out/clock-taken-out.txt" ||
    fail "a clock reading taken out at line $middle was not named: $(cat "$out/clock-taken-out.txt")"
echo "check_corpus: ${#demos[@]} demos give their summaries, $copies copies in order; a missing clock reading is found at its line"
