#pragma once
#include <wx/bitmap.h>

// The skin picture of that catalogue name, decoded anew; an invalid bitmap for an unknown name.
wxBitmap SkinFaceBitmap(const char* name);
