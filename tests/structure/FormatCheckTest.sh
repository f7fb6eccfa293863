#!/usr/bin/env bash
# The format check on a small tree of its own: a tree in layout passes (a misformatted file
# inside a build folder is not a source), and a planted misformatted file fails the check,
# which names that file and no other.
# usage: FormatCheckTest.sh CHECKER CLANG_FORMAT_STYLE_FILE
set -euo pipefail
checker=$1
style=$2
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
cp "$style" "$tree/.clang-format"
mkdir -p "$tree/src" "$tree/build"
printf 'int Good() { return 1; }\n' >"$tree/src/Good.cpp"
printf 'int  Generated( ) { return 1 ; }\n' >"$tree/build/Generated.cpp"

fail() { echo "FAIL: $1"; printf '%s\n' "$2"; exit 1; }

out=$("$checker" "$tree" 2>&1) || fail "a tree in layout was refused" "$out"

printf 'int  Bad( ) { return 1 ; }\n' >"$tree/src/Bad.h"
status=0
out=$("$checker" "$tree" 2>&1) || status=$?
[ "$status" -eq 1 ] || fail "a planted misformatted file gave exit $status, not 1" "$out"
grep -qx 'src/Bad.h' <<<"$out" || fail "the planted file is not named" "$out"
! grep -q 'Good.cpp\|Generated.cpp' <<<"$out" || fail "a file in layout or in a build folder is named" "$out"
echo "format check: passes a tree in layout, names the planted file"
