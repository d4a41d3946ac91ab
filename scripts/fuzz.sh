#!/bin/sh
# Runs every fuzz target of the fuzz build (build-fuzz, `cmake --preset fuzz && cmake --build
# --preset fuzz -j2`) in turn for SECONDS each (default 60), starting from its seed corpus, and
# prints the executions of each. New inputs go to build-fuzz/found/<target>, crashes and other
# findings beside them; the status is 1 when a target found one, 2 when one is not built.
#
#   scripts/fuzz.sh [SECONDS]

set -u
seconds=${1:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$root/build-fuzz/bin
targets=$root/build-fuzz/fuzz_targets.txt
if [ ! -f "$targets" ]; then
  echo "no fuzz build in $root/build-fuzz: cmake --preset fuzz && cmake --build --preset fuzz -j2" >&2
  exit 2
fi

status=0
printf '%-18s %12s %10s  %s\n' target executions per-second result
for name in $(cat "$targets"); do
  program=$bin/fuzz_$name
  if [ ! -x "$program" ]; then
    printf '%-18s %12s %10s  %s\n' "$name" - - "not built: cmake --build --preset fuzz -j2"
    status=2
    continue
  fi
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
