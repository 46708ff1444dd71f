#!/usr/bin/env bash
# install-deps.sh [--check] [PURPOSE]...: installs the Debian packages of
# tools/debian-packages-PURPOSE.txt that are missing. The purposes are play (build,
# install and play the game), test (the test suite), package (make the .deb), web
# (the web page), windows (the Windows build) and reproducible (everything built
# twice and compared); with none given, all but the last. With --check it installs
# nothing: it names what is missing and fails, for the steps that must not
# install packages (make install, make package).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
check_only=false
if [[ ${1:-} == --check ]]; then
    check_only=true
    shift
fi
purposes=("$@")
[[ ${#purposes[@]} -eq 0 ]] && purposes=(play test package web windows)

wanted=()
for purpose in "${purposes[@]}"; do
    list=$here/debian-packages-$purpose.txt
    if [[ ! -f $list ]]; then
        echo "install-deps: no package list for '$purpose' (there is play, test, package, web, windows and reproducible)" >&2
        exit 2
    fi
    mapfile -t -O "${#wanted[@]}" wanted < <(grep -v '^\s*#' "$list" | grep -v '^\s*$')
done
[[ ${#wanted[@]} -eq 0 ]] && exit 0

missing=()
if command -v dpkg-query >/dev/null 2>&1; then
    for pkg in "${wanted[@]}"; do
        # A Node.js from outside Debian brings its own npm, and conflicts with Debian's.
        [[ $pkg == npm ]] && command -v npm >/dev/null 2>&1 && continue
        status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
        [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
    done
else
    missing=("${wanted[@]}")
fi
[[ ${#missing[@]} -eq 0 ]] && exit 0
if $check_only; then
    echo "install-deps: missing ${missing[*]}; ./tools/install-deps.sh ${purposes[*]} installs them" >&2
    exit 1
fi

if ! command -v apt-get >/dev/null 2>&1; then
    echo "No supported package manager (apt-get) found. On Debian or Ubuntu the command would be:" >&2
    echo "  sudo apt-get install ${missing[*]}" >&2
    echo "Install the same packages with your system's package manager, then run make again." >&2
    exit 1
fi
sudo=()
if [[ $(id -u) -ne 0 ]]; then sudo=(sudo); fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
