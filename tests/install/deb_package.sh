#!/usr/bin/env bash
# deb_package.sh BUILD_DIR OUTDIR: makes the .deb with CPack, checks that its
# dependencies were computed and that lintian finds nothing beyond what the
# package's own override file explains, extracts it into a scratch root, and
# runs the binary from there: its version and a short headless script.
set -u
build=$1 out=$2
rm -rf "$out" && mkdir -p "$out"
fail() { echo "deb_package: $*" >&2; exit 1; }
for tool in cpack dpkg-deb dpkg-shlibdeps; do
    command -v "$tool" >/dev/null || fail "$tool is missing (./tools/install-deps.sh package installs it)"
done
command -v lintian >/dev/null || fail "lintian is missing (./tools/install-deps.sh test installs it)"
cpack --config "$build/CPackConfig.cmake" -B "$out/package" >"$out/cpack.log" 2>&1 ||
    fail "cpack failed: $(cat "$out/cpack.log")"
debs=("$out"/package/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "cpack made no single .deb: ${debs[*]}"
deb=${debs[0]}

# dpkg-shlibdeps found what the binary links: SDL and libpng at least.
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libsdl2 libpng16; do
    grep -q "$library" <<<"$depends" || fail "Depends lacks $library: '$depends'"
done
[[ $(dpkg-deb -f "$deb" Section) == games ]] || fail "the package is not in section games"

# Errors, warnings and notes alike: each one a package shows on purpose is in
# dist/lintian-overrides with its reason (a comment just before it, or before
# the group of overrides it is in), and an override that no longer matches is
# itself a note.
sources=$(cd "$(dirname "$0")/../.." && pwd)
awk '/^[a-z]/ && previous !~ /^(#|[a-z])/ { print FILENAME ":" FNR ": an override without its reason"; bad = 1 }
     { previous = $0 } END { exit bad }' "$sources/dist/lintian-overrides" >&2 ||
    fail "every override in dist/lintian-overrides follows a comment that says why"
lintian --display-info --fail-on error,warning,info "$deb" >"$out/lintian.log" 2>"$out/lintian.err"
status=$?
hints=$(grep -E '^[EWI]: ' "$out/lintian.log")
[[ $status -eq 0 && -z $hints ]] ||
    fail "lintian (status $status) reports: ${hints:-$(cat "$out/lintian.err")}"

dpkg-deb -x "$deb" "$out/root" || fail "dpkg-deb could not extract $deb"
game=$out/root/usr/games/vardenquest
version=$(dpkg-deb -f "$deb" Version)
said=$("$game" --version) || fail "the installed binary's --version failed"
[[ $said == "vardenquest $version" ]] || fail "--version said '$said', the package is $version"
for file in libexec/vardenquest/vardenquest-window share/applications/org.example.vardenquest.desktop \
    share/metainfo/org.example.vardenquest.metainfo.xml share/man/man6/vardenquest.6.gz \
    share/doc/vardenquest/copyright share/doc/vardenquest/changelog.gz \
    share/doc/vardenquest/fidelity.md share/doc/vardenquest/demos.md \
    share/icons/hicolor/48x48/apps/org.example.vardenquest.png \
    share/icons/hicolor/scalable/apps/org.example.vardenquest.svg; do
    [[ -f $out/root/usr/$file ]] || fail "the package has no /usr/$file"
done

# A short game from the installed binary alone, in a folder of its own.
mkdir -p "$out/run"
cat >"$out/run/menu.vqs" <<'SCRIPT'
clock 08:00:00.00
idle
type n
key Enter
idle
type n
key Enter
idle
expect 5 5 Vardenquest--Menu
shot menu
key Up
key Enter
end
SCRIPT
(cd "$out/run" && "$game" --headless --script menu.vqs --pace 0) ||
    fail "the installed binary did not play the script"
[[ -s $out/run/menu.png ]] || fail "the installed binary wrote no shot"
zcat "$out/root/usr/share/doc/vardenquest/changelog.gz" | head -n 1 | grep -qF "vardenquest ($version)" ||
    fail "the changelog's newest entry is not $version"
echo "deb_package: $(basename "$deb") installs and plays, lintian has nothing to add; Depends: $depends"
