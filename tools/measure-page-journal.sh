#!/usr/bin/env bash
# measure-page-journal.sh [--runs N] WEB_DIR JOURNAL: how long the page (the
# build in WEB_DIR) takes to come back to the run in JOURNAL, beside a plain
# start (tools/measure-page-journal.mjs). Uses the browser test's playwright-core
# (build/web-test/node: ctest -R web.browser_end_to_end puts it there).
set -eu
runs=5
if [[ ${1:-} == --runs ]]; then runs=$2; shift 2; fi
[[ $# -eq 2 ]] || { echo "usage: measure-page-journal.sh [--runs N] WEB_DIR JOURNAL" >&2; exit 2; }
web=$1 journal=$(readlink -f "$2")
source_dir=$(cd "$(dirname "$0")/.." && pwd)
modules=$source_dir/build/web-test/node
[[ -d $modules/node_modules/playwright-core ]] ||
    { echo "measure-page-journal: no playwright-core in $modules: run ctest -R web.browser_end_to_end once" >&2; exit 1; }
browser=$(command -v chromium || command -v chromium-browser)
cp "$source_dir/tests/web/page_kit.mjs" "$source_dir/tools/measure-page-journal.mjs" "$modules/"
log=$(mktemp)
node "$source_dir/tools/serve-web.mjs" "$web" 0 >"$log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null; rm -f "$log"' EXIT
for _ in $(seq 100); do grep -q '^http' "$log" && break; sleep 0.1; done
node "$modules/measure-page-journal.mjs" "$(head -1 "$log")" "$browser" "$journal" "$runs"
