#!/usr/bin/env bash
# cross_host.sh NATIVE WASM_VERIFY OUTDIR: the native verifier and the one built
# as WebAssembly (on Node.js) say the same of the corpus and of demos whose
# numbers are written at the edges (edge_numbers.sh): the same JSON, status and
# standard error, byte for byte; and the same of files named with bytes that are
# not UTF-8, which Node.js would take for other names. (The Windows build says
# the same of both under wine: windows/headless_same_as_native.sh.) Skips, with
# one line, where the WebAssembly verifier is not built.
set -u
native=$(readlink -f "$1") wasm=$2 out=$3
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "cross_host: $*" >&2; exit 1; }
[[ -x $wasm ]] || { echo "cross_host: skipped: $wasm is missing (make web builds it)"; exit 77; }
wasm=$(readlink -f "$wasm")
rm -rf "$out" && mkdir -p "$out"
out=$(cd "$out" && pwd)
"$here/edge_numbers.sh" "$out/edges" || fail "the demos at the edges were not written"

# Each verifier in a folder of its own that reaches the files by the same names.
verify_all() {
    local side=$1 verifier=$2
    mkdir -p "$out/$side"
    ln -s "$here" "$out/$side/demos" && ln -s "$out/edges" "$out/$side/edges"
    (cd "$out/$side" && "$verifier" verify --json --jobs 2 demos/*.vqd edges/*.vqd >verify.json 2>stderr.txt)
    echo $? >"$out/$side/status.txt"
}
verify_all native "$native" &
verify_all webassembly "$wasm"
wait
for file in status.txt verify.json stderr.txt; do
    cmp -s "$out/native/$file" "$out/webassembly/$file" ||
        fail "the WebAssembly verifier's $file differs: $(diff "$out/native/$file" "$out/webassembly/$file" | head -n 4 | cut -c 1-300)"
done
blocks=$(wc -l <"$out/native/verify.json")
valid=$(grep -c '"valid":true' "$out/native/verify.json")
edges=$(find "$out/edges" -name '*.vqd' | wc -l)

# A name of bytes that are not UTF-8; one of the character that stands for such
# a byte on its way through Node.js; a missing one of such bytes.
mkdir -p "$out/names"
names=("$out/names/caf"$'\xe9'".vqd" "$out/names/"$'\xef\x9e\x80'".vqd" "$out/names/missing-"$'\xff'".vqd")
cp "$here/../demo/fixtures/walk.vqd" "${names[0]}"
cp "$here/../demo/fixtures/walk.vqd" "${names[1]}"
"$native" verify --json "${names[@]}" >"$out/names-native.json"
"$wasm" verify --json "${names[@]}" >"$out/names-webassembly.json"
cmp -s "$out/names-native.json" "$out/names-webassembly.json" ||
    fail "names of bytes give the WebAssembly verifier other summaries: $(diff "$out/names-native.json" "$out/names-webassembly.json" | cut -c 1-300)"
[[ $(grep -c '"valid":true' "$out/names-native.json") -eq 2 ]] ||
    fail "the files named with bytes were not read: $(cut -c 1-200 "$out/names-native.json")"
echo "cross_host: $blocks demos ($valid valid, $edges with numbers at the edges) and 3 names of bytes give the same JSON natively and as WebAssembly"
