#!/usr/bin/env bash
# Sets up, builds and runs the tests: unit tests, window tests under a virtual display and the
# end-to-end tests of the real program.
#   --full  adds the fault suite and the memcheck run, a minute of fuzzing per target
#           (LUMORA_FUZZ_SECONDS), the address and undefined-behaviour sanitizer build, and the
#           Windows program under Wine when scripts/test-windows.sh is there.
# Other arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."

full=0
ctest_args=()
for arg in "$@"; do
  if [ "$arg" = --full ]; then full=1; else ctest_args+=("$arg"); fi
done

scripts/setup.sh test
tier=(-LE full)
[ "$full" = 1 ] && tier=()
(
  cd build
  xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --output-on-failure -j2 "${tier[@]}" "${ctest_args[@]}"
)
if [ "$full" = 1 ]; then
  fuzz/run.sh "${LUMORA_FUZZ_SECONDS:-60}"
  scripts/sanitize.sh
  if [ -x scripts/test-windows.sh ]; then
    scripts/test-windows.sh
  fi
fi
