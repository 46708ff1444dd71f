#!/usr/bin/env bash
# measure-headless.sh [--runs N] [--rounds R] BINARY...
#
# The headless figures of each binary, side by side and in turns (round after
# round, so the machine's load falls alike on all): the start of `--help`, and
# the long game of bench/whole_game.vqs with its 20 shots, once into the folder
# of the last run's shots and once into a fresh folder. Each figure is the mean
# of N runs (default 10) by `perf stat -r N`; with R rounds (default 3) it is
# given as min / median / max of the rounds' means, and the game's as so many
# times its game time. /bin/true's start is measured in the same rounds, as the
# floor a program's start stands on under the machine's load.
set -euo pipefail
runs=10 rounds=3
while [[ $# -gt 0 ]]; do
    case $1 in
        --runs) runs=$2; shift 2 ;;
        --rounds) rounds=$2; shift 2 ;;
        *) break ;;
    esac
done
[[ $# -gt 0 ]] || { echo "usage: measure-headless.sh [--runs N] [--rounds R] BINARY..." >&2; exit 2; }
command -v perf >/dev/null || { echo "measure-headless: perf is missing" >&2; exit 1; }
here=$(cd "$(dirname "$0")" && pwd)
script=$here/../bench/whole_game.vqs
game_seconds=33.57  # the script's game time, from its clock
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# mean_seconds N COMMAND...: the mean elapsed seconds of N runs.
mean_seconds() {
    local n=$1
    shift
    perf stat -r "$n" "$@" 2>&1 >/dev/null |
        sed -n 's/^ *\([0-9.]*\) +- [0-9.]* seconds time elapsed.*/\1/p'
}

declare -A taken
for round in $(seq "$rounds"); do
    taken[true]+="$(mean_seconds $((runs * 10)) /bin/true) "
    for i in $(seq $#); do
        binary=$(realpath "${!i}")
        old=$work/old-$i fresh=$work/fresh-$i
        mkdir -p "$old"
        "$binary" --headless --script "$script" --out "$old" >/dev/null  # the shots to replace
        taken[help,$i]+="$(mean_seconds $((runs * 10)) "$binary" --help) "
        taken[old,$i]+="$(mean_seconds "$runs" "$binary" --headless --script "$script" --out "$old") "
        taken[fresh,$i]+="$(perf stat -r "$runs" --pre "rm -rf $fresh" "$binary" --headless \
            --script "$script" --out "$fresh" 2>&1 >/dev/null |
            sed -n 's/^ *\([0-9.]*\) +- [0-9.]* seconds time elapsed.*/\1/p') "
    done
    echo "round $round of $rounds done" >&2
done

# spread VALUES: min / median / max.
spread() { tr ' ' '\n' <<<"$1" | grep . | sort -g | awk '{v[NR]=$1} END {print v[1], v[int((NR+1)/2)], v[NR]}'; }
printf '%-44s %-22s %-28s %-28s\n' binary "--help (ms)" "game, old shots (s, ×)" "game, fresh folder (s, ×)"
read -r tmin tmed tmax < <(spread "${taken[true]}")
printf '%-44s %-22s\n' "/bin/true (the start alone)" \
    "$(awk -v a="$tmin" -v b="$tmed" -v c="$tmax" 'BEGIN {printf "%.2f / %.2f / %.2f", a*1e3, b*1e3, c*1e3}')"
for i in $(seq $#); do
    read -r hmin hmed hmax < <(spread "${taken[help,$i]}")
    read -r omin omed omax < <(spread "${taken[old,$i]}")
    read -r fmin fmed fmax < <(spread "${taken[fresh,$i]}")
    printf '%-44s %-22s %-28s %-28s\n' "${!i}" \
        "$(awk -v a="$hmin" -v b="$hmed" -v c="$hmax" 'BEGIN {printf "%.2f / %.2f / %.2f", a*1e3, b*1e3, c*1e3}')" \
        "$(awk -v a="$omin" -v b="$omed" -v c="$omax" -v g=$game_seconds 'BEGIN {printf "%.4f / %.4f / %.4f (%.0f×)", a, b, c, g/b}')" \
        "$(awk -v a="$fmin" -v b="$fmed" -v c="$fmax" -v g=$game_seconds 'BEGIN {printf "%.4f / %.4f / %.4f (%.0f×)", a, b, c, g/b}')"
done
