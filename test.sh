#!/usr/bin/env bash
# Sets up, builds and runs every test through CTest, without a display.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default
export SDL_VIDEODRIVER=offscreen
ctest --preset default "$@"
