#!/usr/bin/env bash
# reproducible.sh SOURCE_DIR DISTRO_BUILD WEB_FOLDER WEB_ZIP WINDOWS_BUILD OUTDIR:
# a second build of the same source gives the same bytes as the builds make test
# has just made: the .deb make package makes, the web zip and the Windows zip. The
# second build runs in another folder, 400 days later by its clock, in another
# time zone, with umask 077 and a French locale. It is make package itself,
# from a copy of the sources, compiling only a sample of the objects (those of
# the display layer, the glyph tables generated in the build folder, the two
# programs' mains and the glyph tool; VQ_COMPILED_OBJECTS=all compiles every
# one) and taking the others from DISTRO_BUILD (compile_or_reuse.sh), so it
# links, draws, writes and packs everything itself. The zips are packed again
# from the first builds' programs and pages by the steps that pack them
# (tools/pack-zip.sh, tools/windows-release.sh). Last, the check shows it is
# not blind: a .deb left to the clock's dates, and a zip of files that keep
# their own times, differ.
set -u
sources=$1 first=$2 web_folder=$3 web_zip=$4 windows_build=$5 out=$6
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "reproducible: $*" >&2; exit 1; }
for tool in faketime localedef cpack zip zipinfo unzip dpkg-deb; do
    command -v "$tool" >/dev/null || fail "$tool is missing (./tools/install-deps.sh test package web installs it)"
done
[[ -f $first/CPackConfig.cmake ]] || fail "no distribution build in $first (make distro makes it)"
[[ -f $web_zip ]] || fail "no web zip at $web_zip (make web-zip makes it)"
windows_zip=$(find "$windows_build" -maxdepth 1 -name 'vardenquest-*-windows.zip' | head -n 1)
[[ -n $windows_zip ]] || fail "no Windows zip in $windows_build (make windows makes it)"
rm -rf "$out" && mkdir -p "$out"
out=$(cd "$out" && pwd)
# make runs here on its own, not as a part of the make that may have started ctest.
unset MAKEFLAGS MFLAGS MAKELEVEL
export JOBS=${JOBS:-2}

# The first build's .deb, packed as make package packs the build make test has
# just made: with CPack, under umask 022.
(cd "$first" && umask 022 && cpack -G DEB -B "$out/first") >"$out/first.log" 2>&1 ||
    fail "cpack failed on $first: $(tail -n 20 "$out/first.log")"

# The second build's surroundings: a folder of another depth, a locale of its
# own (made here, so the system's are left alone), a clock 400 days on, the far
# side of the date line, a umask that keeps everything private.
second=$out/elsewhere/deeper/vardenquest
mkdir -p "$second" "$out/locale"
# The sources as they are now, without what git ignores (the builds among it).
if git -C "$sources" rev-parse --git-dir >/dev/null 2>&1; then
    git -C "$sources" ls-files -z -co --exclude-standard |
        tar -C "$sources" --null -T - --ignore-failed-read -cf - 2>/dev/null
else
    tar -C "$sources" --exclude='./build*' --exclude=./.git -cf - .
fi | tar -xf - -C "$second" || fail "could not copy the sources"
localedef -i fr_CH -f UTF-8 "$out/locale/fr_CH.UTF-8" 2>"$out/localedef.log" ||
    fail "localedef could not make fr_CH.UTF-8: $(cat "$out/localedef.log")"
# man's sandbox refuses the semaphores of faketime's shared clock.
elsewhere() {
    (
        umask 077
        exec env LOCPATH="$out/locale" LC_ALL=fr_CH.UTF-8 LANG=fr_CH.UTF-8 LANGUAGE=fr TZ=Pacific/Kiritimati \
            FAKETIME_DONT_FAKE_MONOTONIC=1 MAN_DISABLE_SECCOMP=1 faketime -f +400d "$@"
    )
}

# The .deb, from make package in the second folder.
elsewhere env CCACHE_DISABLE=1 CMAKE_CXX_COMPILER_LAUNCHER="$here/compile_or_reuse.sh;$first" \
    VQ_COMPILED_LOG="$out/compiled" \
    VQ_COMPILED_OBJECTS="${VQ_COMPILED_OBJECTS:-vqdisplay\.dir/|/main\.cpp\.o$|/window_main\.cpp\.o$|psf_to_cpp}" \
    make --no-print-directory -C "$second" package >"$out/second.log" 2>&1 ||
    fail "make package in the second folder failed: $(tail -n 20 "$out/second.log")"
