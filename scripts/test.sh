#!/usr/bin/env bash
# Sets up, builds and runs every test (window tests under a virtual display).
# Then it runs each fuzzer for a minute and the unit and window tests built with the address and
# undefined-behaviour sanitizers; LUMORA_HARDENING=0 leaves those two out (a quicker local run).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
(
  cd build
  xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --output-on-failure -j2 "$@"
)
if [[ "${LUMORA_HARDENING:-1}" != 0 ]]; then
  fuzz/run.sh "${LUMORA_FUZZ_SECONDS:-60}"
  scripts/sanitize.sh
fi
