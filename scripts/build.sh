#!/usr/bin/env bash
# build.sh DIR [extra cmake args…]: configures (once) and builds DIR with Ninja.
# Output goes to standard error.
set -u
dir=$1; shift
root=$(cd "$(dirname "$0")/.." && pwd)
if [ ! -f "$root/$dir/build.ninja" ]; then
  cmake -S "$root" -B "$root/$dir" -G Ninja "$@" >&2 || { echo "build: configuring $dir failed" >&2; exit 3; }
fi
cmake --build "$root/$dir" -j "$(nproc)" >&2 || { echo "build: building $dir failed" >&2; exit 3; }
