#!/usr/bin/env bash
# measure-wine-starts.sh [--starts N] [--side-by-side K] [--randomised] [EXE]:
# starts the Windows build (--version) N times under wine (default 50000), K at
# a time (default 6), as the Windows tests start it (tests/windows/wine.sh:
# without address randomisation; --randomised starts wine bare, as before), and
# counts the starts that did not end with status 0, each one's last line of
# standard error kept. Prints "N starts, F failed" and the lines.
set -euo pipefail
starts=50000 side=6 randomised=0
while [[ $# -gt 0 ]]; do
    case $1 in
        --starts) starts=$2; shift 2 ;;
        --side-by-side) side=$2; shift 2 ;;
        --randomised) randomised=1; shift ;;
        *) break ;;
    esac
done
exe=$(readlink -f "${1:-build-windows/vardenquest.exe}")
here=$(cd "$(dirname "$0")" && pwd)
[[ -f $exe ]] || { echo "measure-wine-starts: $exe is not built (make windows)" >&2; exit 1; }
out=$(mktemp -d)
fail() { echo "measure-wine-starts: $*" >&2; exit 1; }
# shellcheck source=tests/windows/wine.sh
source "$here/../tests/windows/wine.sh"
cleanup() {
    stop_wine
    rm -rf "$out"
}
trap cleanup EXIT
use_wine "$(dirname "$exe")/wine-measure"
trap cleanup EXIT
if ((randomised)); then wine=${VQ_WINE_BINARY:-$wine}; fi

# One of the K: its share of the starts, one line for each failure.
starter() {
    local share=$1 i status
    for ((i = 0; i < share; i++)); do
        "$wine" "$exe" --version >/dev/null 2>"$out/err.$2" && continue
        status=$?
        echo "status $status: $(tail -n 1 "$out/err.$2" | tr -d '\r')" >>"$out/failed.$2"
    done
}
began=$(date +%s)
for ((k = 0; k < side; k++)); do
    starter $(((starts + k) / side)) "$k" &
done
wait
touch "$out/failed.none"
failed=$(cat "$out"/failed.* | wc -l)
echo "measure-wine-starts: $starts starts of $(basename "$exe"), $side side by side," \
    "address randomisation $( ((randomised)) && echo on || echo off):" \
    "$failed failed ($(($(date +%s) - began)) s)"
cat "$out"/failed.* | sort | uniq -c
