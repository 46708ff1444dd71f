#!/usr/bin/env bash
# identity_in_one_place.sh SOURCE_DIR: the game's identity (its application id,
# its maintainer's address and its homepage) is written in cmake/identity.cmake
# and in no other file the build reads, so its owner changes each one once.
set -u
sources=$1
fail() { echo "identity_in_one_place: $*" >&2; exit 1; }
identity=$sources/cmake/identity.cmake
value() { sed -n "s/^set($1 \"\{0,1\}\([^\"]*\)\"\{0,1\})$/\1/p" "$identity"; }
id=$(value VQ_APP_ID) homepage=$(value VQ_HOMEPAGE)
address=$(value VQ_MAINTAINER | sed -n 's/.*<\(.*\)>.*/\1/p')
for name in id homepage address; do
    [[ -n ${!name} ]] || fail "cmake/identity.cmake sets no $name"
done
# Everything but the pages about the game, the tests and the build folders.
found=$(cd "$sources" && grep -rlF -e "$id" -e "$homepage" -e "$address" \
    --exclude-dir='build*' --exclude-dir=docs --exclude-dir=tests --exclude-dir=.git --exclude='*.md' . |
    LC_ALL=C sort)
[[ $found == ./cmake/identity.cmake ]] ||
    fail "the identity is written outside cmake/identity.cmake: $(tr '\n' ' ' <<<"$found")"
echo "identity_in_one_place: $id, $address and $homepage in cmake/identity.cmake alone"
