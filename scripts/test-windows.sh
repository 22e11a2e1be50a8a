#!/usr/bin/env bash
# Builds the Windows program (scripts/build-windows.sh) and tests it under Wine on a virtual
# display, in a scratch Wine prefix: the unit tests, the window at 150 % and 200 %
# (tests/windows/wine_density.py), then install, run, quit, update and uninstall end to end
# (tests/windows/wine_e2e.py). Exits non-zero when a build step or a test fails.
#
#   scripts/test-windows.sh [CMake configure arguments...]
#
# The content server port is LUMORA_SAMPLE_PORT (default 8480); as root the runs that use it get a
# loopback of their own, so the port may be taken elsewhere on the machine.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/windows/common.sh

port=${LUMORA_SAMPLE_PORT:-8480}
install_missing_packages python3 xvfb xauth xdotool imagemagick util-linux iproute2

build_started=$(date +%s)
scripts/build-windows.sh -DLUMORA_SAMPLE_PORT="$port" -DLUMORA_CONTENT_URL="http://127.0.0.1:$port/" "$@"
echo "Windows build: $(( $(date +%s) - build_started )) s"

dist=$PWD/build-windows/dist
scratch=$(mktemp -d "${TMPDIR:-/tmp}/lumora-wine-XXXXXX")
cleanup() { WINEPREFIX=$scratch/prefix wineserver -k 2>/dev/null || true; rm -rf "$scratch"; }
trap cleanup EXIT

tests_started=$(date +%s)
use_wine_prefix "$scratch/prefix"
echo "Unit tests under Wine:"
# A test that hangs (a message box on the invisible display, say) fails the run instead of holding it.
(cd "$scratch" && timeout 900 xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
  wine "$dist/lumora_unit_tests.exe" --gtest_brief=1)
wineserver -k 2>/dev/null || true

# As root a run gets a loopback of its own, so the port may be taken elsewhere on the machine.
with_own_loopback() {
  if [ "$(id -u)" -eq 0 ] && command -v unshare >/dev/null; then
    unshare -n sh -c 'ip link set lo up && exec "$@"' sh "$@"
  else
    "$@"
  fi
}

echo "The window on screens of 150 % and 200 % under Wine:"
with_own_loopback timeout 600 python3 tests/windows/wine_density.py --dist "$dist" --prefix "$scratch/prefix" \
  --scales 150,200 --port "$port"

echo "End to end under Wine:"
with_own_loopback timeout 900 python3 tests/windows/wine_e2e.py --dist "$dist" --port "$port" \
  --prefix "$scratch/prefix" --screenshot "$PWD/build-windows/wine-window.png" \
  --signing-key "$PWD/build-windows/update-keys/update-signing.key"
echo "Wine tests: $(( $(date +%s) - tests_started )) s"
