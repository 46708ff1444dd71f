#!/usr/bin/env bash
# Builds the fuzz targets with clang and the sanitizers, and runs each for a
# bounded time (FUZZ_SECONDS, default 10). Any crash fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-10}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"
mkdir -p build-fuzz/corpus
for target in build-fuzz/*_fuzz; do
    name=$(basename "$target")
    corpus=build-fuzz/corpus/$name
    mkdir -p "$corpus"
    [[ -d fuzz/seeds/$name ]] && cp -n fuzz/seeds/"$name"/* "$corpus"/ 2>/dev/null || true
    echo "fuzzing $name for ${seconds}s"
    "$target" -max_total_time="$seconds" -print_final_stats=0 -artifact_prefix=build-fuzz/"$name"- "$corpus" 2>build-fuzz/"$name".log \
        || { tail -n 40 build-fuzz/"$name".log; echo "fuzz: $name failed"; exit 1; }
done
echo "fuzz: all targets ran clean"
