# Update signatures: libsodium for the logic library, and the public key fixed at build time.
# With LUMORA_UPDATE_PUBLIC_KEY empty the build makes a development key pair in
# ${CMAKE_BINARY_DIR}/update-keys (the secret half never leaves the build folder).
set(LUMORA_UPDATE_KEY_HEADER ${CMAKE_CURRENT_BINARY_DIR}/generated/UpdatePublicKey.h)
set(LUMORA_UPDATE_KEY_DIR ${CMAKE_BINARY_DIR}/update-keys)

# A short name for a key, to compare by eye: SHA-256 of its 64 lower-case hex digits, first 16 digits
# in groups of four.
function(lumora_key_fingerprint key_hex out)
  string(SHA256 digest "${key_hex}")
  string(SUBSTRING "${digest}" 0 16 short)
  string(REGEX REPLACE "(....)(....)(....)(....)" "\\1:\\2:\\3:\\4" grouped "${short}")
  set(${out} "${grouped}" PARENT_SCOPE)
endfunction()

if(LUMORA_UPDATE_PUBLIC_KEY)
  if(NOT LUMORA_UPDATE_PUBLIC_KEY MATCHES "^[0-9a-fA-F]+$")
    message(FATAL_ERROR "LUMORA_UPDATE_PUBLIC_KEY must be 64 hexadecimal digits")
  endif()
  string(LENGTH "${LUMORA_UPDATE_PUBLIC_KEY}" key_length)
  if(NOT key_length EQUAL 64)
    message(FATAL_ERROR "LUMORA_UPDATE_PUBLIC_KEY must be 64 hexadecimal digits")
  endif()
  string(TOLOWER "${LUMORA_UPDATE_PUBLIC_KEY}" key_hex)
  lumora_key_fingerprint("${key_hex}" fingerprint)
  message(STATUS "Update signing key: ${fingerprint} (the publisher's)")
  file(CONFIGURE OUTPUT ${LUMORA_UPDATE_KEY_HEADER} CONTENT
    "#pragma once\n#define LUMORA_UPDATE_PUBLIC_KEY_HEX \"${LUMORA_UPDATE_PUBLIC_KEY}\"\n")
else()
  if(EXISTS ${LUMORA_UPDATE_KEY_DIR}/update-signing.pub)
    file(STRINGS ${LUMORA_UPDATE_KEY_DIR}/update-signing.pub dev_key_hex LIMIT_COUNT 1)
    lumora_key_fingerprint("${dev_key_hex}" fingerprint)
    message(STATUS "Update signing key: ${fingerprint} (development key in ${LUMORA_UPDATE_KEY_DIR})")
  else()
    message(STATUS "Update signing key: a development key, made at the first build in ${LUMORA_UPDATE_KEY_DIR}")
  endif()
  add_custom_command(OUTPUT ${LUMORA_UPDATE_KEY_HEADER}
    COMMAND lumora-sign dev-key ${LUMORA_UPDATE_KEY_DIR} ${LUMORA_UPDATE_KEY_HEADER}
    DEPENDS lumora-sign
    COMMENT "Development key pair for update signatures (${LUMORA_UPDATE_KEY_DIR})"
    VERBATIM)
endif()

target_sources(lumora_logic PRIVATE ${LUMORA_UPDATE_KEY_HEADER})
target_link_libraries(lumora_logic PUBLIC PkgConfig::SODIUM)
