#!/usr/bin/env bash
# build.sh DIR [extra cmake args…] [-- TARGET…]: configures (once) and builds DIR
# with Ninja: every target, or only the TARGETs named after "--" (and what they
# need). Output goes to standard error.
set -u
dir=$1; shift
root=$(cd "$(dirname "$0")/.." && pwd)
args=() targets=()
while [ $# -gt 0 ]; do
  if [ "$1" = -- ]; then shift; targets=("$@"); break; fi
  args+=("$1"); shift
done
# One build of a folder at a time: a second ./run or ./test waits for the first
# rather than running ninja in the same folder at once.
mkdir -p "$root/$dir" || { echo "build: cannot make $dir" >&2; exit 3; }
if command -v flock >/dev/null 2>&1; then
  exec 9>"$root/$dir/.build.lock" || { echo "build: cannot open $dir/.build.lock" >&2; exit 3; }
  if ! flock -n 9; then
    echo "build: another build of $dir is running; waiting for it to end" >&2
    flock 9 || { echo "build: cannot lock $dir/.build.lock" >&2; exit 3; }
  fi
fi
if [ ! -f "$root/$dir/build.ninja" ]; then
  cmake -S "$root" -B "$root/$dir" -G Ninja "${args[@]}" >&2 || { echo "build: configuring $dir failed" >&2; exit 3; }
fi
target_args=()
[ ${#targets[@]} -gt 0 ] && target_args=(--target "${targets[@]}")
cmake --build "$root/$dir" -j "$(nproc)" "${target_args[@]}" >&2 || { echo "build: building $dir failed" >&2; exit 3; }
