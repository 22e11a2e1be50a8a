#!/usr/bin/env bash
# Sets up, builds and runs every test (window tests under a virtual display).
# Then it runs each fuzzer for a minute and the unit and window tests built with the address and
# undefined-behaviour sanitizers; LUMORA_HARDENING=0 leaves those two out (a quicker local run).
# It also builds and checks the Debian package (scripts/package.sh; LUMORA_PACKAGE=0 leaves it out).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
(
  cd build
  xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --output-on-failure -j2 "$@"
)
# The package comes from a build of its own (no self-update); LUMORA_PACKAGE=0 leaves it out.
if [[ "${LUMORA_PACKAGE:-1}" != 0 ]]; then
  scripts/package.sh
fi
if [[ "${LUMORA_HARDENING:-1}" != 0 ]]; then
  fuzz/run.sh "${LUMORA_FUZZ_SECONDS:-60}"
  scripts/sanitize.sh
fi
