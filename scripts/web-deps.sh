#!/usr/bin/env bash
# Fetches and builds, once, the libraries the web build compiles to WebAssembly. They come
# from Debian's source packages: a deb-src entry is made by copying the fields of this
# machine's own Debian apt source, so no host name is written here. The result lives in a
# cache folder (ZIPRUN_WEB_CACHE, default ~/.cache/ziprun-web) that later runs and fresh
# clones on the same machine reuse; a finished build leaves a stamp file.
# Prints nothing when the cache is ready.
set -euo pipefail

cache="${ZIPRUN_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/ziprun-web}"
bullet_version="3.24"
stamp="$cache/bullet-$bullet_version.done"
[ -f "$stamp" ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export NODE_PATH=/usr/share/nodejs

# deb822 files become Types: deb-src copies; one-line "deb ..." entries become "deb-src ...".
add_source_entries() {
  local list=/etc/apt/sources.list.d/ziprun-deb-src.sources
  [ -f "$list" ] && return 0
  local entries=""
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    grep -q '^URIs:.*debian' "$f" || continue
    entries+="$(sed -e 's/^Types:.*/Types: deb-src/' "$f")"$'\n\n'
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    entries+="$(grep -E '^deb +[^ ]*debian' "$f" | sed -e 's/^deb /deb-src /' || true)"$'\n'
  done
  if grep -q '^deb-src ' <<<"$entries"; then
    list=/etc/apt/sources.list.d/ziprun-deb-src.list
  fi
  [ -n "${entries//[$'\n ']/}" ] || { echo "web-deps: no Debian apt source to copy" >&2; exit 1; }
  printf '%s' "$entries" | $sudo tee "$list" >/dev/null
  $sudo apt-get update -qq
}

fetch_bullet() {
  local src="$cache/src"
  if ! ls -d "$src"/bullet-"$bullet_version"*/ >/dev/null 2>&1; then
    add_source_entries
    mkdir -p "$src"
    (cd "$src" && apt-get source -qq --download-only bullet >/dev/null &&
      dpkg-source -x ./bullet_"$bullet_version"*.dsc >/dev/null)
  fi
}

build_bullet() {
  local source="$1" build="$cache/bullet-build"
  rm -rf "$build"
  emcmake cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$cache/bullet" -DBUILD_SHARED_LIBS=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF \
    -DINSTALL_LIBS=ON -DINSTALL_CMAKE_FILES=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF >/dev/null
  cmake --build "$build" -j "${ZIPRUN_JOBS:-4}" --target BulletDynamics BulletCollision LinearMath >/dev/null
  cmake --install "$build" >/dev/null 2>&1 || true
  mkdir -p "$cache/bullet/lib"
  find "$build" -name 'lib*.a' -exec cp {} "$cache/bullet/lib/" \;
  mkdir -p "$cache/bullet/include/bullet"
  (cd "$source/src" && find . -name '*.h' -exec cp --parents {} "$cache/bullet/include/bullet/" \;)
}

echo "web-deps: building Bullet $bullet_version for WebAssembly into $cache"
mkdir -p "$cache"
fetch_bullet
source_dir="$(ls -d "$cache"/src/bullet-"$bullet_version"*/ | head -n 1)"
[ -d "$source_dir" ] || { echo "web-deps: Debian's bullet $bullet_version source package is missing" >&2; exit 1; }
build_bullet "$source_dir"
touch "$stamp"
