#!/usr/bin/env bash
# includes_run_down.sh SOURCE_DIR: every include of the game's own headers runs
# down the layers. A layer may include itself and the layers it lists below; an
# include upward or sideways fails, named by file and line.
set -u
cd "$1" || exit 2

# Top to bottom; a file belongs to the longest folder that holds it. Tests,
# benchmarks, fuzzers and tools may include anything.
declare -A uses=(
    [app/cli]="app/demo app platform/sdl platform/win32 platform/window platform/demo platform/headless platform frontend play game formats input sound display base"
    [platform/demo]="platform/headless platform formats input sound display base"
    [app/web]="app/demo app platform/web platform/demo platform/headless platform frontend play game input sound display base"
    [app/demo]="app platform/demo platform/headless platform frontend play game input sound display base"
    [app]="frontend play game input sound display base"
    [platform/sdl]="platform/window platform formats input sound display base"
    [platform/win32]="platform/win32/files platform/window platform formats input sound display base"
    [platform/headless]="platform formats input sound display base"
    [platform/window]="platform input sound display base"
    [platform/web]="platform input sound display base"
    [platform/posix]="formats base"
    [platform/win32/files]="formats base"
    [platform]="input sound display base"
    [frontend]="game input sound display base"
    [play]="game input sound display base"
    [game]="input sound display base"
    [formats]="sound display base"
    [input]="sound display base"
    [sound]="base"
    [display]="base"
    [base]=""
)

# The layer of a path: its longest folder in the table, or nothing.
layer_of() {
    local path=$1 best=""
    for layer in "${!uses[@]}"; do
        if [[ $path == "$layer"/* && ${#layer} -gt ${#best} ]]; then best=$layer; fi
    done
    printf '%s' "$best"
}

status=0
tops=()
for layer in "${!uses[@]}"; do [[ $layer != */* && -d $layer ]] && tops+=("$layer"); done
while IFS= read -r hit; do
    # file:line:#include "folder/..."
    file=${hit%%:*}
    rest=${hit#*:}
    line=${rest%%:*}
    [[ ${rest#*:} =~ \"([^\"]*)\" ]] || continue
    target=${BASH_REMATCH[1]}
    from=$(layer_of "$file")
    to=$(layer_of "$target")
    if [[ -z $to ]]; then
        echo "$file:$line: includes \"$target\", which is in no layer" >&2
        status=1
    elif [[ " $from ${uses[$from]} " != *" $to "* ]]; then
        echo "$file:$line: $from/ includes \"$target\", but $to/ is not below $from/" >&2
        status=1
    fi
done < <(find "${tops[@]}" -type f \( -name '*.cpp' -o -name '*.hpp' \) -print0 |
    xargs -0 grep -nE '^\s*#\s*include\s*"' /dev/null)
exit $status
