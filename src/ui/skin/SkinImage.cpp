#include "ui/skin/SkinImage.h"

#include <wx/image.h>
#include <wx/mstream.h>

wxBitmap LoadSkinBitmap(const unsigned char* bytes, std::size_t length)
{
    wxMemoryInputStream stream(bytes, length);
    const wxImage image(stream, wxBITMAP_TYPE_ANY, -1);
    if (!image.IsOk())
        return wxBitmap(); // an empty control rather than a failed assertion
    return wxBitmap(image);
}

wxBitmap LoadSkinBitmap(const SkinImage& image) { return LoadSkinBitmap(image.bytes, image.length); }

