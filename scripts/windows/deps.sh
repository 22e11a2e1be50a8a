#!/usr/bin/env bash
# Builds the Windows libraries (wxWidgets, libpng, expat, libsodium, GoogleTest) from Debian's
# source packages with the MinGW-w64 cross compiler, once, into a cache folder outside the clone
# keyed by their versions (the source packages come through scripts/debian-source.sh). Prints the
# ready prefix on its last line.
set -euo pipefail

host=x86_64-w64-mingw32
# The posix-thread variant of the compiler, whatever the system's default variant is.
export CC=$host-gcc-posix CXX=$host-g++-posix
cache_root=${LUMORA_WINDOWS_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/lumora-windows-deps}
jobs=${LUMORA_JOBS:-$(nproc)}
here=$(cd "$(dirname "$0")" && pwd)

log() { printf '[windows-deps] %s\n' "$*" >&2; }

source_cache=$cache_root
source "$here/../debian-source.sh"

build_zlib_copy() {
  # zlib comes from libz-mingw-w64-dev; copied so the prefix holds everything the link needs.
  mkdir -p "$prefix/include" "$prefix/lib"
  cp /usr/$host/include/zlib.h /usr/$host/include/zconf.h "$prefix/include/"
  cp /usr/$host/lib/libz.a "$prefix/lib/"
}

cmake_cross() {
  cmake -G "Unix Makefiles" -DCMAKE_TOOLCHAIN_FILE="$here/../../cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@"
}

build_expat() {
  local s=$work/expat/src
  # The tarball is a repository snapshot: the library and its CMake file are in expat/.
  [ -f "$s/expat/CMakeLists.txt" ] && s=$s/expat
  cmake_cross -S "$s" -B "$work/expat/build" -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF \
    -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF -DEXPAT_SHARED_LIBS=OFF -DEXPAT_BUILD_PKGCONFIG=ON >/dev/null
  # Debian's security fixes test "XML_DTD == 1", written for the autotools header; the CMake
  # header defines the switches empty.
  sed -i -E 's/^#define (XML_DTD|XML_GE|XML_NS)$/#define \1 1/' "$work/expat/build/expat_config.h"
  cmake --build "$work/expat/build" -j"$jobs" >/dev/null
  cmake --install "$work/expat/build" >/dev/null
}

build_libpng() {
  cmake_cross -S "$work/libpng/src" -B "$work/libpng/build" -DPNG_SHARED=OFF -DPNG_STATIC=ON \
    -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DZLIB_ROOT="$prefix" >/dev/null
  cmake --build "$work/libpng/build" -j"$jobs" >/dev/null
  cmake --install "$work/libpng/build" >/dev/null
}

build_libsodium() {
  local s=$work/libsodium/src
  (cd "$s" && { [ -x configure ] || ./autogen.sh -s >/dev/null 2>&1 || ./autogen.sh >/dev/null; } &&
    ./configure --host=$host --prefix="$prefix" --disable-shared --enable-static --disable-dependency-tracking \
      --disable-pie >/dev/null &&
    make -j"$jobs" >/dev/null && make install >/dev/null)
}

build_wxwidgets() {
  local s=$work/wxwidgets/src b=$work/wxwidgets/build
  mkdir -p "$b"
  # Only what the program uses: static, MSW, the core/base/html/xml/net/adv libraries, without the
  # toolkit's larger parts that it never creates (single controls stay: some need each other).
  local unused=(
    webview stc mediactrl propgrid ribbon richtext aui xrc sound grid dataviewctrl treelist
    svg docview mdi mdidoc htmlhelp webrequest fswatcher joystick
  )
  (cd "$b" && CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib" PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" \
    "$s/configure" --host=$host --build="$(gcc -dumpmachine)" --prefix="$prefix" \
      --with-msw --disable-shared --enable-unicode --disable-debug_flag --without-subdirs --disable-tests \
      --enable-pch --with-zlib=sys --with-libpng=sys --with-expat=sys --with-regex=builtin \
      --without-libjpeg --without-libtiff --without-liblzma --without-libjbig --without-opengl \
      --without-libnotify "${unused[@]/#/--disable-}" >/dev/null &&
    make -j"$jobs" >/dev/null && make install >/dev/null)
}

