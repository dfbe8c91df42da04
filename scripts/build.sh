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
if [ ! -f "$root/$dir/build.ninja" ]; then
  cmake -S "$root" -B "$root/$dir" -G Ninja "${args[@]}" >&2 || { echo "build: configuring $dir failed" >&2; exit 3; }
fi
target_args=()
[ ${#targets[@]} -gt 0 ] && target_args=(--target "${targets[@]}")
cmake --build "$root/$dir" -j "$(nproc)" "${target_args[@]}" >&2 || { echo "build: building $dir failed" >&2; exit 3; }
