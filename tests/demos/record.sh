#!/usr/bin/env bash
# record.sh BINARY [NAME...]: records the corpus's headless demos again, on
# purpose, from their scripts, and writes each demo's summary beside it (what
# `verify --json` of this build says). Without NAMEs, all of them. The window's
# demos are recorded by record-window.sh. Look at what changed before
# committing (docs/demos.md).
set -u
binary=$(realpath "$1")
shift
here=$(cd "$(dirname "$0")" && pwd)
root=$here/../..
fail() { echo "record: $*" >&2; exit 1; }

# NAME  SCRIPT (from the source folder)  OPTIONS beside the script's own "# options"
corpus=(
    "whole-game|tests/demos/scripts/whole-game.vqs|--pace 40"
    "orc-victory|tests/scripts/outcomes/orc_victory.vqs|--pace 0"
    "dark-rider-victory|tests/scripts/outcomes/dark_rider_victory.vqs|--pace 10"
    "pyrask-victory|tests/scripts/outcomes/pyrask_victory.vqs|--pace 40"
    "cothrel-victory|tests/scripts/outcomes/cothrel_victory.vqs|--pace 0"
    "zombie-victory|tests/scripts/outcomes/zombie_victory.vqs|--pace 25"
    "monster-deaths-cut-short|bench/whole_game.vqs|--pace 40"
    "last-life-to-the-monster|tests/scripts/play/five_deaths.vqs|--pace 0"
    "last-life-to-the-wolves|tests/scripts/outcomes/wolves_last_life.vqs|--pace 40"
    "wolves-then-esc|tests/demo/round_trip.vqs|--steps 3 --pace 40"
    "ctrl-break-at-the-sound-question|tests/scripts/frontend/break_at_the_sound_question.vqs|--pace 0"
    "password-start|tests/scripts/outcomes/password_zombie_silent.vqs|--pace 40"
    "difficulty-changed|tests/scripts/frontend/difficulty.vqs|--pace 40"
    "type-ahead-in-the-credits|tests/scripts/credits_key_reaches_sound_question.vqs|--pace 40"
    "menu-and-screens|tests/scripts/frontend/menu_and_screens.vqs|--pace 0"
)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for entry in "${corpus[@]}"; do
    IFS='|' read -r name script options <<<"$entry"
    if [[ $# -gt 0 && " $* " != *" $name "* ]]; then continue; fi
    own=$(sed -n 's/^# options //p' "$root/$script" | head -n 1)
    # shellcheck disable=SC2086
    (cd "$(dirname "$root/$script")" &&
        "$binary" --headless --script "$root/$script" --out "$work/$name" $own $options \
            --record "$work/$name.vqd") >/dev/null 2>"$work/$name.err"
    status=$?
    want=$(sed -n '1s/^# status \([0-9]*\).*/\1/p' "$root/$script")
    [[ $status -eq ${want:-0} ]] || fail "$name: $script ended with status $status: $(cat "$work/$name.err")"
    # The demo names no folder of this machine: the shots' lines keep their names only.
    cp "$work/$name.vqd" "$here/$name.vqd"
    (cd "$here" && "$binary" verify --json "$name.vqd") >"$here/$name.json" ||
        fail "$name: the new demo does not verify: $(cat "$here/$name.json")"
    echo "record: $name"
done
