#!/usr/bin/env bash
# Builds the web site (build/web/site) and the native ziprun (whose `serve` the tests use),
# then runs the browser tests in Debian's chromium.
# Prints the CPU time the web build took (Bullet from its cache when already built).
set -euo pipefail
cd "$(dirname "$0")/.."
export NODE_PATH=/usr/share/nodejs
TIMEFORMAT='web build: %U s user + %S s system CPU, %R s wall'
time {
  scripts/web-deps.sh
  cmake --preset web >/dev/null
  cmake --build --preset web -j "${ZIPRUN_JOBS:-4}"
}
[ -f build/default/build.ninja ] || cmake --preset default >/dev/null
cmake --build --preset default --target ziprun
if [ ! -d tests/web/node_modules/puppeteer-core ] || [ tests/web/package-lock.json -nt tests/web/node_modules ]; then
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
  touch tests/web/node_modules
fi
cd tests/web
exec node --test --test-concurrency=1 ./*.test.mjs
