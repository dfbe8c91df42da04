#!/usr/bin/env bash
# build-web.sh: builds the browser bundle into build/web/ (the module, the game's
# data inside it, and the page copied from web/), from an emscripten build kept
# configured in build/web-obj/. Installs nothing; exit 3 with a message on
# standard error when emscripten is missing or the build fails. Build output
# goes to standard error.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
obj=$root/build/web-obj
out=$root/build/web
fail() { echo "build-web: $*" >&2; exit 3; }

command -v emcc >/dev/null 2>&1 && command -v emcmake >/dev/null 2>&1 ||
  fail "emscripten is not installed (no emcc or emcmake on PATH): scripts/setup.sh installs it"
command -v ninja >/dev/null 2>&1 || fail "ninja is not installed: scripts/setup.sh installs it"
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# Debian's emscripten ships its system libraries (libc, libc++ with and without
# exceptions, …) built, in a frozen cache of its own: used as it is, nothing of
# them is built here. Should that cache lack a library this build asks for, the
# build runs again on a writable cache of ours in build/emcache/, which builds
# the missing ones once (minutes on two cores) and keeps them.
system_config=
for c in "${EM_SYSTEM_CONFIG:-}" /usr/share/emscripten/.emscripten /usr/lib/emscripten/.emscripten; do
  [ -n "$c" ] && [ -f "$c" ] && { system_config=$c; break; }
done
[ -n "$system_config" ] || fail "emscripten's config file (/usr/share/emscripten/.emscripten) is missing"
own_cache() {
  mkdir -p "$root/build/emcache" || fail "cannot make $root/build/emcache"
  local config=$root/build/emscripten.config
  {
    sed 's/^FROZEN_CACHE = True.*/FROZEN_CACHE = False/' "$system_config"
    printf "\nCACHE = '%s'\n" "$root/build/emcache"
  } >"$config.new" || fail "cannot write $config"
  # Rewritten only when it changed, so a second call rebuilds nothing.
  if cmp -s "$config.new" "$config"; then rm -f "$config.new"; else mv -f "$config.new" "$config"; fi
  export EM_CONFIG=$config
  export EM_CACHE=$root/build/emcache
}
# Once the build has needed our own cache, it keeps using it.
if [ -f "$root/build/emcache/.in-use" ]; then
  own_cache
else
  export EM_CONFIG=$system_config
  unset EM_CACHE
fi

jobs=${FPS_WEB_JOBS:-$(nproc)}
log=$root/build/web-build.log
mkdir -p "$root/build" || fail "cannot make $root/build"
# One web build at a time: a second ./run play or ./test waits for the first
# rather than running ninja in the same folder at once.
if command -v flock >/dev/null 2>&1; then
  exec 9>"$root/build/.web-build.lock" || fail "cannot open $root/build/.web-build.lock"
  if ! flock -n 9; then
    echo "build-web: another web build is running here; waiting for it to end" >&2
    flock 9 || fail "cannot lock $root/build/.web-build.lock"
  fi
fi
build() {
  set -o pipefail
  {
    if [ ! -f "$obj/build.ninja" ]; then
      emcmake cmake -S "$root/src/web" -B "$obj" -G Ninja -DCMAKE_BUILD_TYPE=Release || return 1
    fi
    cmake --build "$obj" -j "$jobs"
  } 2>&1 | tee "$log" >&2
}
if ! build; then
  grep -q "FROZEN_CACHE is set, but cache file is missing" "$log" || fail "building $obj failed"
  [ -n "${EM_CACHE:-}" ] && fail "building $obj failed"
  echo "build-web: emscripten's own cache lacks a system library; building it into build/emcache/" >&2
  own_cache
  touch "$root/build/emcache/.in-use"
  rm -rf "$obj"
  build || fail "building $obj failed"
fi

# The site: the module, and the page beside it.
mkdir -p "$out/src" "$out/vendor" || fail "cannot make $out"
# put SRC DST: DST becomes a copy of SRC unless it is one already. The copy is
# written beside it and renamed over it, so a build stopped half-way never
# leaves a cut file, and a server sending DST meanwhile sends the old or the new.
put() {
  cmp -s "$1" "$2" && return 0
  cp -p "$1" "$2.new" && mv -f "$2.new" "$2"
}
for f in fps.js fps.wasm; do
  [ -f "$obj/$f" ] || fail "the build made no $f"
  put "$obj/$f" "$out/$f" || fail "cannot copy $f into $out"
done
[ -f "$obj/fps.data" ] && { put "$obj/fps.data" "$out/fps.data" || fail "cannot copy fps.data into $out"; }
if [ -d "$root/web" ]; then
  for f in index.html style.css; do
    [ -f "$root/web/$f" ] && { put "$root/web/$f" "$out/$f" || fail "cannot copy web/$f"; }
  done
  if [ -d "$root/web/src" ]; then
    # Afresh, so a file the page no longer has does not linger in the site.
    rm -rf "$out/src" && mkdir -p "$out/src" && cp -p -R "$root/web/src/." "$out/src/" || fail "cannot copy web/src"
  fi
  # The page draws nothing without three.js: a site without it is no site.
  three=$root/web/node_modules/three/build/three.module.js
  [ -f "$three" ] || fail "web/node_modules has no three.js: run npm ci in web/ (scripts/setup.sh does)"
  put "$three" "$out/vendor/three.module.js" || fail "cannot copy three.js"
fi
echo "build-web: $out is ready" >&2
exit 0
