#!/bin/sh
# Compiler launcher of the compile-alone check (see CMakeLists.txt): reads one file as the compiler sees it
# alone (-fsyntax-only) and leaves an empty object behind, so the build tracks the check as it tracks any
# compile: the depfile names the file's headers, and the file is read again only when it or one of them
# changes. A source file with a header of its own includes that header first, which reads the header alone.
set -e
object=
source=
previous=
for argument in "$@"; do
    case $previous in
    -o) object=$argument ;;
    -c) source=$argument ;;
    esac
    previous=$argument
done

header=${source%.cpp}.h
if [ -f "$header" ]; then
    name=${header##*/}
    first=$(grep -m1 '^#include' "$source" || true)
    case $first in
    *"/$name\"" | *"\"$name\"") ;;
    *)
        echo "$source:1: error: include \"$name\" first, so that it is read on its own" >&2
        exit 1
        ;;
    esac
fi

"$@" -fsyntax-only
: >"$object"
