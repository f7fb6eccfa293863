#!/usr/bin/env bash
# The web site's publishing step (PublishSite.cmake) on a small site of its own, with
# brotli wrapped to list what it compresses: the first build compresses every compressible
# file; a build with nothing changed compresses nothing; a changed page compresses that page
# and build.json, not the .wasm, .data and .js; a changed .wasm replaces the old hashed one
# and its copies; a copy missing (an interrupted build) is made again; every copy unpacks to
# its file.
# usage: SitePublishTest.sh PUBLISH_SITE_CMAKE BROTLI GZIP
set -euo pipefail
publish=$1
brotli=$2
gzip=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/out" "$work/pages"
log="$work/compressed.txt"
cat >"$work/brotli" <<WRAP
#!/usr/bin/env bash
for argument in "\$@"; do
  case "\$argument" in --output=*) basename "\${argument#--output=}" .br >>"$log" ;; esac
done
exec "$brotli" "\$@"
WRAP
chmod +x "$work/brotli"
printf 'js 1\n' >"$work/out/ziprun.js"
printf 'wasm 1\n' >"$work/out/ziprun.wasm"
printf 'data 1\n' >"$work/out/ziprun.data"
printf '<script src="@ZIPRUN_JS@"></script> build @ZIPRUN_BUILD@\n' >"$work/pages/index.html"
printf 'not compressed\n' >"$work/pages/icon.png"

fail() { echo "FAIL: $1"; printf '%s\n' "$2"; exit 1; }
build() {
  : >"$log"
  cmake -DOUT="$work/out" -DSITE="$work/site" -DPAGES="$work/pages" -DTEMPLATES=index.html -DFILES=icon.png \
    -DBROTLI="$work/brotli" -DGZIP="$gzip" -P "$publish" >/dev/null
  sort "$log" | sed 's/\.[0-9a-f]\{16\}\./.HASH./' | tr '\n' ' '
}
expect() { # what the build compressed, expected
  [ "$1" = "$2" ] || fail "$3: compressed [$1], expected [$2]" "$(ls "$work/site")"
}

expect "$(build)" "build.json index.html ziprun.HASH.data ziprun.HASH.js ziprun.HASH.wasm " "the first build"
expect "$(build)" "" "a build with nothing changed"
printf 'and a line more\n' >>"$work/pages/index.html"
expect "$(build)" "build.json index.html " "a changed page"
wasm=$(basename "$(ls "$work"/site/ziprun.*.wasm)")
printf 'wasm 2\n' >"$work/out/ziprun.wasm"
expect "$(build)" "build.json index.html ziprun.HASH.wasm " "a changed .wasm"
! ls "$work/site/$wasm"* >/dev/null 2>&1 || fail "the old .wasm or a copy of it stayed" "$(ls "$work/site")"
rm "$work/site/index.html.gz"
expect "$(build)" "index.html " "a missing copy"

for file in "$work"/site/*; do
  case "$file" in *.br | *.gz | *.png) continue ;; esac
  [ -f "$file.br" ] && [ -f "$file.gz" ] || fail "$(basename "$file") has no copies" "$(ls "$work/site")"
  "$brotli" -dc "$file.br" | cmp -s - "$file" || fail "$(basename "$file").br does not unpack to it" ""
  "$gzip" -dc "$file.gz" | cmp -s - "$file" || fail "$(basename "$file").gz does not unpack to it" ""
done
[ ! -e "$work/site/icon.png.br" ] && cmp -s "$work/site/icon.png" "$work/pages/icon.png" ||
  fail "icon.png is not copied as it is" "$(ls "$work/site")"
grep -q "ziprun.$(sha256sum "$work/out/ziprun.js" | cut -c1-16).js" "$work/site/index.html" ||
  fail "the page does not name the hashed script" "$(cat "$work/site/index.html")"
echo "site publishing: compresses only the files that changed"
