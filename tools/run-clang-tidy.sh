#!/usr/bin/env bash
# run-clang-tidy.sh [BUILD_DIR]: the checks of .clang-tidy over the game's own
# sources and headers (not the tests, benchmarks or fuzzers), in parallel. Any
# warning fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
layers='app|base|display|formats|frontend|game|input|platform|play|sound'
[[ -f $build/compile_commands.json ]] || { echo "clang-tidy: no $build/compile_commands.json" >&2; exit 2; }
log=$build/clang-tidy.log
run-clang-tidy -p "$build" -j "$(nproc)" -quiet -header-filter "^$PWD/($layers)/" \
    "^$PWD/($layers)/" >"$log" 2>&1 || { cat "$log"; echo "clang-tidy: failed to run" >&2; exit 1; }
if grep -q 'warning:' "$log"; then
    grep -A3 'warning:' "$log" >&2
    echo "clang-tidy: $(grep -c 'warning:' "$log") warnings (all in $log)" >&2
    exit 1
fi
echo "clang-tidy: clean"
