#!/usr/bin/env bash
# Sets up, builds and runs every test through CTest, without a display.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
cmake --preset default -DZIPRUN_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build --preset default
export SDL_VIDEODRIVER=offscreen
ctest --preset default "$@"
