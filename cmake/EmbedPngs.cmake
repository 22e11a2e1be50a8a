# Turns PNG files into C++ byte arrays with their names and pixel sizes.
# Run as a script:
#   cmake -DIMAGES="name=file.png=file-2x.png|name=file.png" -DLIST_NAME=skinImages
#         -DOUT_CPP=out.cpp -DOUT_H=out.h -DSKIN_IMAGE_HEADER=ui/skin/SkinImage.h [-DOUT_IDS=ids.h] -P EmbedPngs.cmake
# Each name becomes a `const SkinImage`; LIST_NAME is an array of pointers to all of them, in name order.
# With OUT_IDS, each name is also an identifier of `enum class SkinPicture` in a header that needs no
# toolkit, so that rules without a window can name pictures; SkinImageOf turns one into its record.
# A second file is the same picture drawn at twice the size, for screens of double density.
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
set(id_items "")
set(name_items "")
# Reads one PNG file: its bytes as an initialiser list, its length, width and height.
function(read_png path out_prefix)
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
  set(${out_prefix}_bytes "${bytes}" PARENT_SCOPE)
  set(${out_prefix}_length ${length} PARENT_SCOPE)
  set(${out_prefix}_width ${width} PARENT_SCOPE)
  set(${out_prefix}_height ${height} PARENT_SCOPE)
endfunction()

foreach(entry IN LISTS entries)
  string(REPLACE "=" ";" fields "${entry}")
  list(GET fields 0 name)
  list(GET fields 1 path)
  list(LENGTH fields field_count)

  read_png("${path}" png)
  string(APPEND decls "extern const SkinImage ${name};\n")
  string(APPEND defs "static const unsigned char ${name}_bytes[${png_length}] = {\n    ${png_bytes}\n};\n")
  set(sharp "nullptr, 0")
  if(field_count GREATER 2)
    list(GET fields 2 sharp_path)
    read_png("${sharp_path}" sharp_png)
    math(EXPR double_width "${png_width} * 2")
    math(EXPR double_height "${png_height} * 2")
    if(NOT sharp_png_width EQUAL double_width OR NOT sharp_png_height EQUAL double_height)
      message(FATAL_ERROR "EmbedPngs: ${sharp_path} is not twice the size of ${path}")
    endif()
    string(APPEND defs "static const unsigned char ${name}_sharp_bytes[${sharp_png_length}] = {\n    ${sharp_png_bytes}\n};\n")
    set(sharp "${name}_sharp_bytes, ${sharp_png_length}")
  endif()
  string(APPEND defs "const SkinImage ${name} = {\"${name}\", ${name}_bytes, ${png_length}, ${png_width}, ${png_height}, ${sharp}};\n\n")
  string(APPEND list_items "    &${name},\n")
  string(APPEND id_items "    ${name},\n")
  string(APPEND name_items "    \"${name}\",\n")
endforeach()

set(id_decl "")
set(id_def "")
if(DEFINED OUT_IDS)
  get_filename_component(ids_header_name "${OUT_IDS}" NAME)
  get_filename_component(header_folder "${SKIN_IMAGE_HEADER}" DIRECTORY)
  file(WRITE "${OUT_IDS}" "// Generated from PNG files by cmake/EmbedPngs.cmake; do not edit.
#pragma once

// The pictures of ${LIST_NAME}, in its order.
enum class SkinPicture
{
${id_items}};

// Each picture's name, for messages.
inline constexpr const char* skinPictureNames[${count}] = {
${name_items}};
")
  set(id_decl "#include \"${header_folder}/${ids_header_name}\"

// The record of a picture named by its identifier.
const SkinImage& SkinImageOf(SkinPicture picture);
")
  set(id_def "
const SkinImage& SkinImageOf(SkinPicture picture) { return *${LIST_NAME}[static_cast<std::size_t>(picture)]; }
")
endif()

file(WRITE "${OUT_H}" "// Generated from PNG files by cmake/EmbedPngs.cmake; do not edit.
#pragma once
#include \"${SKIN_IMAGE_HEADER}\"

#include <cstddef>
${id_decl}
${decls}
constexpr std::size_t ${LIST_NAME}Count = ${count};
extern const SkinImage* const ${LIST_NAME}[${count}];
")

file(WRITE "${OUT_CPP}" "// Generated from PNG files by cmake/EmbedPngs.cmake; do not edit.
#include \"${header_name}\"

${defs}const SkinImage* const ${LIST_NAME}[${count}] = {
${list_items}};
${id_def}")
