#!/usr/bin/env bash
# full_standard_output.sh BINARY: what the program prints on standard output (the
# help, the picture list, the tune's tone log, verify's blocks) is a write like
# any other: on a full disk, or into a pipe its reader has closed, it says so in
# one line and ends with status 1.
set -u
binary=$1
walk=$(dirname "$0")/../demo/fixtures/walk.vqd
failed=0
fail() { echo "full_standard_output: $*" >&2; failed=1; }
for command in "--help" "picture --list" "tune CDE"; do
    # shellcheck disable=SC2086 # the command's words are meant to split
    said=$("$binary" $command 2>&1 >/dev/full)
    status=$?
    [[ $status -eq 1 && $said == "vardenquest: cannot write standard output: No space left on device" ]] ||
        fail "'$command' to a full disk: status $status, said '$said'"
done

# A pipe whose reader is gone before the first write: opened through a FIFO
# held open for reading only until the writing end stands.
fifo_folder=$(mktemp -d)
trap 'rm -rf "$fifo_folder"' EXIT
mkfifo "$fifo_folder/pipe"
for command in "tune CDE" "verify $walk $walk $walk" "verify --json $walk"; do
    # shellcheck disable=SC2094 # the two ends of one FIFO, on purpose
    exec 4<>"$fifo_folder/pipe" 5>"$fifo_folder/pipe"
    exec 4<&-
    # shellcheck disable=SC2086 # the command's words are meant to split
    said=$("$binary" $command 2>&1 >&5)
    status=$?
    exec 5>&-
    [[ $status -eq 1 && $said == "vardenquest: cannot write standard output: Broken pipe" ]] ||
        fail "'$command' into a closed pipe: status $status, said '$said'"
done
exit $failed
