#!/usr/bin/env bash
# man_page_covers_help.sh BINARY MAN_PAGE: every option that --help lists, for the
# game and for each of its commands, appears in the man page as man shows it.
set -u
binary=$1 page=$2
fail=0
shown=$(MANWIDTH=250 LC_ALL=C.UTF-8 man -l "$page" 2>&1) || {
    echo "man -l $page failed: $shown" >&2
    exit 1
}
for command in '' draw picture tune verify; do
    help=$("$binary" $command --help) || {
        echo "vardenquest ${command:+$command }--help failed" >&2
        exit 1
    }
    [[ -z $command ]] || grep -q "vardenquest $command" <<<"$shown" || {
        echo "the man page does not show the command '$command'" >&2
        fail=1
    }
    # An option is a word starting with one or two dashes at the start of a line,
    # after a blank or after [ ( | or /.
    options=$(grep -oE '(^|[][ (|/])--?[a-z][a-z-]*' <<<"$help" | sed 's/^[][ (|/]//' | sort -u)
    [[ -n $options ]] || {
        echo "no options found in vardenquest ${command:+$command }--help" >&2
        exit 1
    }
    for option in $options; do
        grep -qE -- "(^|[^a-z-])$option([^a-z-]|\$)" <<<"$shown" || {
            echo "vardenquest ${command:+$command }--help lists $option, the man page does not" >&2
            fail=1
        }
    done
done
exit $fail
