#!/usr/bin/env bash
# check-reproducible.sh [OUTDIR]: builds the game's .deb (make package), web zip
# (make web-zip) and Windows zip (make windows) twice from nothing with reprotest,
# the distributions' own check, from the commit checked out (git archive HEAD):
# the second build varied as reprotest varies one (its folder, clock, time zone,
# umask, locale, environment, home, PATH, kernel name, CPU count and address
# randomisation), every file compiled (no ccache), and any difference reported
# by diffoscope. OUTDIR (default build-reproducible/) keeps reprotest's log, the
# two builds' artifacts, and diffoscope's report when they differ. Status 0
# when all three are the same.
#
# Two whole builds of everything take minutes: make test runs the bounded
# check install.reproducible instead (tests/install/reproducible.sh).
# Not varied: the user (reprotest needs a second account and sudo for it), the
# host and domain names (a namespace of its own) and the order of directory
# entries (disorderfs, a FUSE mount).
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$source_dir/build-reproducible}")
"$source_dir/tools/install-deps.sh" --check reproducible play package web windows
rm -rf "$out" && mkdir -p "$out/source"

git -C "$source_dir" archive HEAD | tar -x -C "$out/source"
# Debian's libpng source for the Windows build, fetched once by the build
# beside this one, is an input like any other: both builds get the same copy.
if [[ -d $source_dir/build-windows/sources ]]; then
    mkdir -p "$out/source/build-windows"
    cp -a "$source_dir/build-windows/sources" "$out/source/build-windows/"
fi

jobs=${JOBS:-$(nproc)}
status=0
# man's sandbox refuses the semaphores of faketime's shared clock, which
# reprotest's time variation brings.
(cd "$out/source" && reprotest --verbosity 1 --store-dir "$out/artifacts" --min-cpus "$jobs" \
    --variations '+all,-user_group,-domain_host,-fileordering' \
    --build-command "CCACHE_DISABLE=1 MAN_DISABLE_SECCOMP=1 make package web-zip windows JOBS=$jobs" \
    . 'build-distro/*.deb build-wasm/vardenquest-web.zip build-windows/vardenquest-*-windows.zip') \
    >"$out/reprotest.log" 2>&1 || status=$?
tail -n 30 "$out/reprotest.log"
exit $status
