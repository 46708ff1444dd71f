#!/usr/bin/env bash
# cross_host.sh NATIVE WASM_VERIFY EXE OUTDIR: the native verifier, the one built
# as WebAssembly (on Node.js) and the Windows build (under wine) say the same of
# the corpus and of a table of demos whose numbers are written at the edges
# (subnormals, hexadecimal floating point, signs, digits past any double's,
# exponents past any range): the same JSON, byte for byte. A file named with
# bytes that are not UTF-8 goes to the native and the WebAssembly verifiers
# (Windows names are UTF-16: it has no such name). Skips, with one line, where
# the WebAssembly verifier is not built or wine cannot start.
set -u
native=$(readlink -f "$1") wasm=$2 exe=$(readlink -f "$3") out=$4
here=$(cd "$(dirname "$0")" && pwd)
tests=$(cd "$here/.." && pwd)
fail() { echo "cross_host: $*" >&2; exit 1; }
[[ -x $wasm ]] || { echo "cross_host: skipped: $wasm is missing (make web builds it)"; exit 77; }
wasm=$(readlink -f "$wasm")
[[ -f $exe ]] || fail "$exe is missing: make windows builds it"
rm -rf "$out" && mkdir -p "$out"
out=$(cd "$out" && pwd)
# shellcheck source=tests/windows/wine.sh
source "$tests/windows/wine.sh"
use_wine "$out/wineprefix"

# The check a setting's line carries (docs/demos.md): FNV-1a of its words.
setting_check() {
    local text="vardenquest demo setting $1 $2" hash=2166136261 i code
    for ((i = 0; i < ${#text}; i++)); do
        printf -v code '%d' "'${text:i:1}"
        hash=$(((hash ^ code) * 16777619 & 0xffffffff))
    done
    printf '%08x' "$hash"
}

# The walk of demo/fixtures with one number written otherwise: the clock's
# first two readings (0), the pace (40) or the step budget (185).
walk=$tests/demo/fixtures/walk.vqd
zeros=$(printf '0%.0s' {1..900})
clocks=(4.9e-324 0x1p-1074 0x0.0000000000001p-1022 2.4703282292062328e-324
    2.4703282292062327e-324 1e-400 0x1p-1075 0x1.8p-1075 0x0.fffffffffffffp-1022 0x1p-1022
    0e999999999999999999999 1e-99999999999999999999 0.0 .0 0. 00000 0x0 0x.0p0 0X0P+0
    "0.${zeros}" "0.${zeros}1" "0.${zeros}1e900" -0 +0 -0x0p+0 0x 0e e0 . inf nan 0x1p "1,0")
paces=(40 4e1 40.0 0x28 0x1.4p+5 0x1.4P5 4.0e+1 400e-1 "40.${zeros:0:40}1" 39.99999999999999999
    "0${zeros:0:100}40" -40 +40 1e400 4.9e-324 0x1p+20)
steps=(185 1.85e2 0xb9 0x1.72p+7 184.99999999999999999999 185.00000000000000000001 0185 1e-320
    "1${zeros:0:300}e-298" 0x1.fffffffffffffp+7)
mkdir -p "$out/edges"
n=0
edge() {
    n=$((n + 1))
    printf -v name '%s/edges/%02d.vqd' "$out" "$n"
    sed "$1" "$walk" >"$name"
}
for text in "${clocks[@]}"; do edge "8s/.*/clock 0 $text/;9s/.*/clock 1 $text/"; done
for text in "${paces[@]}"; do edge "2s/.*/pace $text $(setting_check pace "$text")/"; done
for text in "${steps[@]}"; do edge "3s/.*/steps $text $(setting_check steps "$text")/"; done

# Each verifier in a folder of its own that reaches the files by the same names.
verify_all() {
    local side=$1
    shift
    mkdir -p "$out/$side"
    ln -s "$tests" "$out/$side/t" && ln -s "$out/edges" "$out/$side/edges"
    (cd "$out/$side" && "$@" verify --json --jobs 2 t/demos/*.vqd edges/*.vqd >verify.json 2>stderr.txt)
    echo $? >"$out/$side/status.txt"
}
verify_all native "$native" &
verify_all webassembly "$wasm" &
verify_all windows run_exe "$exe"
wait
for side in webassembly windows; do
    for file in status.txt verify.json stderr.txt; do
        cmp -s "$out/native/$file" "$out/$side/$file" ||
            fail "$side's $file differs from the native one: $(diff "$out/native/$file" "$out/$side/$file" | head -n 4 | cut -c 1-300)"
    done
done
blocks=$(wc -l <"$out/native/verify.json")
valid=$(grep -c '"valid":true' "$out/native/verify.json")

# A name of bytes that are not UTF-8, and one of a character that stands for such a
# byte on its way through Node.js.
names=("$out/names/caf"$'\xe9'".vqd" "$out/names/"$'\xef\x9e\x80'".vqd" "$out/names/missing-"$'\xff'".vqd")
mkdir -p "$out/names"
cp "$walk" "${names[0]}" && cp "$walk" "${names[1]}"
"$native" verify --json "${names[@]}" >"$out/names-native.json"
"$wasm" verify --json "${names[@]}" >"$out/names-webassembly.json"
cmp -s "$out/names-native.json" "$out/names-webassembly.json" ||
    fail "a name of bytes gives the WebAssembly verifier another summary: $(diff "$out/names-native.json" "$out/names-webassembly.json" | cut -c 1-300)"
[[ $(grep -c '"valid":true' "$out/names-native.json") -eq 2 ]] ||
    fail "the files named with bytes were not read: $(cut -c 1-200 "$out/names-native.json")"
echo "cross_host: $blocks demos ($valid valid, $n of them numbers at the edges) and 3 names of bytes give the same JSON natively, as WebAssembly and under wine"
