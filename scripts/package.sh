#!/usr/bin/env bash
# Builds the Debian package as it is meant to be built: without self-update (its updates come from the
# package manager), in build-deb beside the ordinary build, and checks it. Extra arguments go to
# CMake's configure (a release sets LUMORA_CONTENT_URL and LUMORA_WEBSITE_URL there).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMORA_SELF_UPDATE=OFF \
  -DLUMORA_BUILD_TESTS=OFF -DLUMORA_BUILD_BENCH=OFF "$@" >/dev/null
cmake --build build-deb -j"$(nproc)"
LUMORA_BUILD_DIR="$PWD/build-deb" PYTHONPATH="$PWD/tests/e2e" python3 tests/e2e/test_deb_package.py
(cd build-deb && cpack -G DEB)
