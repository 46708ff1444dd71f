#!/usr/bin/env bash
# fetch-windows-sources.sh DIR: puts Debian's source of libpng, the same upstream
# version as the machine's own libpng-dev, into DIR/libpng, for the Windows build
# to compile with the cross compiler (Debian ships no libpng built for Windows).
# apt-get fetches it with an apt state of its own under DIR, so the machine's
# package lists and sources are left as they are; apt checks the source against
# Debian's signed release files, and dpkg-source applies Debian's patches.
# Does nothing when DIR/libpng already holds that version.
set -euo pipefail
dir=${1:?usage: fetch-windows-sources.sh DIR}
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)

# The version the native build uses, so both builds write the same PNG bytes.
native=$(dpkg-query -W -f='${Version}' libpng-dev 2>/dev/null) ||
    { echo "fetch-windows-sources: libpng-dev is not installed (./tools/install-deps.sh play)" >&2; exit 1; }
upstream=${native#*:}
upstream=${upstream%%-*}
if [[ -f $dir/libpng/png.h && $(cat "$dir/libpng/.debian-version" 2>/dev/null) == "$upstream"* ]]; then
    exit 0
fi

state=$dir/apt
mkdir -p "$state/lists/partial" "$state/cache/archives/partial" "$state/work"
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:?}")
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $codename main" \
    >"$state/sources.list"
apt_options=(-o "Dir::Etc::SourceList=$state/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o "Dir::State::Lists=$state/lists" -o "Dir::Cache=$state/cache" -o Debug::NoLocking=1
    -o APT::Sandbox::User=root)
echo "fetch-windows-sources: fetching Debian's libpng $upstream source"
apt-get "${apt_options[@]}" -qq update
# The newest Debian revision of that upstream version.
version=$(apt-cache "${apt_options[@]}" showsrc libpng1.6 | sed -n 's/^Version: //p' |
    grep -F "$upstream-" | sort -V | tail -n 1)
[[ -n $version ]] || { echo "fetch-windows-sources: Debian has no libpng $upstream source" >&2; exit 1; }
rm -rf "$state/work" && mkdir -p "$state/work"
(cd "$state/work" && apt-get "${apt_options[@]}" -qq source "libpng1.6=$version" >/dev/null)
unpacked=$(find "$state/work" -mindepth 1 -maxdepth 1 -type d -name 'libpng*' | head -n 1)
[[ -f $unpacked/png.h ]] || { echo "fetch-windows-sources: the libpng source did not unpack" >&2; exit 1; }
rm -rf "$dir/libpng"
mv "$unpacked" "$dir/libpng"
echo "$version" >"$dir/libpng/.debian-version"
rm -rf "$state/work"
