#include "ui/skin/SkinImage.h"

#include <wx/mstream.h>
#include <wx/window.h>

#include <cmath>

namespace {

wxImage DecodePng(const unsigned char* bytes, std::size_t length)
{
    wxMemoryInputStream stream(bytes, length);
    return wxImage(stream, wxBITMAP_TYPE_ANY, -1);
}

wxSize Scaled(wxSize size, double scale)
{
    return wxSize(static_cast<int>(std::lround(size.x * scale)), static_cast<int>(std::lround(size.y * scale)));
}

}

wxBitmap LoadSkinBitmap(const unsigned char* bytes, std::size_t length)
{
    const wxImage image = DecodePng(bytes, length);
    if (!image.IsOk())
        return wxBitmap(); // an empty control rather than a failed assertion
    return wxBitmap(image);
}

wxBitmap LoadSkinBitmap(const SkinImage& image) { return LoadSkinBitmap(image.bytes, image.length); }

wxImage SkinPixels(const SkinImage& image, wxSize pixels, double density)
{
    // Shrinking the doubled drawing loses less than enlarging the small one.
    const bool sharp = density > 1.0 && image.sharpBytes;
    const wxImage drawn = sharp ? DecodePng(image.sharpBytes, image.sharpLength) : DecodePng(image.bytes, image.length);
    if (!drawn.IsOk() || pixels.x <= 0 || pixels.y <= 0 || drawn.GetSize() == pixels)
        return drawn;
    const double drawnDensity = sharp ? 2.0 : 1.0;
    return drawn.Scale(pixels.x, pixels.y,
                       density == drawnDensity ? wxIMAGE_QUALITY_NORMAL : wxIMAGE_QUALITY_HIGH);
}

wxBitmap ScreenBitmap(const wxImage& pixels, const wxWindow* control)
{
    if (!pixels.IsOk())
        return wxBitmap();
    wxBitmap bitmap(pixels);
    // GTK counts a bitmap's pixels against the window's content scale, Windows against 96 DPI
    // (a bitmap of scale 1 there would be blown up once more): both are the screen's density.
    bitmap.SetScaleFactor(control->GetDPIScaleFactor());
    return bitmap;
}

wxImage SkinPixelsFor(const SkinImage& image, const wxWindow* control, wxSize size)
{
    // Logical pixels are screen pixels divided by the content scale (2 under GDK_SCALE=2, 1 on
    // Windows, whose windows count screen pixels); the density is the screen's DPI over 96.
    const wxSize pixels = Scaled(size, control->GetContentScaleFactor());
    return SkinPixels(image, pixels, control->GetDPIScaleFactor());
}

wxBitmap SkinBitmapFor(const SkinImage& image, const wxWindow* control, wxSize size)
{
    return ScreenBitmap(SkinPixelsFor(image, control, size), control);
}
