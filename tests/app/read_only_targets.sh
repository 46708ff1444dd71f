#!/usr/bin/env bash
# read_only_targets.sh BINARY OUTDIR: a file or folder a run would write on a
# read-only file system is refused before the run starts, by trying it, with
# status 2 and the system's reason; the window is never opened for it. The
# read-only file system is a tmpfs mounted in a mount namespace of the test's
# own (as root, or as a user namespace's root); skipped, with one line, where
# neither can be had.
set -u
binary=$(readlink -f "$1") out=$2
rm -rf "$out" && mkdir -p "$out/ro" && cd "$out" || exit 1
printf 'idle\n' >s.vqs

if [[ ${READ_ONLY_INSIDE-} != 1 ]]; then
    for how in "unshare --mount" "unshare --mount --map-root-user"; do
        if $how true 2>/dev/null; then
            READ_ONLY_INSIDE=1 exec $how "$0" "$binary" "$out"
        fi
    done
    echo "read_only_targets: skipped: no mount namespace can be made here"
    exit 77
fi
mount -t tmpfs -o ro tmpfs ro || { echo "read_only_targets: cannot mount a read-only tmpfs" >&2; exit 1; }

status=0
expect() {  # expect REASON ARG...: status 2 and the reason on stderr
    local reason=$1
    shift
    said=$(env -u DISPLAY -u WAYLAND_DISPLAY "$binary" "$@" 2>&1)
    local got=$?
    if [[ $got -ne 2 || $said != *"$reason"* ]]; then
        echo "read_only_targets: $* gave status $got: $said" >&2
        status=1
    fi
}
for option in --record --tone-log --wav; do
    expect "$option ro/x cannot be written: Read-only file system" \
        --headless --script s.vqs "$option" ro/x
done
expect "--out ro cannot be written: Read-only file system" --headless --script s.vqs --out ro
expect "--out ro/new/shots cannot be made: Read-only file system" \
    --headless --script s.vqs --out ro/new/shots
# The window's recording: refused before the window would open.
expect "--record ro/run.vqd cannot be written: Read-only file system" --record ro/run.vqd
exit $status
