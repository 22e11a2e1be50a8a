/*
 * Finds a skin picture by name, scanning the catalogue's list in order.
 */
#include "ui/SkinFaces.h"

#include "ui/skin/SkinCatalogue.h"

#include <cstring>

const SkinImage* SkinFace(const char* name)
{
    for (const SkinImage* image : skinImages)
        if (std::strcmp(image->name, name) == 0)
            return image;
    return nullptr;
}
