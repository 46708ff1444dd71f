#!/usr/bin/env bash
# formatted.sh SOURCE_DIR: every C++ file of the game, its tests, benchmarks,
# fuzzers and tools is as clang-format lays it out under .clang-format; names
# each file that is not, with the command that mends it.
set -u
cd "$1" || exit 2
command -v clang-format >/dev/null || { echo "formatted: clang-format is not installed" >&2; exit 2; }
mapfile -t files < <(find app base bench display formats frontend fuzz game input platform play sound \
    tests tools -name '*.cpp' -o -name '*.hpp' | sort)
[[ ${#files[@]} -gt 0 ]] || { echo "formatted: no sources under $1" >&2; exit 2; }
# One call for every file; each unformatted place is a "FILE:LINE:COL: error" line.
report=$(clang-format --dry-run --Werror "${files[@]}" 2>&1) && exit 0
mapfile -t unformatted < <(grep -oE '^[^:]+:[0-9]+:[0-9]+: error' <<<"$report" | cut -d: -f1 | sort -u)
[[ ${#unformatted[@]} -gt 0 ]] || { echo "formatted: clang-format failed: $report" >&2; exit 2; }
for file in "${unformatted[@]}"; do
    echo "formatted: $file is not laid out as .clang-format says (clang-format -i $file)" >&2
done
exit 1
