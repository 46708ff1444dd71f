#!/usr/bin/env bash
# installs_no_packages.sh SOURCE_DIR SCRATCH: make install and make package only
# check the dependency lists: their recipes call the installer with --check
# alone, and --check names a missing package and fails without running apt-get.
set -u
sources=$1 scratch=$2
fail() { echo "installs_no_packages: $*" >&2; exit 1; }
rm -rf "$scratch" && mkdir -p "$scratch/tools" "$scratch/path"

recipes=$(make -n -C "$sources" install package PREFIX="$scratch/prefix" 2>&1) ||
    fail "make -n install package failed: $recipes"
calls=$(grep 'install-deps.sh' <<<"$recipes")
[[ -n $calls ]] || fail "make install and make package check no dependency list"
grep -v -- '--check' <<<"$calls" && fail "make install or make package may install packages"

# A list with a package no system has, and an apt-get that tells on itself.
cp "$sources/tools/install-deps.sh" "$scratch/tools/"
printf '# a list with one package missing\nvardenquest-no-such-package\n' >"$scratch/tools/debian-packages-play.txt"
for tool in apt-get sudo; do
    printf '#!/bin/sh\necho "%s was run" >&2\nexit 99\n' "$tool" >"$scratch/path/$tool"
    chmod +x "$scratch/path/$tool"
done
said=$(PATH=$scratch/path:$PATH "$scratch/tools/install-deps.sh" --check play 2>&1)
status=$?
[[ $status -eq 1 ]] || fail "--check with a package missing ended with status $status: $said"
grep -q 'was run' <<<"$said" && fail "--check ran the package manager: $said"
grep -q 'missing vardenquest-no-such-package' <<<"$said" || fail "--check did not name the missing package: $said"
echo "installs_no_packages: make install and make package only check"
