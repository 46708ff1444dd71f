#!/usr/bin/env bash
# measure-page.sh [--runs N] [--journal JOURNAL] WEB_DIR...: the page's figures
# for each browser build folder given (build-web/, and an older build's beside
# it to compare): the level-1 victory page with its stars, as a percent of the
# page's main thread over 5 s (N runs, default 3, the builds taking turns), and
# the gzip-compressed size of every file the page loads. With --journal, in
# place of the stars, how long the page takes to come back to the run in
# JOURNAL beside a plain start (tools/measure-page-journal.mjs). Uses the browser test's playwright-core
# (build/web-test/node: ctest -R web.browser_end_to_end puts it there).
set -eu
runs=3
journal=''
while [[ ${1:-} == --* ]]; do
    case $1 in
        --runs) runs=$2; shift 2 ;;
        --journal) journal=$(readlink -f "$2"); shift 2 ;;
        *) break ;;
    esac
done
[[ $# -ge 1 ]] || { echo "usage: measure-page.sh [--runs N] [--journal JOURNAL] WEB_DIR..." >&2; exit 2; }
source_dir=$(cd "$(dirname "$0")/.." && pwd)
modules=$source_dir/build/web-test/node
[[ -d $modules/node_modules/playwright-core ]] ||
    { echo "measure-page: no playwright-core in $modules: run ctest -R web.browser_end_to_end once" >&2; exit 1; }
browser=$(command -v chromium || command -v chromium-browser)
cp "$source_dir/tests/web/page_kit.mjs" "$source_dir/tools/measure-page.mjs" \
    "$source_dir/tools/measure-page-journal.mjs" "$modules/"
walk=$source_dir/tests/scripts/outcomes/orc_victory.vqs

servers=()
trap 'kill "${servers[@]}" 2>/dev/null' EXIT
addresses=()
for web in "$@"; do
    log=$(mktemp)
    node "$source_dir/tools/serve-web.mjs" "$web" 0 >"$log" 2>&1 &
    servers+=($!)
    for _ in $(seq 100); do grep -q '^http' "$log" && break; sleep 0.1; done
    addresses+=("$(head -1 "$log")")
    # Every file the page can load, each compressed on its own as a server would:
    # the files its service worker keeps, and the worker itself; a page without
    # one (an older build) loads only itself, its script and its WebAssembly.
    files=(index.html vardenquest.js vardenquest.wasm)
    if [[ -f $web/sw.js ]]; then
        # One line of names in older builds; a name and its hash a line now.
        read -r -a files <<<"$( (sed -n "s/^const kFiles = \[\(.*\)\];\$/\1/p" "$web/sw.js" |
            tr -d "'," | sed 's#\./##'; sed -n "s/^  \['\([^']*\)', '[0-9a-f]*'\],\$/\1/p" "$web/sw.js" |
            grep -v '^\./$') | tr '\n' ' ')"
        files+=(sw.js)
    fi
    total=0
    for file in "${files[@]}"; do
        [[ -f $web/$file ]] || { echo "measure-page: $web/$file is missing" >&2; exit 1; }
        total=$((total + $(gzip -9c "$web/$file" | wc -c)))
    done
    echo "$web: everything the page loads (${#files[@]} files), gzip -9: $((total / 1024)) KiB" \
        "($total bytes)"
done
if [[ -n $journal ]]; then
    for i in "${!addresses[@]}"; do
        echo "${*:i+1:1}: $(node "$modules/measure-page-journal.mjs" "${addresses[$i]}" "$browser" \
            "$journal" "$runs")"
    done
    exit 0
fi
for run in $(seq "$runs"); do
    for i in "${!addresses[@]}"; do
        echo "$run: ${*:i+1:1}: the stars: $(node "$modules/measure-page.mjs" \
            "${addresses[$i]}?clock=10:00:00.00&pace=4" "$browser" "$walk" 5)"
    done
done
