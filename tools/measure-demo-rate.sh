#!/usr/bin/env bash
# measure-demo-rate.sh [--seconds S] BINARY WEB_DIR: how fast a demo grows in the
# window and on the page for the same run: the game from its start, left alone
# for S seconds (default 45: the credits and the wait at the sound question),
# recorded by the window (BINARY --record under a private Xvfb, ended by
# SIGTERM) and by the page (WEB_DIR served by tools/serve-web.mjs, its Save demo
# button pressed after S seconds). Prints each demo's bytes, lines and clock
# lines, and its bytes a minute. Uses the browser test's playwright-core.
set -eu
seconds=45
if [[ ${1:-} == --seconds ]]; then seconds=$2; shift 2; fi
[[ $# -eq 2 ]] || { echo "usage: measure-demo-rate.sh [--seconds S] BINARY WEB_DIR" >&2; exit 2; }
binary=$1 web=$2
source_dir=$(cd "$(dirname "$0")/.." && pwd)
modules=$source_dir/build/web-test/node
[[ -d $modules/node_modules/playwright-core ]] ||
    { echo "measure-demo-rate: no playwright-core in $modules: run ctest -R web.browser_end_to_end once" >&2; exit 1; }
browser=$(command -v chromium || command -v chromium-browser)
work=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null; rm -rf "$work"' EXIT

report() {  # NAME FILE
    local bytes lines clocks
    bytes=$(stat -c %s "$2")
    lines=$(wc -l <"$2")
    clocks=$(grep -c '^clock ' "$2" || true)
    echo "$1: $bytes bytes, $lines lines ($clocks clock lines) in $seconds s:" \
        "$((bytes * 60 / seconds)) bytes a minute"
}

# The window, on a private X server.
Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
DISPLAY=:$(cat "$work/display") "$binary" --no-settings --record "$work/window.vqd" \
    2>"$work/window.err" &
game=$!
sleep "$seconds"
kill -TERM "$game"
wait "$game" || true
report window "$work/window.vqd"

# The page.
node "$source_dir/tools/serve-web.mjs" "$web" 0 >"$work/server.txt" 2>&1 &
pids+=($!)
for _ in $(seq 100); do grep -q '^http' "$work/server.txt" && break; sleep 0.1; done
cat >"$modules/measure-demo-rate.mjs" <<'EOF'
import { launch } from './page_kit.mjs';
const [url, chromiumPath, seconds, out] = process.argv.slice(2);
const browser = await launch(chromiumPath);
const page = await (await browser.newContext({ acceptDownloads: true })).newPage();
await page.goto(url);
await page.waitForTimeout(Number(seconds) * 1000);
const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save-demo')]);
await download.saveAs(out);
await browser.close();
EOF
node "$modules/measure-demo-rate.mjs" "$(head -1 "$work/server.txt")" "$browser" "$seconds" "$work/page.vqd"
report page "$work/page.vqd"
