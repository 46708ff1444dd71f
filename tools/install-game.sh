#!/usr/bin/env bash
# install-game.sh install BUILD PREFIX: installs the game built in BUILD under
# PREFIX (below DESTDIR when that is set), stripped, and keeps in BUILD a record
# of what it put there: the files, and the folders that were not there before.
# install-game.sh uninstall BUILD PREFIX: removes those files, and those folders
# where they are empty again, so the prefix is left as it was before the install.
# A folder that something else has put a file into since stays, with that file.
# Each prefix has a record of its own (BUILD/installs/), so installing one leaves
# another's alone.
set -euo pipefail
export LC_ALL=C
usage() {
    echo "usage: install-game.sh install|uninstall BUILD PREFIX" >&2
    exit 2
}
(($# == 3)) || usage
action=$1 build=$2 prefix=$3
[[ $prefix == /* ]] || {
    echo "install-game: the prefix must be a full path, not '$prefix'" >&2
    exit 2
}
root=${DESTDIR:-}$prefix
root=${root%/}
record=$build/installs/${root//\//%}
files=$record/files folders=$record/folders

# The folders above each file installed, up to the root.
folders_above() {
    local path
    while IFS= read -r path; do
        path=$(dirname "$path")
        while [[ $path == "$root"/* ]]; do
            echo "$path"
            path=$(dirname "$path")
        done
    done <"$files.part" | sort -u
}

case $action in
install)
    mkdir -p "$record"
    before=$(mktemp)
    trap 'rm -f "$before" "$files.part" "$folders.part"' EXIT
    # The folders there now: those the install makes beside them are the game's,
    # as are those an earlier install into the same root made.
    # The root and the folders above it that are not there yet are made too.
    made_above=
    if [[ -d $root ]]; then
        find "$root" -type d | sort >"$before"
    else
        path=$root
        while [[ ! -e $path ]]; do
            made_above+=$path$'\n'
            path=$(dirname "$path")
        done
    fi
    # The folders it makes are rwxr-xr-x whatever the installer's umask: under
    # sudo with umask 077 the game would be hidden from every other user.
    (umask 022 && cmake --install "$build" --prefix "$prefix" --strip)
    # cmake's manifest names the files without DESTDIR; the record names them all
    # under the root, one a line.
    sed "s|^|${DESTDIR:-}|; \$a\\" "$build/install_manifest.txt" >"$files.part"
    {
        folders_above | comm -23 - "$before"
        printf '%s' "$made_above"
        [[ ! -f $folders ]] || cat "$folders"
    } | sort -u >"$folders.part"
    mv "$files.part" "$files"
    mv "$folders.part" "$folders"
    echo "install-game: installed $(grep -c '' "$files") files under $root; make uninstall removes them"
    ;;
uninstall)
    [[ -f $files && -f $folders ]] || {
        echo "install-game: $build holds no record of an install into $root (make install writes it)" >&2
        exit 1
    }
    removed=0
    while IFS= read -r path; do
        [[ $path == "$root"/* ]] || continue
        if [[ -f $path || -L $path ]]; then
            rm -f "$path"
            removed=$((removed + 1))
        fi
    done <"$files"
    # The deepest first, so a folder's own folders are gone before it.
    sort -r "$folders" | while IFS= read -r folder; do
        if [[ -d $folder ]]; then rmdir --ignore-fail-on-non-empty "$folder"; fi
    done
    rm -r "$record"
    echo "install-game: removed $removed files from $root"
    ;;
*) usage ;;
esac