# cpp-httplib is one header (Debian's binary package holds only its declarations); a pkg-config
# file lets the project find it as it finds the compiled library on Linux.
install_httplib() {
  [ -f "$prefix/lib/pkgconfig/cpp-httplib.pc" ] && return
  unpack_source cpp-httplib "${versions[cpp-httplib]}" "$work/cpp-httplib"
  mkdir -p "$prefix/include" "$prefix/lib/pkgconfig"
  cp "$work/cpp-httplib/src/httplib.h" "$prefix/include/httplib.h"
  cat >"$prefix/lib/pkgconfig/cpp-httplib.pc" <<PC
prefix=$prefix
includedir=\${prefix}/include
Name: cpp-httplib
Description: HTTP library, header only
Version: ${versions[cpp-httplib]%%[-+]*}
Cflags: -I\${includedir}
Libs: -lws2_32
PC
}

# The static library's header would otherwise declare every function as imported from a DLL.
mark_sodium_static() {
  sed -i '/^Cflags:/{/-DSODIUM_STATIC/!s/$/ -DSODIUM_STATIC/}' "$prefix/lib/pkgconfig/libsodium.pc"
}

# Steps that are cheap and safe to repeat, so that a cached prefix gets them too.
finish_prefix() {
  install_httplib
  mark_sodium_static
}

build_googletest() {
  # libgtest-dev ships GoogleTest's own sources; the same version is built for Windows.
  cmake_cross -S /usr/src/googletest -B "$work/googletest/build" -DINSTALL_GTEST=ON -DBUILD_GMOCK=ON \
    -Dgtest_disable_pthreads=OFF >/dev/null
  cmake --build "$work/googletest/build" -j"$jobs" >/dev/null
  cmake --install "$work/googletest/build" >/dev/null
}

update_source_index
declare -A versions
for p in wxwidgets3.2 libpng1.6 expat libsodium cpp-httplib; do
  versions[$p]=$(download_source "$p")
done
gtest_version=$(dpkg-query -W -f='${Version}' libgtest-dev)
zlib_version=$(dpkg-query -W -f='${Version}' libz-mingw-w64-dev)
compiler_version=$($host-g++-posix -dumpversion)
key_text="wx=${versions[wxwidgets3.2]} png=${versions[libpng1.6]} expat=${versions[expat]}"
key_text+=" sodium=${versions[libsodium]} httplib=${versions[cpp-httplib]} gtest=$gtest_version zlib=$zlib_version"
# Raise the recipe number when a build step below changes what gets built.
key_text+=" gcc=$compiler_version recipe=3"
key=$(printf '%s' "$key_text" | sha256sum | cut -c1-16)
prefix=$cache_root/$key
work=$cache_root/work-$key

if [ -f "$prefix/.complete" ]; then
  finish_prefix
  log "reusing $prefix"
  echo "$prefix"
  exit 0
fi
log "building into $prefix ($key_text)"
mkdir -p "$prefix" "$work"
start=$(date +%s)
for p in wxwidgets3.2 libpng1.6 expat libsodium cpp-httplib; do
  # Work folders are named without the series: wxwidgets3.2 -> wxwidgets, libpng1.6 -> libpng.
  unpack_source "$p" "${versions[$p]}" "$work/${p%%[0-9]*}"
done
build_zlib_copy
build_expat; log "expat done"
build_libpng; log "libpng done"
build_libsodium; log "libsodium done"
build_googletest; log "googletest done"
finish_prefix
build_wxwidgets; log "wxWidgets done"
printf '%s\n' "$key_text" >"$prefix/versions.txt"
echo "$(( $(date +%s) - start ))" >"$prefix/build-seconds.txt"
touch "$prefix/.complete"
log "built in $(( $(date +%s) - start )) s"
echo "$prefix"
