#!/usr/bin/env bash
# Sets up, builds and runs the game. Arguments go to ziprun.
# `./run.sh web [--host ADDR] [--port N] [--data-dir D]` builds the web site and serves it
# with `ziprun serve` on 127.0.0.1:8080 (ADDR, e.g. 0.0.0.0, lets a phone on the same
# network open it); the page's service events go to the data folder's event log.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
if [ "${1:-}" = "web" ]; then
  shift
  scripts/web-deps.sh
  cmake --preset web >/dev/null
  cmake --build --preset web
  cmake --preset default >/dev/null
  cmake --build --preset default --target ziprun
  exec build/default/app/ziprun serve --site build/web/site "$@"
fi
cmake --preset default >/dev/null
cmake --build --preset default --target ziprun
exec build/default/app/ziprun "$@"
