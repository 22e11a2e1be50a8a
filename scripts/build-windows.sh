#!/usr/bin/env bash
# Cross-builds the Windows program on Debian 12 with MinGW-w64, from the same CMake project:
# build-windows/dist/ gets Lumora.exe, lumora-sample-server.exe, lumora-sign.exe,
# lumora_unit_tests.exe, lumora_density_tests.exe and the per-user installer LumoraSetup.exe.
#
#   scripts/build-windows.sh [CMake configure arguments...]
#   e.g. scripts/build-windows.sh -DLUMORA_CONTENT_URL=http://127.0.0.1:9000/
#
# The libraries are built once from Debian's source packages into a cache outside the clone
# (scripts/windows/deps.sh; LUMORA_WINDOWS_DEPS_CACHE names another place). A Wine prefix in the
# build folder runs lumora-sign.exe, which makes the build's development update key.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/windows/common.sh

packages=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 libz-mingw-w64-dev
  cmake make pkg-config dpkg-dev autoconf automake libtool libgtest-dev
  nsis wine wine64 xvfb xauth
)
install_missing_packages "${packages[@]}"

build=build-windows
prefix=$(scripts/windows/deps.sh | tail -n1)
use_wine_prefix "$PWD/$build/wine-build"

cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
  -DLUMORA_WINDOWS_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
cmake --build "$build" -j"${LUMORA_JOBS:-$(nproc)}"
# Wine writes the development key with the folder's default mode: the secret half is ours alone.
if [ -d "$build/update-keys" ]; then chmod -R go-rwx "$build/update-keys"; fi

mkdir -p "$build/dist"
for file in src/Lumora.exe server/lumora-sample-server.exe tools/lumora-sign/lumora-sign.exe \
            tests/lumora_unit_tests.exe tests/lumora_density_tests.exe packaging/LumoraSetup.exe; do
  cp "$build/$file" "$build/dist/"
done
echo "Windows build ready in $build/dist/:"
ls -l "$build/dist"
