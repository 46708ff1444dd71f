#!/usr/bin/env bash
# measure-shot-pairs.sh [--rounds N] [BINARY]: eight headless runs at once, each
# shooting a field of its own under the one name "s" into one folder, N rounds
# (default 150); after each round s.png and s.txt must be one run's pair. Prints
# how many rounds left a mixed pair (a picture beside another run's text).
set -euo pipefail
rounds=150
if [[ ${1:-} == --rounds ]]; then
    rounds=$2
    shift 2
fi
binary=$(readlink -f "${1:-build/vardenquest}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'idle\nshot s\n' >"$work/shot.vqs"
options_of() { echo "--level $(($1 % 5 + 1)) --steps $((100 + $1))"; }

# Each run's own pair, shot alone.
declare -A pairs=()
for run in 0 1 2 3 4 5 6 7; do
    mkdir -p "$work/alone-$run"
    # shellcheck disable=SC2046 # the options' words are meant to split
    "$binary" --headless --script "$work/shot.vqs" --out "$work/alone-$run" $(options_of $run)
    pairs["$(cat "$work/alone-$run/s.png" "$work/alone-$run/s.txt" | cksum)"]=$run
done

mixed=0
mkdir -p "$work/together"
for ((round = 0; round < rounds; ++round)); do
    for run in 0 1 2 3 4 5 6 7; do
        # shellcheck disable=SC2046
        "$binary" --headless --script "$work/shot.vqs" --out "$work/together" $(options_of $run) &
    done
    wait
    [[ -n ${pairs["$(cat "$work/together/s.png" "$work/together/s.txt" | cksum)"]:-} ]] ||
        mixed=$((mixed + 1))
done
echo "shot pairs: $mixed of $rounds rounds of 8 runs at once left a picture beside another run's text"
