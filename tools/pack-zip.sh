#!/usr/bin/env bash
# pack-zip.sh ZIP FOLDER PATH...: writes ZIP holding FOLDER's PATHs (relative to
# FOLDER; a folder named there is an entry of its own, not its contents), in
# byte order of their names, each dated SOURCE_DATE_EPOCH in UTC, a folder or a
# program rwxr-xr-x and any other file rw-r--r--, with no owner and no extra
# times: any two builds of the same files give the same bytes, whatever their
# folders, clocks, time zones, umasks, locales or users. ZIP appears whole or
# not at all; the files in FOLDER are left as they are.
set -euo pipefail
(($# >= 3)) || {
    echo "usage: pack-zip.sh ZIP FOLDER PATH..." >&2
    exit 2
}
zip_file=$(realpath -m "$1") folder=$2
shift 2
[[ ${SOURCE_DATE_EPOCH:-} =~ ^[0-9]+$ ]] || {
    echo "pack-zip: SOURCE_DATE_EPOCH must be set to seconds since 1970 (the build sets it)" >&2
    exit 2
}
command -v zip >/dev/null || {
    echo "pack-zip: zip is missing (./tools/install-deps.sh web or windows installs it)" >&2
    exit 1
}
export LC_ALL=C TZ=UTC
stage=$zip_file.stage
rm -rf "$stage" "$zip_file.part"
trap 'rm -rf "$stage" "$zip_file.part"' EXIT
mkdir -p "$stage"

# A copy to date and set modes on, so the build's own files keep their times.
names=$(printf '%s\n' "$@" | sort -u)
while IFS= read -r name; do
    source=$folder/$name
    if [[ -d $source ]]; then
        mkdir -p "$stage/$name"
        chmod 755 "$stage/$name"
    elif [[ -f $source ]]; then
        mkdir -p "$stage/$(dirname "$name")"
        cp "$source" "$stage/$name"
        if [[ -x $source ]]; then chmod 755 "$stage/$name"; else chmod 644 "$stage/$name"; fi
    else
        echo "pack-zip: no $name in $folder" >&2
        exit 1
    fi
done <<<"$names"
find "$stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +

# -X: no owner and no extra times. Given names only, zip adds no folder of its own.
(cd "$stage" && zip -q -X -9 "$zip_file.part" -@ <<<"$names") || {
    echo "pack-zip: zip could not write $zip_file" >&2
    exit 1
}
mv "$zip_file.part" "$zip_file"
