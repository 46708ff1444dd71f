#!/usr/bin/env bash
# Builds the fuzz targets with clang and the sanitizers, and runs each for a
# bounded time (FUZZ_SECONDS, default 10), as many at once as there are cores:
# each target fuzzes in one process. Any crash fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-10}
cores=$(nproc)
cmake --preset fuzz >/dev/null
# Only the fuzz targets and what they link: the game's programs are built and
# tested elsewhere.
targets=()
for source in fuzz/*_fuzz.cpp; do targets+=("$(basename "$source" .cpp)"); done
cmake --build --preset fuzz -j "$cores" --target "${targets[@]}"
mkdir -p build-fuzz/corpus
names=()
for name in "${targets[@]}"; do
    target=build-fuzz/$name
    corpus=build-fuzz/corpus/$name
    mkdir -p "$corpus"
    [[ -d fuzz/seeds/$name ]] && cp -n fuzz/seeds/"$name"/* "$corpus"/ 2>/dev/null || true
    while (($(jobs -rp | wc -l) >= cores)); do wait -n || true; done
    echo "fuzzing $name for ${seconds}s"
    rm -f build-fuzz/"$name".status
    {
        status=0
        "$target" -max_total_time="$seconds" -print_final_stats=0 -artifact_prefix=build-fuzz/"$name"- \
            "$corpus" 2>build-fuzz/"$name".log || status=$?
        echo "$status" >build-fuzz/"$name".status
    } &
    names+=("$name")
done
wait
failed=0
for name in "${names[@]}"; do
    if [[ $(cat build-fuzz/"$name".status 2>/dev/null) != 0 ]]; then
        tail -n 40 build-fuzz/"$name".log
        echo "fuzz: $name failed"
        failed=1
    fi
done
((failed == 0)) || exit 1
echo "fuzz: all targets ran clean"
