#!/bin/sh
# Runs every fuzz target of the fuzz build (build-fuzz, `cmake --preset fuzz && cmake --build
# --preset fuzz -j2`) in turn for SECONDS each (default 60), starting from its seed corpus, and
# prints the executions of each. New inputs go to build-fuzz/found/<target>, crashes and other
# findings beside them; the status is 1 when a target found one.
#
#   scripts/fuzz.sh [SECONDS]

set -u
seconds=${1:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$root/build-fuzz/bin
if ! ls "$bin"/fuzz_* >/dev/null 2>&1; then
  echo "no fuzz targets in $bin: cmake --preset fuzz && cmake --build --preset fuzz -j2" >&2
  exit 2
fi

status=0
printf '%-18s %12s %10s  %s\n' target executions per-second result
for program in "$bin"/fuzz_*; do
  name=${program##*/fuzz_}
  # Absolute folders: libFuzzer runs the target in the sandbox it made its working directory.
  found=$root/build-fuzz/found/$name
  mkdir -p "$found"
  log=$found/last-run.log
  "$program" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$found/" \
    "$found" "$root/fuzz/corpus/$name" >"$log" 2>&1
  result=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  if [ "$result" -eq 0 ]; then verdict=clean; else verdict="FOUND (see $log)"; status=1; fi
  printf '%-18s %12s %10s  %s\n' "$name" "${runs:-?}" "${rate:-?}" "$verdict"
done
exit $status
