# cpp-httplib for the content requests and the sample server, as the target lumora_httplib.
#
# Debian's compiled library (libcpp-httplib-dev) is built with OpenSSL, zlib and brotli, so loading it
# maps libcrypto and libssl (over 3 MB of the program's memory) although every request is plain HTTP.
# Instead the whole header of the same version, from Debian's source package (fetched once by
# scripts/httplib-header.sh into a cache outside the clone), is compiled in without TLS and brotli.
# zlib stays: the toolkit loads it anyway, and gzip-encoded replies keep decoding. Where the source
# cannot be had, the compiled library is linked: everything works, with TLS loaded.

pkg_check_modules(CPPHTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
add_library(lumora_httplib INTERFACE)
if(WIN32)
  # The Windows libraries' prefix holds the whole header already, built without TLS.
  target_link_libraries(lumora_httplib INTERFACE PkgConfig::CPPHTTPLIB)
  return()
endif()

option(LUMORA_HTTPLIB_HEADER_ONLY
  "Compile cpp-httplib in from its source package's header, without TLS (else link Debian's compiled library)" ON)

set(lumora_httplib_header "")
set(lumora_httplib_why "LUMORA_HTTPLIB_HEADER_ONLY is off")
if(LUMORA_HTTPLIB_HEADER_ONLY)
  execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/httplib-header.sh
    OUTPUT_VARIABLE lumora_httplib_out ERROR_VARIABLE lumora_httplib_err RESULT_VARIABLE lumora_httplib_rc
    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_STRIP_TRAILING_WHITESPACE)
  # Each says what matters on its last line: the folder, or why there is none.
  string(REGEX REPLACE ".*\n" "" lumora_httplib_out "${lumora_httplib_out}")
  string(REGEX REPLACE ".*\n" "" lumora_httplib_why "${lumora_httplib_err}")
  if(NOT lumora_httplib_rc EQUAL 0 OR NOT EXISTS "${lumora_httplib_out}/httplib.h")
    if(lumora_httplib_why STREQUAL "")
      set(lumora_httplib_why "scripts/httplib-header.sh failed (${lumora_httplib_rc})")
    endif()
  else()
    # The whole header has the implementation that the system's header leaves out, and must be of
    # the version whose declarations that one has.
    file(STRINGS "${lumora_httplib_out}/httplib.h" lumora_httplib_marks
      REGEX "^#define CPPHTTPLIB_VERSION \"|^inline bool ClientImpl::send\\(")
    list(LENGTH lumora_httplib_marks lumora_httplib_count)
    if(lumora_httplib_count EQUAL 2 AND lumora_httplib_marks MATCHES "\"${CPPHTTPLIB_VERSION}\"")
      set(lumora_httplib_header "${lumora_httplib_out}")
    else()
      set(lumora_httplib_why "${lumora_httplib_out}/httplib.h is not the whole header of ${CPPHTTPLIB_VERSION}")
    endif()
  endif()
endif()

if(lumora_httplib_header)
  message(STATUS "cpp-httplib: ${CPPHTTPLIB_VERSION} compiled in without TLS (${lumora_httplib_header})")
  find_package(ZLIB REQUIRED)
  target_include_directories(lumora_httplib SYSTEM INTERFACE "${lumora_httplib_header}")
  # Poll, as Debian's build of the library does: select() cannot take a socket numbered past 1023.
  target_compile_definitions(lumora_httplib INTERFACE CPPHTTPLIB_USE_POLL CPPHTTPLIB_ZLIB_SUPPORT)
  target_link_libraries(lumora_httplib INTERFACE ZLIB::ZLIB Threads::Threads)
  set(lumora_httplib_tls OFF)
else()
  # Not a status line: the setup and packaging scripts hide those.
  message(NOTICE "cpp-httplib: linking the compiled library, which loads TLS (${lumora_httplib_why})")
  target_link_libraries(lumora_httplib INTERFACE PkgConfig::CPPHTTPLIB)
  set(lumora_httplib_tls ON)
endif()
set(LUMORA_HTTPLIB_TLS ${lumora_httplib_tls} CACHE INTERNAL "cpp-httplib comes in with TLS (the tests read it)")
