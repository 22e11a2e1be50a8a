# Cross-building for 64-bit Windows with Debian's MinGW-w64 (the posix-thread variant, which
# std::thread and std::mutex need). LUMORA_WINDOWS_PREFIX names the folder of the libraries
# built for Windows (scripts/windows/deps.sh).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(LUMORA_MINGW_HOST x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${LUMORA_MINGW_HOST}-gcc-posix)
set(CMAKE_CXX_COMPILER ${LUMORA_MINGW_HOST}-g++-posix)
set(CMAKE_RC_COMPILER ${LUMORA_MINGW_HOST}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${LUMORA_MINGW_HOST})
if(DEFINED ENV{LUMORA_WINDOWS_PREFIX})
  set(LUMORA_WINDOWS_PREFIX $ENV{LUMORA_WINDOWS_PREFIX} CACHE PATH "Libraries built for Windows")
endif()
if(LUMORA_WINDOWS_PREFIX)
  list(PREPEND CMAKE_FIND_ROOT_PATH ${LUMORA_WINDOWS_PREFIX})
  set(wxWidgets_CONFIG_EXECUTABLE ${LUMORA_WINDOWS_PREFIX}/bin/wx-config CACHE FILEPATH "")
  set(wxWidgets_USE_STATIC ON CACHE BOOL "")
  # pkg-config answers for the Windows libraries only (libsodium, cpp-httplib).
  set(ENV{PKG_CONFIG_LIBDIR} ${LUMORA_WINDOWS_PREFIX}/lib/pkgconfig)
  set(ENV{PKG_CONFIG_PATH} "")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One file each: the C and C++ runtimes and winpthread linked in, nothing to ship beside the .exe.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# Tests and tools run under Wine from the build machine.
find_program(LUMORA_WINE wine)
if(LUMORA_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${LUMORA_WINE})
endif()
