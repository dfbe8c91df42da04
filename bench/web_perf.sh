#!/usr/bin/env bash
# bench/web_perf.sh: the browser game's figures, measured in Debian's Chromium at
# a phone's viewport: the load time from the local server, the game's own step per
# tick and the frames per second over 10 s of a deathmatch, the GL renderer it drew
# with, and the bundle's size. Written to build/web-perf.json (FPS_WEB_PERF names
# another file) and standard error. It measures and judges nothing, so ./test
# does not run it: run it on a quiet machine after ./test or ./run play has built
# the bundle and the native game (FPS_BIN, default build/release/fps).
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
[ -f "$root/build/web/index.html" ] || { echo "web_perf: no bundle in build/web/ (scripts/build-web.sh makes it)" >&2; exit 3; }
exec node "$root/web/tests/perf.mjs" </dev/null
