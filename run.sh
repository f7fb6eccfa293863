#!/usr/bin/env bash
# Sets up, builds and runs the game. Arguments go to ziprun.
# `./run.sh web [--host ADDR] [--port N]` builds the web site instead and serves it on
# 127.0.0.1:8080 (ADDR, e.g. 0.0.0.0, lets a phone on the same network open it).
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
if [ "${1:-}" = "web" ]; then
  shift
  scripts/web-deps.sh
  cmake --preset web >/dev/null
  cmake --build --preset web
  exec node scripts/serve-site.mjs build/web/site "$@"
fi
cmake --preset default >/dev/null
cmake --build --preset default --target ziprun
exec build/default/app/ziprun "$@"
