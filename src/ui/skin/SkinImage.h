#pragma once
#include <wx/bitmap.h>

#include <cstddef>

// One picture of the skin: a complete PNG file compiled into the program, with
// its pixel size kept beside it so that controls can be sized before decoding.
// The records themselves (imgHeader, imgCloseInactive, ...) are generated from
// src/ui/skin/png/ into "ui/skin/SkinCatalogue.h"; the program icon into
// "ui/skin/ProgramIcon.h".
struct SkinImage
{
    const char* name;
    const unsigned char* bytes;
    std::size_t length;
    int width;
    int height;
};

// Decodes anew at every call (no cache). Needs the PNG handler installed.
wxBitmap LoadSkinBitmap(const unsigned char* bytes, std::size_t length);
wxBitmap LoadSkinBitmap(const SkinImage& image);
