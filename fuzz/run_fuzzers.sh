#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for the given seconds, all at once,
# each from the seed corpus kept in fuzz/corpus/<target> (read only) and a
# working corpus in the build folder that keeps what the runs found.
# Usage: fuzz/run_fuzzers.sh BUILD_FOLDER SECONDS
# A finding is left in BUILD_FOLDER/artifacts and fails the run.
set -uo pipefail
build=$(realpath "$1")
seconds=$2
seeds=$(realpath "$(dirname "$0")/corpus")
mkdir -p "$build/artifacts" "$build/logs"

pids=()
targets=()
for seed_folder in "$seeds"/*/; do
  target=$(basename "$seed_folder")
  mkdir -p "$build/corpus/$target"
  # The targets work in a scratch folder of their own, so every path is absolute.
  "$build/$target" -max_total_time="$seconds" -timeout=20 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$target-" \
    "$build/corpus/$target" "$seed_folder" >"$build/logs/$target.log" 2>&1 &
  pids+=($!)
  targets+=("$target")
done

failed=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/logs/${targets[$i]}.log" | grep -o '[0-9]*$')
    echo "fuzz ${targets[$i]}: ${seconds}s, ${runs:-?} inputs, no finding"
  else
    failed=1
    echo "fuzz ${targets[$i]}: FINDING (log $build/logs/${targets[$i]}.log)"
    tail -n 40 "$build/logs/${targets[$i]}.log"
  fi
done
exit $failed
