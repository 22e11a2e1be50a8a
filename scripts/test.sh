#!/usr/bin/env bash
# Sets up, builds and runs every test (window tests under a virtual display).
# In CI (CI=true) or with LUMORA_HARDENING=1 it then runs the fuzzers for a short while; with
# LUMORA_SANITIZE=1 also the unit and window tests built with the address and undefined-behaviour
# sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
(
  cd build
  xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j2 "$@"
)
if [[ "${CI:-}" == true || "${LUMORA_HARDENING:-}" == 1 ]]; then
  fuzz/run.sh "${LUMORA_FUZZ_SECONDS:-30}"
fi
if [[ "${LUMORA_SANITIZE:-}" == 1 ]]; then
  scripts/sanitize.sh
fi
