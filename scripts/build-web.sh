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

# Debian's emscripten config freezes its cache in a system folder we cannot
# write; ours lets it build the system libraries once, into build/emcache/.
system_config=
for c in "${EM_SYSTEM_CONFIG:-}" /usr/share/emscripten/.emscripten /usr/lib/emscripten/.emscripten; do
  [ -n "$c" ] && [ -f "$c" ] && { system_config=$c; break; }
done
[ -n "$system_config" ] || fail "emscripten's config file (/usr/share/emscripten/.emscripten) is missing"
mkdir -p "$root/build/emcache" || fail "cannot make $root/build/emcache"
config=$root/build/emscripten.config
{
  sed 's/^FROZEN_CACHE = True.*/FROZEN_CACHE = False/' "$system_config"
  printf "\nCACHE = '%s'\n" "$root/build/emcache"
} >"$config.new" || fail "cannot write $config"
# Rewritten only when it changed, so a second call rebuilds nothing.
if cmp -s "$config.new" "$config"; then rm -f "$config.new"; else mv -f "$config.new" "$config"; fi
export EM_CONFIG=$config
export EM_CACHE=$root/build/emcache

jobs=${FPS_WEB_JOBS:-$(nproc)}
if [ ! -f "$obj/build.ninja" ]; then
  emcmake cmake -S "$root/src/web" -B "$obj" -G Ninja -DCMAKE_BUILD_TYPE=Release >&2 ||
    fail "configuring $obj failed"
fi
cmake --build "$obj" -j "$jobs" >&2 || fail "building $obj failed"

# The site: the module, and the page beside it.
mkdir -p "$out/src" "$out/vendor" || fail "cannot make $out"
for f in fps.js fps.wasm; do
  [ -f "$obj/$f" ] || fail "the build made no $f"
  cp -p -u "$obj/$f" "$out/$f" || fail "cannot copy $f into $out"
done
[ -f "$obj/fps.data" ] && { cp -p -u "$obj/fps.data" "$out/fps.data" || fail "cannot copy fps.data into $out"; }
if [ -d "$root/web" ]; then
  for f in index.html style.css; do
    [ -f "$root/web/$f" ] && { cp -p -u "$root/web/$f" "$out/$f" || fail "cannot copy web/$f"; }
  done
  if [ -d "$root/web/src" ]; then
    # Afresh, so a file the page no longer has does not linger in the site.
    rm -rf "$out/src" && mkdir -p "$out/src" && cp -p -R "$root/web/src/." "$out/src/" || fail "cannot copy web/src"
  fi
  three=$root/web/node_modules/three/build/three.module.js
  [ -f "$three" ] && { cp -p -u "$three" "$out/vendor/three.module.js" || fail "cannot copy three.js"; }
fi
echo "build-web: $out is ready" >&2
exit 0
