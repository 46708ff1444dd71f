#!/usr/bin/env bash
# size_limited_write.sh BINARY OUTDIR: a WAV cut short by the file size limit is an
# error that names the file, and leaves the file that was there before untouched.
set -u
binary=$1 out=$2
rm -rf "$out" && mkdir -p "$out" && cd "$out" || exit 1
echo before >tune.wav
tune="T255L64O6$(printf 'CDEFGAB%.0s' $(seq 200))"
(ulimit -f 64 && "$binary" tune --wav tune.wav "$tune" 2>said.txt)
status=$?
fail() { echo "size_limited_write: $*" >&2; exit 1; }
[[ $status -eq 1 ]] || fail "status $status, expected 1"
grep -q "cannot write tune.wav: File too large" said.txt || fail "said: $(cat said.txt)"
[[ $(cat tune.wav) == before ]] || fail "tune.wav was changed"
[[ $(ls -A | wc -l) -eq 2 ]] || fail "left behind: $(ls -A)"
exit 0
