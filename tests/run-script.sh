#!/usr/bin/env bash
# run-script.sh BINARY SCRIPT OUTDIR: runs a headless script and checks its status.
# The script's first line may say "# status N" (default 0); extra options for the
# game may follow on a line "# options ...".
set -u
binary=$1 script=$2 out=$3
want=$(sed -n '1s/^# status \([0-9]*\).*/\1/p' "$script")
want=${want:-0}
options=$(sed -n 's/^# options //p' "$script" | head -n 1)
rm -rf "$out" && mkdir -p "$out"
# shellcheck disable=SC2086
"$binary" --headless --script "$script" --out "$out" $options
got=$?
if [[ $got -ne $want ]]; then
    echo "run-script: $script ended with status $got, expected $want" >&2
    exit 1
fi
