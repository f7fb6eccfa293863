#!/usr/bin/env bash
# Checks that every C++ source (*.cpp, *.h) under ROOT (default: this repository) has the
# layout of ROOT's .clang-format, without changing any file. Names each file that differs,
# one a line, and exits 1; exits 0 when all match. Build folders and node_modules are not
# sources. CLANG_FORMAT picks the formatter (default: clang-format, version 14).
# To mend a named file: clang-format -i FILE.
set -euo pipefail
root=${1:-"$(dirname "$0")/.."}
format=${CLANG_FORMAT:-clang-format}
cd "$root"
[ -f .clang-format ] || { echo "format-check: no .clang-format in $root" >&2; exit 2; }
command -v "$format" >/dev/null || { echo "format-check: $format not found (scripts/setup.sh installs it)" >&2; exit 2; }

mapfile -d '' sources < <(find . \( -name build -o -name 'build-*' -o -name node_modules -o -name .git \) -prune \
                                 -o \( -name '*.cpp' -o -name '*.h' \) -type f -print0 | sort -z)
[ ${#sources[@]} -gt 0 ] || { echo "format-check: no C++ sources under $root" >&2; exit 2; }

# --dry-run writes one warning per differing place, "FILE:LINE:COL: warning: ..."; the files
# are what a developer needs.
report=$(printf '%s\0' "${sources[@]}" | xargs -0 -n 64 -P "$(nproc)" "$format" --dry-run --style=file 2>&1) || {
  printf '%s\n' "$report" | grep -v ': warning: \|^ \|^$' >&2
  echo "format-check: $format could not read every file" >&2
  exit 2
}
differing=$(printf '%s\n' "$report" | sed -n 's|^\./\(.*\):[0-9]*:[0-9]*: warning: .*|\1|p' | sort -u)
if [ -n "$differing" ]; then
  echo "format-check: these files differ from .clang-format (mend with clang-format -i):"
  printf '%s\n' "$differing"
  exit 1
fi
echo "format-check: ${#sources[@]} files match .clang-format"