compiled=$(grep -vc '/cmTC_' "$out/compiled")
debs=("$second"/build-distro/vardenquest_*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "make package made no single .deb: ${debs[*]}"
deb_name=$(basename "${debs[0]}")
[[ -f $out/first/$deb_name ]] || fail "cpack made no $deb_name from $first"
# The date the build gives the release steps when nothing sets one.
printf 'include(cmake/version.cmake)\nmessage("${VQ_SOURCE_DATE_EPOCH}")\n' >"$out/epoch.cmake"
epoch=$(cd "$second" && elsewhere env -u SOURCE_DATE_EPOCH cmake -DCMAKE_SOURCE_DIR="$second" -P "$out/epoch.cmake" 2>&1)
[[ $epoch =~ ^[0-9]+$ ]] || fail "the second build has no SOURCE_DATE_EPOCH: $epoch"

# The zips, packed again in the second folder from copies of what the first
# builds packed, the copies dated now and with the second build's umask.
mkdir -p "$second/build-web" "$second/build-windows"
zipinfo -1 "$web_zip" >"$out/web-files" || fail "zipinfo cannot read $web_zip"
while IFS= read -r file; do
    mkdir -p "$second/build-web/$(dirname "$file")" &&
        elsewhere cp "$web_folder/$file" "$second/build-web/$file" || fail "no $file in $web_folder"
done <"$out/web-files"
elsewhere env SOURCE_DATE_EPOCH="$epoch" "$second/tools/pack-zip.sh" "$second/build-wasm/$(basename "$web_zip")" \
    "$second/build-web" $(cat "$out/web-files") || fail "pack-zip failed in the second folder"
version=$(basename "$windows_zip" | sed 's/^vardenquest-\(.*\)-windows\.zip$/\1/')
mkdir -p "$second/build-windows/resources"
elsewhere cp "$windows_build/vardenquest.exe" "$windows_build/vardenquest.com" "$second/build-windows/" &&
    elsewhere cp "$windows_build/resources/vardenquest.ico" "$windows_build/resources/copyright" \
        "$second/build-windows/resources/" || fail "no programs, icon or copyright in $windows_build"
elsewhere env SOURCE_DATE_EPOCH="$epoch" "$second/tools/windows-release.sh" "$second/build-windows/vardenquest.exe" \
    "$version" "$second/build-windows" "$second/build-windows/resources/vardenquest.ico" >"$out/windows.log" 2>&1 ||
    fail "windows-release.sh failed in the second folder: $(cat "$out/windows.log")"

# same FIRST SECOND: the bytes are the same, or what differs is shown: by
# diffoscope where it is installed, else the entries and the files that differ.
same() {
    cmp -s "$1" "$2" && return 0
    echo "reproducible: $2 differs from $1" >&2
    local report=$out/differences/$(basename "$2")
    rm -rf "$report" && mkdir -p "$report/first" "$report/second"
    if command -v diffoscope >/dev/null; then
        diffoscope --text "$report.txt" "$1" "$2" >/dev/null 2>&1
        head -n 60 "$report.txt" >&2
    elif [[ $1 == *.deb ]]; then
        diff <(dpkg-deb -c "$1") <(dpkg-deb -c "$2") >&2
        dpkg-deb -x "$1" "$report/first" && dpkg-deb -x "$2" "$report/second" && diff -rq "$report"/{first,second} >&2
    else
        diff <(zipinfo -v "$1" | tail -n +2) <(zipinfo -v "$2" | tail -n +2) | head -n 40 >&2
        unzip -q "$1" -d "$report/first" && unzip -q "$2" -d "$report/second" && diff -rq "$report"/{first,second} >&2
    fi
    return 1
}
same "$out/first/$deb_name" "$second/build-distro/$deb_name" || fail "the .deb is not reproducible"
same "$web_zip" "$second/build-wasm/$(basename "$web_zip")" || fail "the web zip is not reproducible"
same "$windows_zip" "$second/build-windows/$(basename "$windows_zip")" || fail "the Windows zip is not reproducible"

# Not blind: with the clock 400 days on and nothing else changed (umask 022, as
# make package packs), a package CPack dates by the clock, and a zip of files
# that keep their own times, differ.
mkdir -p "$out/planted"
: >"$second/build-distro/cpack-source-date.cmake"
(cd "$second/build-distro" && umask 022 &&
    env -u SOURCE_DATE_EPOCH FAKETIME_DONT_FAKE_MONOTONIC=1 faketime -f +400d cpack -B "$out/planted") \
    >"$out/planted.log" 2>&1 || fail "cpack failed on the planted clock: $(cat "$out/planted.log")"
cmp -s "$out/first/$deb_name" "$out/planted/$deb_name" && fail "a .deb dated by the clock compared the same"
grep -v 'touch -h -d' "$second/tools/pack-zip.sh" >"$out/planted/pack-zip.sh" && chmod +x "$out/planted/pack-zip.sh"
SOURCE_DATE_EPOCH=$epoch "$out/planted/pack-zip.sh" "$out/planted/web.zip" "$second/build-web" \
    $(cat "$out/web-files") || fail "the planted pack-zip failed"
cmp -s "$web_zip" "$out/planted/web.zip" && fail "a zip of files keeping their times compared the same"
echo "reproducible: $deb_name, $(basename "$web_zip") and $(basename "$windows_zip") the same from a second" \
    "build ($compiled objects compiled, the others reused); the planted clock found"
