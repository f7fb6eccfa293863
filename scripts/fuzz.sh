#!/bin/sh
# Builds the fuzz preset (clang, every library with ASan and coverage) and runs every fuzz
# target for a fixed time on its seed corpus: ./scripts/fuzz.sh [SECONDS_EACH] (default 60).
# New inputs go to build/fuzz/corpus/, a crashing input to build/fuzz/findings/; the
# script stops with the failing target's exit status.
set -eu
seconds="${1:-60}"
cd "$(dirname "$0")/.."
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target fuzz_all -j 4
for seeds in fuzz/corpus/*/; do
  name="$(basename "$seeds")"
  work="build/fuzz/corpus/$name"
  findings="build/fuzz/findings/$name/"
  mkdir -p "$work" "$findings"
  echo "fuzz: $name for ${seconds}s"
  "build/fuzz/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$findings" -print_final_stats=1 "$work" "$seeds"
done
echo "fuzz: every target ran ${seconds}s without a finding"
