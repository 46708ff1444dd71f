#!/usr/bin/env bash
# compile_or_reuse.sh FIRST_BUILD COMPILER ARGUMENT...: the compiler launcher of
# a second build of one source, made to check that the two give the same bytes.
# An object whose path in the build folder matches the extended regular
# expression in VQ_COMPILED_OBJECTS (all of them when it is "all"), or that
# FIRST_BUILD lacks, is compiled; any other is FIRST_BUILD's object of the same
# path, copied. So the second build links, draws, writes and packs everything
# itself while it compiles only what the pattern chose. Each object compiled is
# named in the file VQ_COMPILED_LOG, where that is set.
set -u
first=$1
shift
object= previous=
for argument in "$@"; do
    [[ $previous == -o ]] && object=$argument
    previous=$argument
done
pattern=${VQ_COMPILED_OBJECTS:-all}
if [[ -z $object || $pattern == all || $object =~ $pattern || ! -f $first/$object ]]; then
    [[ -z ${VQ_COMPILED_LOG:-} ]] || echo "$object" >>"$VQ_COMPILED_LOG"
    exec "$@"
fi
# No dependency file: the second build is made once and never rebuilt.
exec cp "$first/$object" "$object"
