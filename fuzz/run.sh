#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (in build-fuzz) and runs each for SECONDS (default 30),
# starting from the seeds in fuzz/seeds/<target>. A target that finds a crash leaves the input as
# build-fuzz/crash-* and the script fails. Prints the executions each target ran.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
build=build-fuzz
CC=clang CXX=clang++ cmake -S fuzz -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j2 >/dev/null
status=0
for target in reply_reader settings_loader copy_cleaner version_reader signature_trailer page_safety; do
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  log="$build/$target.log"
  if ASAN_OPTIONS=detect_leaks=0 "$build/fuzz_$target" -max_total_time="$seconds" -rss_limit_mb=2048 \
       -max_len=65536 -timeout=10 -artifact_prefix="$build/$target-" -print_final_stats=1 \
       "$corpus" "fuzz/seeds/$target" >"$log" 2>&1; then
    verdict=clean
  else
    verdict="FOUND (see $log)"
    status=1
  fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
  echo "fuzz $target: $runs executions in ${seconds}s, $verdict"
done
exit $status
