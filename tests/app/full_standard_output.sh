#!/usr/bin/env bash
# full_standard_output.sh BINARY: what the program prints on standard output (the
# help, the picture list, the tune's tone log) is a write like any other: on a
# full disk it says so in one line and ends with status 1.
set -u
binary=$1
failed=0
for command in "--help" "picture --list" "tune CDE"; do
    # shellcheck disable=SC2086 # the command's words are meant to split
    said=$("$binary" $command 2>&1 >/dev/full)
    status=$?
    if [[ $status -ne 1 || $said != "vardenquest: cannot write standard output: No space left on device" ]]; then
        echo "full_standard_output: '$command' to a full disk: status $status, said '$said'" >&2
        failed=1
    fi
done
exit $failed
