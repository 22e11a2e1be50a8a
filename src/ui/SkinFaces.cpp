#include "ui/SkinFaces.h"

#include "ui/skin/SkinCatalogue.h"

#include <cstring>

wxBitmap SkinFaceBitmap(const char* name)
{
    for (const SkinImage* image : skinImages)
        if (std::strcmp(image->name, name) == 0)
            return LoadSkinBitmap(*image);
    return wxBitmap();
}
