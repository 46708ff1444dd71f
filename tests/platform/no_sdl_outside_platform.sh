#!/usr/bin/env bash
# no_sdl_outside_platform.sh SOURCE_DIR: only platform/ may include SDL; the game
# and its services (and the command line) include no operating-system header.
set -u
cd "$1" || exit 2
is_source='( -name *.cpp -o -name *.hpp -o -name *.h -o -name *.cc )'
sources() {
    # shellcheck disable=SC2086
    find "$@" \( -path ./platform -o -path ./build -o -path './build-*' -o -path ./.git \) -prune \
        -o -type f $is_source -print 2>/dev/null
}
status=0
set -f
mapfile -t everywhere < <(sources .)
if hits=$(grep -nE '^\s*#\s*include\s*[<"](SDL2?/)?SDL' "${everywhere[@]}" /dev/null); then
    echo "SDL is included outside platform/:" >&2
    echo "$hits" >&2
    status=1
fi
mapfile -t game < <(sources base display sound input formats game frontend play app)
os_headers='unistd\.h|windows\.h|sys/[a-z_]+\.h|poll\.h|pthread\.h|fcntl\.h|dlfcn\.h|X11/|wayland|emscripten'
if hits=$(grep -nE "^\s*#\s*include\s*[<\"]($os_headers)" "${game[@]}" /dev/null); then
    echo "an operating-system header is included outside platform/:" >&2
    echo "$hits" >&2
    status=1
fi
exit $status
