#!/usr/bin/env bash
# sim_outputs.sh FPS OUTDIR: plays a fixed set of missions and matches with
# seeds 1 to 3, each on a fresh data folder, and keeps what each printed
# (--json) and the files it left, so two builds can be compared byte for
# byte: `diff -r` of two OUTDIRs must be empty after a change meant only to
# make the game faster.
set -u
fps=$(realpath "$1"); out=$2
mkdir -p "$out"
work=$(mktemp -d "${TMPDIR:-/tmp}/fps-outputs-XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
# Every map bought, every mode open, levels open up to 10 everywhere.
record="$work/record.json"
{
  echo '{"entries": {'
  for m in 1 2 3; do echo "\"Map$m\": {\"kind\": \"int\", \"value\": 1},"; done
  for s in 2 3 4 5; do echo "\"Mode$s\": {\"kind\": \"int\", \"value\": 1},"; done
  for m in 0 1 2 3; do for d in 0 1 2 3 4; do echo "\"UnlockLevels$m$d\": {\"kind\": \"int\", \"value\": 9},"; done; done
  echo '"isTutorialDone": {"kind": "int", "value": 0}}}'
} >"$record"
cases=(
  "fresh|--mode LevelBased --map 0 --level 1"
  "open|--mode LevelBased --map 0 --level 10"
  "open|--mode BombDiffuse --map 0 --level 1"
  "open|--mode Companion --map 0 --level 1"
  "open|--mode TimeTrial --map 0 --level 1"
  "open|--mode Grenade --map 0 --level 1"
  "open|--mode LevelBased --map 1 --level 5"
  "fresh|--mode TDM --map 0"
  "open|--mode TDM --map 2"
)
status=0
for c in "${cases[@]}"; do
  kind=${c%%|*}; args=${c#*|}
  for seed in 1 2 3; do
    name=$(echo "$args --seed $seed" | tr -s ' -' '_' | sed 's/^_//')
    dir="$work/$name"
    rm -rf "$dir"; mkdir -p "$dir"
    if [ "$kind" = open ]; then "$fps" --data-dir "$dir" save import "$record" >/dev/null 2>&1 || status=1; fi
    # shellcheck disable=SC2086
    "$fps" --data-dir "$dir" sim $args --seed "$seed" --json >"$out/$name.json" 2>"$out/$name.err" || status=1
    "$fps" --data-dir "$dir" save export "$out/$name.record.json" >/dev/null 2>&1 || status=1
    cp "$dir/gameservice.json" "$out/$name.gameservice.json" 2>/dev/null
    cp "$dir/analytics.jsonl" "$out/$name.analytics.jsonl" 2>/dev/null
  done
done
exit $status
