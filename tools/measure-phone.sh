#!/usr/bin/env bash
# measure-phone.sh [--runs N] [--server SCRIPT] WEB_DIR: the page's figures on a
# phone (tools/measure-phone.mjs says which), the folder served by SCRIPT
# (default tools/serve-web.mjs; an older build's own server to compare, or
# "static" for a plain static server, python3's http.server) behind a proxy
# that counts every request and byte the browser is sent. Uses the browser
# test's playwright-core (build/web-test/node: ctest -R web.browser_end_to_end
# puts it there).
set -eu
runs=3 server=''
while [[ ${1:-} == --* ]]; do
    case $1 in
        --runs) runs=$2 ;;
        --server) server=$2 ;;
        *) echo "measure-phone: unknown option $1" >&2; exit 2 ;;
    esac
    shift 2
done
[[ $# -eq 1 ]] || { echo "usage: measure-phone.sh [--runs N] [--server SCRIPT|static] WEB_DIR" >&2; exit 2; }
web=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/.." && pwd)
server=${server:-$source_dir/tools/serve-web.mjs}
modules=$source_dir/build/web-test/node
[[ -d $modules/node_modules/playwright-core ]] ||
    { echo "measure-phone: no playwright-core in $modules: run ctest -R web.browser_end_to_end once" >&2; exit 1; }
browser=$(command -v chromium || command -v chromium-browser)
cp "$source_dir/tests/web/page_kit.mjs" "$source_dir/tools/measure-phone.mjs" "$modules/"
work=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null; rm -rf "$work"' EXIT

if [[ $server == static ]]; then
    port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
    python3 -m http.server --bind 127.0.0.1 --directory "$web" "$port" >"$work/server.txt" 2>&1 &
    pids+=($!)
    upstream=http://127.0.0.1:$port/
    sleep 1
else
    node "$server" "$web" 0 >"$work/server.txt" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do grep -q '^http' "$work/server.txt" && break; sleep 0.1; done
    upstream=$(head -1 "$work/server.txt")
fi

# The counting proxy: every request passed on as it is, its answer's bytes
# (status line, headers and body as sent) counted by path.
cat >"$work/proxy.mjs" <<'EOF'
import { createServer, request } from 'node:http';
const upstream = new URL(process.argv[2]);
let counts = { requests: 0, bytes: 0, files: {} };
const server = createServer((req, res) => {
  if (req.url === '/.counts') return res.end(JSON.stringify(counts));
  if (req.url === '/.reset') { counts = { requests: 0, bytes: 0, files: {} }; return res.end('{}'); }
  const path = new URL(req.url, 'http://x').pathname;
  const up = request({ host: upstream.hostname, port: upstream.port, path: req.url,
                       method: req.method, headers: req.headers }, (answer) => {
    let bytes = `HTTP/1.1 ${answer.statusCode}\r\n`.length + 2 +
      answer.rawHeaders.reduce((n, h, i) => n + h.length + (i % 2 ? 2 : 2), 0);
    res.writeHead(answer.statusCode, answer.rawHeaders);
    answer.on('data', (chunk) => { bytes += chunk.length; });
    answer.on('end', () => {
      const file = counts.files[path] ??= { requests: 0, bytes: 0, encoding: '' };
      ++file.requests;
      file.bytes += bytes;
      file.encoding = answer.headers['content-encoding'] ?? '';
      ++counts.requests;
      counts.bytes += bytes;
    });
    answer.pipe(res);
  });
  req.pipe(up);
});
server.listen(0, '127.0.0.1', () => console.log(`http://127.0.0.1:${server.address().port}/`));
EOF
node "$work/proxy.mjs" "$upstream" >"$work/proxy.txt" 2>&1 &
pids+=($!)
for _ in $(seq 100); do grep -q '^http' "$work/proxy.txt" && break; sleep 0.1; done
address=$(head -1 "$work/proxy.txt")
node "$modules/measure-phone.mjs" "${address}?clock=10:00:00.00" "$browser" "$runs"
