#!/usr/bin/env bash
# Installs what is missing (Debian 12), then configures and builds into ./build.
# `setup.sh run` installs what building and running the program needs; `setup.sh test` (the default)
# adds what the tests use. Further arguments go to CMake's configure.
set -euo pipefail
cd "$(dirname "$0")/.."

purpose=test
case "${1:-}" in run|test) purpose=$1; shift ;; esac

run_packages=(
  build-essential cmake pkg-config git python3
  libwxgtk3.2-dev libgtk-3-dev libcpp-httplib-dev libsodium-dev
  locales wx3.2-i18n xdg-utils fonts-liberation fonts-dejavu-core tzdata fontconfig
)
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev python3-xlib xvfb xauth xdotool xclip openbox x11-utils imagemagick faketime wmctrl
  dpkg-dev desktop-file-utils appstream
  clang libclang-rt-14-dev iproute2 util-linux valgrind nginx
)
packages=("${run_packages[@]}")
[ "$purpose" = test ] && packages+=("${test_packages[@]}")

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The window is built under a Hungarian locale when the system has one.
if ! locale -a 2>/dev/null | grep -qi '^hu_HU\.utf-\?8$'; then
  as_root sed -i 's/^# *\(hu_HU.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^hu_HU.UTF-8 UTF-8' /etc/locale.gen || echo 'hu_HU.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
  as_root locale-gen >/dev/null
fi

# Running alone builds no tests; a build folder that has them keeps them.
configure=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "$purpose" = test ]; then
  configure+=(-DLUMORA_BUILD_TESTS=ON)
elif [ ! -f build/CMakeCache.txt ]; then
  configure+=(-DLUMORA_BUILD_TESTS=OFF)
fi
cmake -S . -B build "${configure[@]}" "$@" >/dev/null
cmake --build build -j"$(nproc)"
