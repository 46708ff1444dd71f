#!/usr/bin/env bash
# links_and_commands.sh ROOT BINARY: every relative link and picture in ROOT's
# README.md and docs/*.md names a file that exists, every version heading they
# quote is CHANGELOG.md's, and every command in a code block of the README is
# `make` with targets the Makefile has, or the game with options its --help
# lists. Each fault is named with its file and line.
set -u
root=$1 binary=$2
fail=0
fault() {
    echo "$1" >&2
    fail=1
}

# Links: [text](target) and <img src="target">; addresses and anchors alone are
# not files. A target is relative to the page that holds it.
for page in "$root"/README.md "$root"/docs/*.md; do
    [[ -f $page ]] || continue
    folder=$(dirname "$page")
    while IFS=: read -r line target; do
        target=${target%%#*}
        case $target in '' | http://* | https://* | mailto:*) continue ;; esac
        [[ -e $folder/$target ]] || fault "${page#"$root"/}:$line: no file $target"
    done < <(grep -noE '\]\([^) ]+\)|<img [^>]*src="[^"]+"' "$page" |
        sed -E 's/^([0-9]+):.*(\]\(|src=")([^)"]+).*/\1:\3/')
done

# Dates: a page that quotes a version's heading, "## VERSION (YYYY-MM-DD)",
# quotes it as CHANGELOG.md has it.
for page in "$root"/README.md "$root"/docs/*.md; do
    [[ -f $page ]] || continue
    while IFS=: read -r line heading; do
        grep -qxF -- "$heading" "$root/CHANGELOG.md" 2>/dev/null ||
            fault "${page#"$root"/}:$line: CHANGELOG.md has no heading '$heading'"
    done < <(grep -noE '## [0-9]+(\.[0-9]+)* \([0-9]{4}-[0-9]{2}-[0-9]{2}\)' "$page")
done

# Commands: the lines of the README's fenced code blocks, a trailing "# ..."
# left out. The help is asked once; an option counts when --help shows it as a
# word of its own.
help=$("$binary" --help) || {
    echo "$binary --help failed" >&2
    exit 1
}
targets=$(sed -nE 's/^([a-zA-Z0-9][a-zA-Z0-9_ -]*):([^=]|$).*/\1/p' "$root/Makefile" | tr ' ' '\n')
while IFS=: read -r line command; do
    command=${command%%#*}
    read -ra words <<<"$command"
    ((${#words[@]})) || continue
    [[ ${words[0]} == sudo ]] && words=("${words[@]:1}")
    case ${words[0]} in
    make)
        for word in "${words[@]:1}"; do
            [[ $word == *=* ]] && continue
            grep -qxF -- "$word" <<<"$targets" || fault "README.md:$line: make has no target $word"
        done
        ;;
    vardenquest | */vardenquest)
        for word in "${words[@]:1}"; do
            word=${word#[}
            word=${word%]}
            [[ $word == -* ]] || continue
            grep -qE -- "(^|[ |])${word%%=*}([ =,]|\$)" <<<"$help" ||
                fault "README.md:$line: vardenquest --help does not list $word"
        done
        ;;
    *) fault "README.md:$line: '${words[0]}' is neither make nor vardenquest" ;;
    esac
done < <(awk '/^```/ { inside = !inside; next } inside { print NR ":" $0 }' "$root/README.md")
exit $fail
