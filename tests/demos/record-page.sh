#!/usr/bin/env bash
# record-page.sh BINARY WEB_DIR [NAME...]: records the corpus's page demos again,
# on purpose: the browser build (WEB_DIR, as make web writes it) in a headless
# chromium, keys at a player's irregular pauses, each run saved by the page's
# Save demo button; then its summary beside each demo (what `verify --json` of
# this build says). Without NAMEs, all of them. Uses the browser test's
# playwright-core (build/web-test/node: ctest -R web.browser_end_to_end puts it
# there). Look at what changed before committing (docs/demos.md).
set -u
binary=$(realpath "$1") web=$(realpath "$2")
shift 2
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
fail() { echo "record-page: $*" >&2; exit 1; }
modules=$root/build/web-test/node
[[ -d $modules/node_modules/playwright-core ]] ||
    fail "no playwright-core in $modules: run ctest -R web.browser_end_to_end once"
browser=$(command -v chromium || command -v chromium-browser) || fail "no chromium on PATH"
names=("$@")
[[ ${#names[@]} -gt 0 ]] || names=(page-esc-on-a-field page-break-at-the-sound-question page-menu-quit)

out=$(mktemp -d)
log=$out/server.txt
node "$root/tools/serve-web.mjs" "$web" 0 >"$log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null; rm -rf "$out"' EXIT
for _ in $(seq 100); do grep -q '^http' "$log" && break; sleep 0.1; done
address=$(head -1 "$log")
[[ $address == http://127.0.0.1:* ]] || fail "the page server did not start: $(cat "$log")"

cp "$root/tests/web/page_kit.mjs" "$here/record_page.mjs" "$modules/"
timeout 300 node "$modules/record_page.mjs" "$address" "$out" "$browser" "${names[@]}" ||
    fail "the page runs were not recorded"
for name in "${names[@]}"; do
    cp "$out/$name.vqd" "$here/$name.vqd"
    (cd "$here" && "$binary" verify --json "$name.vqd") >"$here/$name.json" ||
        fail "$name: the new demo does not verify: $(cat "$here/$name.json")"
    echo "record-page: $name"
done
