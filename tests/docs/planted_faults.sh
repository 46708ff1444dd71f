#!/usr/bin/env bash
# planted_faults.sh BINARY SCRATCH: the link and command check passes a small
# tree whose links and commands are sound, and names each fault planted in it.
set -u
binary=$1 scratch=$2
check=$(dirname "$0")/links_and_commands.sh
rm -rf "$scratch" && mkdir -p "$scratch/docs/pictures"
touch "$scratch/docs/pictures/title.png"
printf 'play:\n\techo play\nbuild deps: other\n\techo\nJOBS ?= 4\n' >"$scratch/Makefile"
cat >"$scratch/docs/playing.md" <<'PAGE'
Back to the [front page](../README.md#how-to-play) or [the site](https://example.org/x).
PAGE
printf '# Changes\n\n## 0.2 (2027-01-02)\n\n- Newer.\n\n## 0.1 (2026-12-22)\n\n- Older.\n' >"$scratch/CHANGELOG.md"
echo 'The first heading (`## 0.2 (2027-01-02)`) follows `## 0.1 (2026-12-22)`.' >"$scratch/docs/packaging.md"
cat >"$scratch/README.md" <<'PAGE'
![title](docs/pictures/title.png) <img src="docs/pictures/title.png" width="320">
See [playing](docs/playing.md#keys).
```
make play JOBS=2          # a comment with --nothing in it
sudo make build deps
build/vardenquest [--scale N] [--level N] --sound on|off
```
PAGE
if ! "$check" "$scratch" "$binary"; then
    echo "the sound tree was refused" >&2
    exit 1
fi

cat >>"$scratch/docs/playing.md" <<'PAGE'
A [lost page](lost.md) and a [lost anchor](../LOST.md#top).
PAGE
echo 'Version 0.2 came out on `## 0.2 (2026-12-25)`.' >>"$scratch/docs/packaging.md"
cat >>"$scratch/README.md" <<'PAGE'
<img alt="x" src="docs/pictures/field.png">
```
make windows
vardenquest --scale 2 [--no-such-option]
cmake --build build
```
PAGE
want="README.md:8: no file docs/pictures/field.png
docs/playing.md:2: no file lost.md
docs/playing.md:2: no file ../LOST.md
docs/packaging.md:2: CHANGELOG.md has no heading '## 0.2 (2026-12-25)'
README.md:10: make has no target windows
README.md:11: vardenquest --help does not list --no-such-option
README.md:12: 'cmake' is neither make nor vardenquest"
got=$("$check" "$scratch" "$binary" 2>&1) && {
    echo "the planted faults passed the check" >&2
    exit 1
}
[[ $got == "$want" ]] || {
    printf 'the check said:\n%s\nexpected:\n%s\n' "$got" "$want" >&2
    exit 1
}
