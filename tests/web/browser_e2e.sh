#!/usr/bin/env bash
# browser_e2e.sh BINARY WEB_DIR OUTDIR [TEST [WINDOW_DEMO_DIR]]: plays the browser
# build (WEB_DIR, as make web writes it) in a headless chromium, served on
# 127.0.0.1, and compares it with the headless game (BINARY) playing the same
# keys. TEST is the page test: browser (the keyboard, the default), touch (a
# phone), phone (a phone's first minutes: its keyboard, every screen size, the
# settings kept, a new game, a hidden page), gamepad, continue (a phone's run
# killed and come back to; CONTINUE_TIMES=20 for the full count), or demo (demos saved on the
# page replayed headless and on the page, the window's demo, run.vqd with
# window-last.png in WINDOW_DEMO_DIR as window.demo_record_replay leaves them,
# on the page, and demos too large to take). Skips, with one line, only where no
# chromium is installed. Every wait is bounded.
set -u
binary=$1 web=$2 out=$3 test=${4:-browser} window_dir=${5:-}
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
fail() { echo "browser_e2e: $*" >&2; exit 1; }

browser=$(command -v chromium || command -v chromium-browser || true)
if [[ -z $browser ]]; then
    echo "browser_e2e: skipped: no chromium on PATH (./tools/install-deps.sh installs it)"
    exit 77
fi
for tool in node npm timeout; do
    command -v "$tool" >/dev/null || fail "$tool is missing (./tools/install-deps.sh installs it)"
done
for file in index.html vardenquest.js vardenquest.wasm sw.js manifest.webmanifest; do
    [[ -f $web/$file ]] || fail "$web/$file is missing: make web builds it"
done
mkdir -p "$out"

# playwright-core from npm, kept between runs while the lock file is the same.
modules=$out/node
if ! cmp -s "$here/package-lock.json" "$modules/package-lock.json" ||
    [[ ! -d $modules/node_modules/playwright-core ]]; then
    rm -rf "$modules" && mkdir -p "$modules"
    cp "$here/package.json" "$here/package-lock.json" "$modules/"
    (cd "$modules" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 timeout 300 npm ci --no-audit --no-fund \
        --loglevel=error >/dev/null) || fail "npm ci of playwright-core failed"
fi

# The headless reference: the shots and the tone log of the same script.
case $test in
    browser) script=$here/walk.vqs ;;
    touch | gamepad | phone) script=$here/${test}_walk.vqs ;;
    demo) script='' ;;  # its reference is the headless replay of each demo
    continue) script='' ;;  # its reference is the headless continue of each journal
    *) fail "no page test named $test" ;;
esac
rm -rf "$out/shots" && mkdir -p "$out/shots"
pace=4
if [[ -n $script ]]; then
    # The game's options for the script, as its "# options" line gives them.
    read -r -a options <<<"$(sed -n 's/^# options //p' "$script" | head -1)"
    timeout 60 "$binary" --headless --script "$script" --out "$out/shots" --pace "$pace" \
        --tone-log "$out/shots/tones.log" "${options[@]}" || fail "the headless reference run failed"
fi
# The demo test's site: the page, and demos of 100 MB beside it, one sent
# as it is and one gzip-compressed (100 kB on the wire).
site=$web
if [[ $test == demo ]]; then
    site=$out/site
    rm -rf "$site" && mkdir -p "$site/demos"
    cp -r "$web"/. "$site/"
    truncate -s 100M "$site/demos/huge.vqd" "$site/demos/huge-packed.vqd"
    head -c 100M /dev/zero | gzip -1 >"$site/demos/huge-packed.vqd.gz"
fi
window=()
if [[ $test == demo && -n $window_dir ]]; then
    [[ -s $window_dir/run.vqd && -s $window_dir/window-last.png ]] ||
        fail "no demo recorded in the window in $window_dir"
    command -v convert >/dev/null || fail "convert is missing (./tools/install-deps.sh installs it)"
    # The page tests read 8-bit RGB.
    convert "$window_dir/window-last.png" -depth 8 "PNG24:$out/shots/window-last.png" ||
        fail "could not read the window's last screen"
    window=("$window_dir/run.vqd")
fi

# The server prints its address once it listens. The last run's file is
# removed first: the server's shell empties it only when it gets to run.
rm -f "$out/server.txt"
node "$source_dir/tools/serve-web.mjs" "$site" 0 >"$out/server.txt" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null' EXIT
address=''
for _ in $(seq 300); do
    address=$(head -1 "$out/server.txt" 2>/dev/null)
    [[ $address == http://127.0.0.1:*/ ]] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
done
[[ $address == http://127.0.0.1:* ]] || fail "the page server did not start: $(cat "$out/server.txt")"

cp "$here/page_kit.mjs" "$here/${test}_test.mjs" "$modules/"
page="${address}?clock=10:00:00.00&pace=$pace"
case $test in
    browser) timeout 120 node "$modules/browser_test.mjs" "$page" "$script" "$out/shots" \
        "$out/shots/tones.log" "$browser" ;;
    # A demo keeps the page's own time of day.
    demo) timeout 240 node "$modules/demo_test.mjs" "${address}?pace=$pace" "$binary" "$out/shots" \
        "$browser" "${window[@]}" ;;
    # Some 20 s a round, however many are asked for.
    continue) timeout $((120 + 40 * ${CONTINUE_TIMES:-1})) node "$modules/continue_test.mjs" "$page" \
        "$binary" "$out/shots" "$browser" "${CONTINUE_TIMES:-1}" ;;
    *) timeout 180 node "$modules/${test}_test.mjs" "$page" "$script" "$out/shots" "$out" "$browser" ;;
esac
