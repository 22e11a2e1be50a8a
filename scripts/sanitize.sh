#!/usr/bin/env bash
# Builds every test with AddressSanitizer and UndefinedBehaviorSanitizer (in build-asan) and runs
# the unit and window tests under a virtual display, then the fault suite against the sanitized
# program. Any report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-asan
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build" -j2 --target lumora_unit_tests lumora_gui_tests lumora
# The toolkit's own libraries are not built with the sanitizers; their leaks at exit are theirs.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd "$build"
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --output-on-failure -j2 -L 'unit|gui' "$@"
LUMORA_PEAK_BOUND_MIB=1024 ctest --output-on-failure -R 'e2e\.test_faults$'
