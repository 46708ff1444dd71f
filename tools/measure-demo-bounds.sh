#!/usr/bin/env bash
# measure-demo-bounds.sh [--runs N] [--kilobytes K] BINARY [WASM_VERIFY [OLD_BINARY]]
#
# What a demo's bounds and checkpoints cost. The worst demo the bound on host
# calls allows (docs/demos.md: 64 calls for each byte read): K kilobytes (default
# 64) of key lines at a level's field, whose loop polls without reading the
# clock, each line as many calls on as its bytes allow; `verify` of it in
# milliseconds a kilobyte, natively and (given WASM_VERIFY, build-web's
# vardenquest-verify) on Node.js. Then what the checkpoints add: each headless
# demo of the corpus with and without its check lines, in bytes; `verify` of the
# corpus against the same runs without checkpoints (as version 2); and, given
# OLD_BINARY (a build from before the checkpoints), the corpus's scripts
# recorded by both. Each time is the mean of N runs (default 5) by perf stat.
set -euo pipefail
runs=5 kilobytes=64
while [[ ${1:-} == --* ]]; do
    case $1 in
        --runs) runs=$2 ;;
        --kilobytes) kilobytes=$2 ;;
        *) echo "measure-demo-bounds: unknown option $1" >&2; exit 2 ;;
    esac
    shift 2
done
[[ $# -ge 1 ]] || { echo "usage: measure-demo-bounds.sh [--runs N] [--kilobytes K] BINARY [WASM_VERIFY [OLD_BINARY]]" >&2; exit 2; }
command -v perf >/dev/null || { echo "measure-demo-bounds: perf is missing" >&2; exit 1; }
binary=$(realpath "$1")
wasm=${2:+$(realpath "$2")}
old=${3:+$(realpath "$3")}
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

elapsed() {  # the mean elapsed seconds of N runs of COMMAND...
    perf stat -r "$runs" "$@" 2>&1 >/dev/null |
        sed -n 's/^ *\([0-9.]*\) +- [0-9.]* seconds time elapsed.*/\1/p'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.3f", a / b}'; }

# The worst demo: the walk's start to its field, then keys going down that bring
# no keystroke, each at the last call its bytes allow.
worst=$work/worst.vqd
awk -v limit=$((kilobytes * 1024)) '
    NR <= 28 { print; bytes += length($0) + 1; next }
    END {
        time = "0x1.1eb851eb851ecp-1"
        while (bytes < limit) {
            call = 64 * (bytes + 40)  # a line of some 40 bytes, counted before it is known
            line = "key " call " " time " none"
            while (64 * (bytes + length(line) + 1) < call) { call -= 1; line = "key " call " " time " none" }
            print line
            bytes += length(line) + 1
        }
        print "stop " call " " time
    }' "$root/tests/demo/fixtures/walk.vqd" >"$worst"
size=$(stat -c %s "$worst")
"$binary" verify "$worst" | grep -q ': a valid demo' ||
    { echo "measure-demo-bounds: the worst demo does not verify: $("$binary" verify "$worst")" >&2; exit 1; }
calls=$(tail -n 1 "$worst" | cut -d' ' -f2)
native=$(elapsed "$binary" verify "$worst")
printf 'worst demo: %d bytes, %d host calls (%.1f a byte)\n' "$size" "$calls" "$(ratio "$calls" "$size")"
printf '  verify natively: %.3f s, %.2f ms a KB\n' "$native" "$(awk -v t="$native" -v s="$size" 'BEGIN {print t * 1e3 * 1024 / s}')"
if [[ -n $wasm ]]; then
    web=$(elapsed "$wasm" verify "$worst")
    printf '  verify as WebAssembly: %.3f s, %.2f ms a KB\n' "$web" "$(awk -v t="$web" -v s="$size" 'BEGIN {print t * 1e3 * 1024 / s}')"
fi

# The checkpoints' share: the headless corpus, and the same runs without them.
mkdir -p "$work/with" "$work/without"
printf '\n%-40s %8s %8s %7s %6s\n' demo bytes without added checks
total_with=0 total_without=0 most=0
for demo in "$root"/tests/demos/*.vqd; do
    head -n 1 "$demo" | grep -q '^vardenquest demo 3$' || continue
    name=$(basename "$demo")
    cp "$demo" "$work/with/$name"
    grep -v '^check ' "$demo" | sed '1s/ 3$/ 2/' >"$work/without/$name"
    with=$(stat -c %s "$demo") without=$(stat -c %s "$work/without/$name")
    total_with=$((total_with + with)) total_without=$((total_without + without))
    share=$(awk -v a="$with" -v b="$without" 'BEGIN {printf "%.2f", (a - b) * 100 / b}')
    most=$(awk -v a="$share" -v b="$most" 'BEGIN {print (a > b) ? a : b}')
    printf '%-40s %8d %8d %6s%% %6d\n' "$name" "$with" "$without" "$share" "$(grep -c '^check ' "$demo")"
done
printf 'the corpus: %d bytes with checkpoints, %d without (%.2f%% more; at most %s%% a demo)\n' \
    "$total_with" "$total_without" "$(awk -v a="$total_with" -v b="$total_without" 'BEGIN {print (a - b) * 100 / b}')" "$most"
with_time=$(elapsed "$binary" verify --jobs 1 "$work"/with/*.vqd)
without_time=$(elapsed "$binary" verify --jobs 1 "$work"/without/*.vqd)
printf 'verify of the corpus, one core: %.4f s with checkpoints, %.4f s without (%s)\n' \
    "$with_time" "$without_time" "$(ratio "$with_time" "$without_time")"

# Recording: the corpus's headless scripts by this build and by the old one.
if [[ -n $old ]]; then
    record_all() {  # BINARY: every headless demo of record.sh recorded again
        cat <<SCRIPT
#!/usr/bin/env bash
SCRIPT
        sed -n 's/^    "\([^|]*\)|\([^|]*\)|\([^"]*\)"$/\1 \2 \3/p' "$root/tests/demos/record.sh" |
            while read -r name script options; do
                own=$(sed -n 's/^# options //p' "$root/$script" | head -n 1)
                echo "(cd '$(dirname "$root/$script")' && '$1' --headless --script '$root/$script' --out '$work/shots' $own $options --record '$work/$name.vqd') >/dev/null 2>&1"
            done
    }
    record_all "$binary" >"$work/record-new.sh"
    record_all "$old" >"$work/record-old.sh"
    new_time=$(elapsed bash "$work/record-new.sh")
    old_time=$(elapsed bash "$work/record-old.sh")
    printf 'recording the corpus'"'"'s scripts: %.4f s with checkpoints, %.4f s before them (%s)\n' \
        "$new_time" "$old_time" "$(ratio "$new_time" "$old_time")"
fi
