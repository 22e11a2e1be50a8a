# Turns PNG files into C++ byte arrays with their names and pixel sizes.
# Run as a script:
#   cmake -DIMAGES="name=file.png|name=file.png" -DLIST_NAME=skinImages
#         -DOUT_CPP=out.cpp -DOUT_H=out.h -DHEADER_GUARD_INCLUDE=ui/skin/SkinImage.h -P EmbedPngs.cmake
# Each name becomes a `const SkinImage`; LIST_NAME is an array of pointers to all of them, in name order.
cmake_minimum_required(VERSION 3.20)

foreach(var IMAGES LIST_NAME OUT_CPP OUT_H SKIN_IMAGE_HEADER)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "EmbedPngs: ${var} is not set")
  endif()
endforeach()

string(REPLACE "|" ";" entries "${IMAGES}")
list(SORT entries)
list(LENGTH entries count)
get_filename_component(header_name "${OUT_H}" NAME)

set(decls "")
set(defs "")
set(list_items "")
foreach(entry IN LISTS entries)
  string(FIND "${entry}" "=" eq)
  string(SUBSTRING "${entry}" 0 ${eq} name)
  math(EXPR path_start "${eq} + 1")
  string(SUBSTRING "${entry}" ${path_start} -1 path)

  file(READ "${path}" hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR length "${hex_length} / 2")
  # PNG signature, then the IHDR chunk whose first fields are width and height.
  string(SUBSTRING "${hex}" 0 16 signature)
  string(SUBSTRING "${hex}" 24 8 first_chunk)
  if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT first_chunk STREQUAL "49484452")
    message(FATAL_ERROR "EmbedPngs: ${path} is not a PNG file")
  endif()
  string(SUBSTRING "${hex}" 32 8 width_hex)
  string(SUBSTRING "${hex}" 40 8 height_hex)
  math(EXPR width "0x${width_hex}")
  math(EXPR height "0x${height_hex}")

  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){20})" "\\1\n    " bytes "${bytes}")

  string(APPEND decls "extern const SkinImage ${name};\n")
  string(APPEND defs "static const unsigned char ${name}_bytes[${length}] = {\n    ${bytes}\n};\n")
  string(APPEND defs "const SkinImage ${name} = {\"${name}\", ${name}_bytes, ${length}, ${width}, ${height}};\n\n")
  string(APPEND list_items "    &${name},\n")
endforeach()

file(WRITE "${OUT_H}" "// Generated from PNG files by cmake/EmbedPngs.cmake; do not edit.
#pragma once
#include \"${SKIN_IMAGE_HEADER}\"

#include <cstddef>

${decls}
constexpr std::size_t ${LIST_NAME}Count = ${count};
extern const SkinImage* const ${LIST_NAME}[${count}];
")

file(WRITE "${OUT_CPP}" "// Generated from PNG files by cmake/EmbedPngs.cmake; do not edit.
#include \"${header_name}\"

${defs}const SkinImage* const ${LIST_NAME}[${count}] = {
${list_items}};
")
