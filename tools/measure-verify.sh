#!/usr/bin/env bash
# measure-verify.sh [--runs N] BINARY [OLD_BINARY]
#
# The verifier's figures on the corpus of tests/demos: the corpus's total game
# time; `verify` of the whole corpus in one call on all cores, and on one, as
# elapsed seconds and as so many times the game time; with OLD_BINARY (a build
# without `verify`), the same corpus replayed headless one demo after another,
# as that build could (in the format's version 1, which it reads); and for each
# demo alone its lines, game time and the time `verify` takes, per line and per
# game second, to show how it grows with the demo's length. Each time is the mean of N runs (default 5) by perf stat.
set -euo pipefail
runs=5
if [[ ${1:-} == --runs ]]; then runs=$2; shift 2; fi
[[ $# -ge 1 ]] || { echo "usage: measure-verify.sh [--runs N] BINARY [OLD_BINARY]" >&2; exit 2; }
command -v perf >/dev/null || { echo "measure-verify: perf is missing" >&2; exit 1; }
binary=$(realpath "$1")
old=${2:+$(realpath "$2")}
corpus=$(cd "$(dirname "$0")/../tests/demos" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$corpus"
demos=(*.vqd)

# elapsed COMMAND...: the mean elapsed seconds of the runs.
elapsed() {
    perf stat -r "$runs" "$@" 2>&1 >/dev/null |
        sed -n 's/^ *\([0-9.]*\) +- [0-9.]* seconds time elapsed.*/\1/p'
}
game_seconds() {  # the run's game time at its end, as verify says
    sed -n 's/.*"endSeconds":\([0-9.e+-]*\).*/\1/p'
}

total=0
declare -A seconds lines
for demo in "${demos[@]}"; do
    seconds[$demo]=$("$binary" verify --json "$demo" | game_seconds)
    lines[$demo]=$(wc -l <"$demo")
    total=$(awk -v a="$total" -v b="${seconds[$demo]}" 'BEGIN {print a + b}')
done
cores=$(nproc)
all=$(elapsed "$binary" verify "${demos[@]}")
one=$(elapsed "$binary" verify --jobs 1 "${demos[@]}")
printf 'corpus: %d demos, %.2f s of game time\n' "${#demos[@]}" "$total"
printf 'verify, %d cores: %.4f s (%.0f×)\n' "$cores" "$all" "$(awk -v t="$total" -v s="$all" 'BEGIN {print t / s}')"
printf 'verify, 1 core:   %.4f s (%.0f×)\n' "$one" "$(awk -v t="$total" -v s="$one" 'BEGIN {print t / s}')"
if [[ -n $old ]]; then
    # The old build reads only the format's version 1: each demo of version 2 or
    # 3 as the same run in version 1 (its settings without their checks, and no
    # checkpoints).
    mkdir -p "$work/version-1"
    for demo in "${demos[@]}"; do
        sed -e '1s/^vardenquest demo [23]$/vardenquest demo 1/' -e '/^check /d' -e '/^credits shown [0-9a-f]\{8\}$/d' \
            -e 's/^\(pace\|steps\|level\|sound\|credits\) \([^ ]*\) [0-9a-f]\{8\}$/\1 \2/' \
            "$demo" >"$work/version-1/$demo"
        "$old" --headless --replay "$work/version-1/$demo" --out "$work/shots" >/dev/null 2>&1 ||
            { echo "measure-verify: $old cannot replay $demo" >&2; exit 1; }
    done
    cat >"$work/replay-all.sh" <<SCRIPT
#!/usr/bin/env bash
for demo in ${demos[*]}; do "$old" --headless --replay "$work/version-1/\$demo" --out "$work/shots" >/dev/null 2>&1; done
SCRIPT
    chmod +x "$work/replay-all.sh"
    before=$(elapsed "$work/replay-all.sh")
    printf 'the old build, a replay after another: %.4f s (%.0f×)\n' "$before" \
        "$(awk -v t="$total" -v s="$before" 'BEGIN {print t / s}')"
fi
printf '\n%-40s %7s %9s %10s %12s %14s\n' demo lines "game s" "verify ms" "us a line" "ms a game s"
for demo in "${demos[@]}"; do
    t=$(elapsed "$binary" verify --jobs 1 "$demo")
    awk -v d="$demo" -v l="${lines[$demo]}" -v g="${seconds[$demo]}" -v t="$t" 'BEGIN {
        printf "%-40s %7d %9.2f %10.2f %12.2f %14.3f\n", d, l, g, t * 1e3, t * 1e6 / l, (g > 0 ? t * 1e3 / g : 0) }'
done
