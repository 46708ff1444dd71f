#!/usr/bin/env bash
# edge_numbers.sh OUTDIR: writes into OUTDIR the walk of demo/fixtures with one
# number written at an edge, a demo a number (01.vqd, 02.vqd, ...): the clock's
# first two readings (0 in the walk) as subnormals, halfway points, zeros of
# every spelling, signs, digits and exponents past any double's, and things that
# are no number; the pace (40) and the step budget (185) in every form that
# reads as them, and some that do not, each line with its own check. What every
# verifier must say the same of (cross_host.sh, windows/headless_same_as_native.sh).
set -eu
out=$1
walk=$(cd "$(dirname "$0")/.." && pwd)/demo/fixtures/walk.vqd
mkdir -p "$out"

source "$(dirname "$0")/setting_check.sh"

zeros=$(printf '0%.0s' {1..900})
clocks=(4.9e-324 0x1p-1074 0x0.0000000000001p-1022 2.4703282292062328e-324
    2.4703282292062327e-324 1e-400 0x1p-1075 0x1.8p-1075 0x0.fffffffffffffp-1022 0x1p-1022
    0e999999999999999999999 1e-99999999999999999999 0.0 .0 0. 00000 0x0 0x.0p0 0X0P+0
    "0.${zeros}" "0.${zeros}1" "0.${zeros}1e900" -0 +0 -0x0p+0 0x 0e e0 . inf nan 0x1p "1,0")
paces=(40 4e1 40.0 0x28 0x1.4p+5 0x1.4P5 4.0e+1 400e-1 "40.${zeros:0:40}1" 39.99999999999999999
    "0${zeros:0:100}40" -40 +40 1e400 4.9e-324 0x1p+20)
steps=(185 1.85e2 0xb9 0x1.72p+7 184.99999999999999999999 185.00000000000000000001 0185 1e-320
    "1${zeros:0:300}e-298" 0x1.fffffffffffffp+7)
n=0
edge() {
    n=$((n + 1))
    printf -v name '%s/%02d.vqd' "$out" "$n"
    sed "$1" "$walk" >"$name"
}
for text in "${clocks[@]}"; do edge "8s/.*/clock 0 $text/;9s/.*/clock 1 $text/"; done
for text in "${paces[@]}"; do edge "2s/.*/pace $text $(setting_check pace "$text")/"; done
for text in "${steps[@]}"; do edge "3s/.*/steps $text $(setting_check steps "$text")/"; done
