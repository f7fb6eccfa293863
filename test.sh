#!/usr/bin/env bash
# Sets up, builds and runs every test: the desktop build through CTest without a display,
# then the web site in headless chromium (scripts/web-test.sh). ZIPRUN_WEB_TESTS=0 leaves
# the browser tests out, and says so.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default
export SDL_VIDEODRIVER=offscreen
ctest --preset default "$@"
if [ "${ZIPRUN_WEB_TESTS:-1}" = "0" ]; then
  echo "test.sh: the browser tests were not run (ZIPRUN_WEB_TESTS=0)"
  exit 0
fi
scripts/web-test.sh
