#!/usr/bin/env bash
# Sets up, builds and runs the game. Arguments go to ziprun.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target ziprun
exec build/default/app/ziprun "$@"
