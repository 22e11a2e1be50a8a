#!/usr/bin/env bash
# Sets up, builds and runs every test (window tests under a virtual display).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cd build
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j2 "$@"
