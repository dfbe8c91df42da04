#!/usr/bin/env bash
# sim_process.sh FPS [RUNS] [-- SIM ARGS…]: whole-process figures of one
# `fps sim` run: after a warm-up run, RUNS runs (default 5) each on a fresh
# data folder; prints each run's wall, user and system seconds and peak
# memory (from /usr/bin/time -v), and the best and median ratio of game
# seconds played to wall seconds. Run it from the worktree (the game's data
# is read from ./data). Default: campaign level 1 on map 0.
set -u
fps=$(realpath "$1"); shift
runs=5
if [ $# -gt 0 ] && [ "$1" != -- ]; then runs=$1; shift; fi
[ "${1:-}" = -- ] && shift
args=("$@")
[ ${#args[@]} -eq 0 ] && args=(--mode LevelBased --map 0 --level 1)
work=$(mktemp -d "${TMPDIR:-/tmp}/fps-process-XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
"$fps" --data-dir "$work/warm" sim "${args[@]}" --json >/dev/null || exit 1
walls=()
for i in $(seq 1 "$runs"); do
  start=$EPOCHREALTIME
  /usr/bin/time -v -o "$work/time" "$fps" --data-dir "$work/run$i" sim "${args[@]}" --json >"$work/out" || exit 1
  end=$EPOCHREALTIME
  game=$(grep -o '"gameSeconds":[0-9.]*' "$work/out" | head -1 | cut -d: -f2)
  # time's own wall figure has 10 ms steps: too coarse here.
  wall=$(awk -v a="$start" -v b="$end" 'BEGIN {printf "%.4f", b - a}')
  user=$(awk -F': ' '/User time/ {print $2}' "$work/time")
  sys=$(awk -F': ' '/System time/ {print $2}' "$work/time")
  rss=$(awk -F': ' '/Maximum resident/ {print $2}' "$work/time")
  echo "run $i: ${game} game s, ${wall} s wall (${user} user, ${sys} sys), peak ${rss} KB, ratio $(awk -v g="$game" -v w="$wall" 'BEGIN {printf "%.0f", (w > 0 ? g / w : 0)}')"
  walls+=("$wall")
  rm -rf "$work/run$i"
done
sorted=$(printf '%s\n' "${walls[@]}" | sort -g)
best=$(echo "$sorted" | head -1)
median=$(echo "$sorted" | sed -n "$(( (runs + 1) / 2 ))p")
echo "game ${game} s; wall best ${best} s, median ${median} s; ratio best $(awk -v g="$game" -v w="$best" 'BEGIN {printf "%.0f", (w > 0 ? g / w : 0)}'), median $(awk -v g="$game" -v w="$median" 'BEGIN {printf "%.0f", (w > 0 ? g / w : 0)}')"
