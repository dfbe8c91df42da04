#!/usr/bin/env bash
# setup.sh [--native]: installs what the build needs, if any of it is missing: the Debian
# packages of the native build and, unless --native is given, those of the browser build
# (emscripten, Chromium for its tests, Node and npm) and the page's npm packages (`npm ci` in
# web/, from its lock file, when web/node_modules is missing or older than the lock file).
# Everything goes to standard error: standard output belongs to the game. Reads no input.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
web=1
case ${1:-} in
  '') ;;
  --native) web=0 ;;
  *) echo "setup: unknown option \"$1\"" >&2; echo "usage: scripts/setup.sh [--native]" >&2; exit 2 ;;
esac

# One set-up at a time: a second ./run or ./test waits here rather than running
# apt-get or npm ci beside the first.
if mkdir -p "$root/build" 2>/dev/null && command -v flock >/dev/null 2>&1 && exec 8>"$root/build/.setup.lock"; then
  if ! flock -n 8; then
    echo "setup: another set-up is running here; waiting for it to end" >&2
    flock 8
  fi
fi

PACKAGES=(g++ cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          nlohmann-json3-dev libcli11-dev libfmt-dev libsqlite3-dev lld)
if [ "$web" = 1 ]; then
  PACKAGES+=(emscripten chromium fonts-dejavu-core)
  # Node may come from elsewhere than Debian (its own npm inside); only a missing
  # command asks for Debian's.
  command -v node >/dev/null 2>&1 || PACKAGES+=(nodejs)
  command -v npm >/dev/null 2>&1 || PACKAGES+=(npm)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" != 0 ]; then
    echo "setup: missing Debian packages: ${missing[*]}" >&2
    echo "setup: install them with: sudo apt-get install ${missing[*]}" >&2
    exit 3
  fi
  echo "setup: installing ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  if ! { apt-get update -qq && apt-get install -y -qq -o DPkg::Lock::Timeout=600 "${missing[@]}"; } >&2 </dev/null; then
    echo "setup: apt-get install failed for: ${missing[*]}" >&2
    exit 3
  fi
fi
[ "$web" = 1 ] || exit 0

# Debian's emscripten runs its tools with the system's Node, which finds its modules only here.
export NODE_PATH=/usr/share/nodejs
lock=$root/web/package-lock.json
if [ ! -f "$lock" ]; then
  echo "setup: $lock is missing: the page's npm packages cannot be installed" >&2
  exit 3
fi
# npm ci writes node_modules/.package-lock.json last: a lock file newer than that one
# (or an install that never finished) means the packages are not the locked ones.
if [ ! -d "$root/web/node_modules" ] || [ "$lock" -nt "$root/web/node_modules/.package-lock.json" ]; then
  echo "setup: installing the page's npm packages (npm ci in web/)" >&2
  if ! (cd "$root/web" && npm ci --no-audit --no-fund) >&2 </dev/null; then
    echo "setup: npm ci in web/ failed" >&2
    exit 3
  fi
fi
exit 0
