#!/usr/bin/env bash
# Prints a folder holding cpp-httplib's whole httplib.h from Debian's source package, at the version
# of the installed libcpp-httplib-dev, fetched and unpacked once into a cache outside the clone
# (LUMORA_SOURCE_CACHE names another place). The build compiles it in without TLS (cmake/Httplib.cmake).
# When the source cannot be had it says why on its last line and exits non-zero.
set -euo pipefail

source_cache=${LUMORA_SOURCE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/lumora-sources}
here=$(cd "$(dirname "$0")" && pwd)

log() { printf '%s\n' "$*" >&2; }
fail() { log "$*"; exit 1; }

version=$(dpkg-query -W -f='${source:Version}' libcpp-httplib-dev 2>/dev/null) ||
  fail "libcpp-httplib-dev is not installed"
header_dir=$source_cache/cpp-httplib-$version/include
if [ -f "$header_dir/httplib.h" ]; then
  echo "$header_dir"
  exit 0
fi

command -v dpkg-source >/dev/null || fail "dpkg-source (dpkg-dev) is not installed"
mkdir -p "$source_cache"
# Two builds configured at once fetch it once.
exec 9>"$source_cache/.lock"
flock 9
if [ ! -f "$header_dir/httplib.h" ]; then
  source "$here/debian-source.sh"
  update_source_index 2>/dev/null
  download_source cpp-httplib "$version" >/dev/null || fail "the cpp-httplib $version source package cannot be downloaded"
  work=$source_cache/work-cpp-httplib-$version
  unpack_source cpp-httplib "$version" "$work" || fail "the cpp-httplib $version source package does not unpack"
  [ -f "$work/src/httplib.h" ] || fail "the cpp-httplib $version source package has no httplib.h"
  mkdir -p "$header_dir"
  cp "$work/src/httplib.h" "$header_dir/httplib.h.part"
  mv "$header_dir/httplib.h.part" "$header_dir/httplib.h"
  rm -rf "$work"
fi
echo "$header_dir"
