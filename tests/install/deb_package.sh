#!/usr/bin/env bash
# deb_package.sh DISTRO_BUILD APP_ID OUTDIR: makes the .deb with CPack from the
# distribution's build (make distro: dpkg-buildflags' flags with hardening=+all,
# the system's C++ runtime), checks that its dependencies were computed, that
# lintian finds nothing beyond what the package's own override file explains and,
# without that file, no hardening or section tag at all, and that both programs
# need the system's libstdc++, bind now, are position-independent and call the
# fortified functions; then extracts it into a scratch root and runs the binary
# from there: its version and a short headless script.
set -u
build=$1 id=$2 out=$3
rm -rf "$out" && mkdir -p "$out"
fail() { echo "deb_package: $*" >&2; exit 1; }
for tool in cpack dpkg-deb dpkg-shlibdeps dpkg-buildflags readelf; do
    command -v "$tool" >/dev/null || fail "$tool is missing (./tools/install-deps.sh package installs it)"
done
command -v lintian >/dev/null || fail "lintian is missing (./tools/install-deps.sh test installs it)"
sources=$(cd "$(dirname "$0")/../.." && pwd)
[[ -f $build/CPackConfig.cmake ]] || fail "no distribution build in $build (make distro makes it)"

# The build took the distribution's flags and nothing of its own: CXXFLAGS with
# CPPFLAGS, and LDFLAGS, as dpkg-buildflags gives them in the source folder.
cached() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
flags() { (cd "$sources" && DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"); }
[[ $(cached CMAKE_BUILD_TYPE) == None ]] || fail "the build's type is '$(cached CMAKE_BUILD_TYPE)', not None"
[[ $(cached CMAKE_CXX_FLAGS) == "$(flags CXXFLAGS) $(flags CPPFLAGS)" ]] ||
    fail "the build's CXXFLAGS are '$(cached CMAKE_CXX_FLAGS)', not dpkg-buildflags' (make distro)"
[[ $(cached CMAKE_EXE_LINKER_FLAGS) == "$(flags LDFLAGS)" ]] ||
    fail "the build's LDFLAGS are '$(cached CMAKE_EXE_LINKER_FLAGS)', not dpkg-buildflags'"

cpack --config "$build/CPackConfig.cmake" -B "$out/package" >"$out/cpack.log" 2>&1 ||
    fail "cpack failed: $(cat "$out/cpack.log")"
debs=("$out"/package/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "cpack made no single .deb: ${debs[*]}"
deb=${debs[0]}

# dpkg-shlibdeps found what the binary links: SDL and libpng at least.
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libsdl2 libpng16 libstdc++6; do
    grep -q "$library" <<<"$depends" || fail "Depends lacks $library: '$depends'"
done
[[ $(dpkg-deb -f "$deb" Section) == games ]] || fail "the package is not in section games"

# Errors, warnings and notes alike: each one a package shows on purpose is in
# dist/lintian-overrides with its reason (a comment just before it, or before
# the group of overrides it is in), and an override that no longer matches is
# itself a note.
awk '/^[a-z]/ && previous !~ /^(#|[a-z])/ { print FILENAME ":" FNR ": an override without its reason"; bad = 1 }
     { previous = $0 } END { exit bad }' "$sources/dist/lintian-overrides" >&2 ||
    fail "every override in dist/lintian-overrides follows a comment that says why"
lintian --display-info --fail-on error,warning,info "$deb" >"$out/lintian.log" 2>"$out/lintian.err"
status=$?
hints=$(grep -E '^[EWI]: ' "$out/lintian.log")
[[ $status -eq 0 && -z $hints ]] ||
    fail "lintian (status $status) reports: ${hints:-$(cat "$out/lintian.err")}"
# Without the overrides: nothing of the flags or the stripping is left to explain.
lintian --no-override --display-info "$deb" >"$out/lintian-all.log" 2>"$out/lintian-all.err" ||
    fail "lintian --no-override failed: $(cat "$out/lintian-all.err")"
grep -E 'hardening-|binary-has-unneeded-section' "$out/lintian-all.log" &&
    fail "lintian --no-override finds the tags above"

dpkg-deb -x "$deb" "$out/root" || fail "dpkg-deb could not extract $deb"
for program in games/vardenquest libexec/vardenquest/vardenquest-window; do
    file=$out/root/usr/$program
    dynamic=$(readelf -d "$file") || fail "readelf cannot read /usr/$program"
    grep -qF '[libstdc++.so.6]' <<<"$dynamic" || fail "/usr/$program does not need the system's libstdc++"
    grep -qE '\(FLAGS\).*BIND_NOW' <<<"$dynamic" || fail "/usr/$program does not bind now"
    grep -qE '\(FLAGS_1\).*PIE' <<<"$dynamic" || fail "/usr/$program is not position-independent"
    readelf --dyn-syms -W "$file" | grep -qE ' __[a-z]+_chk(@|$)' || fail "/usr/$program calls no fortified function"
    readelf -S "$file" | grep -qF ' .comment' && fail "/usr/$program keeps its .comment"
done
game=$out/root/usr/games/vardenquest
version=$(dpkg-deb -f "$deb" Version)
said=$("$game" --version) || fail "the installed binary's --version failed"
[[ $said == "vardenquest $version" ]] || fail "--version said '$said', the package is $version"
for file in libexec/vardenquest/vardenquest-window share/applications/$id.desktop \
    share/metainfo/$id.metainfo.xml share/man/man6/vardenquest.6.gz share/lintian/overrides/vardenquest \
    share/doc/vardenquest/copyright share/doc/vardenquest/changelog.gz \
    share/doc/vardenquest/fidelity.md share/doc/vardenquest/demos.md \
    share/icons/hicolor/48x48/apps/$id.png share/icons/hicolor/scalable/apps/$id.svg; do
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
