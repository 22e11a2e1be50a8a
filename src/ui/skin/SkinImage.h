#pragma once
#include <wx/bitmap.h>
#include <wx/image.h>

#include <cstddef>

class wxWindow;

// One picture of the skin: a complete PNG file compiled into the program, with
// its pixel size kept beside it so that controls can be sized before decoding,
// and the same picture drawn at twice that size for screens of double density.
// The records themselves (imgHeader, imgCloseInactive, ...) are generated from
// src/ui/skin/png/ and png-2x/ into "ui/skin/SkinCatalogue.h"; the program icon
// into "ui/skin/ProgramIcon.h".
struct SkinImage
{
    const char* name;
    const unsigned char* bytes;
    std::size_t length;
    int width;
    int height;
    const unsigned char* sharpBytes;  // twice the width and height; nullptr when there is none
    std::size_t sharpLength;
};

// Decodes anew at every call (no cache). Needs the PNG handler installed.
wxBitmap LoadSkinBitmap(const unsigned char* bytes, std::size_t length);
wxBitmap LoadSkinBitmap(const SkinImage& image);

// The picture in `pixels` screen pixels for a screen of that density (1 for the catalogue's
// sizes): decoded from the doubled drawing on any denser screen, from its own elsewhere, and
// scaled to fit. At the drawing's own density it is only stretched along its edges, with the
// toolkit's normal (nearest-neighbour) quality, so that a one-pixel strip repeats its slice.
// An invalid image when the picture cannot be decoded.
wxImage SkinPixels(const SkinImage& image, wxSize pixels, double density);

// Pixels made for `control` (its logical size times its content scale) as the bitmap it
// shows: marked with the screen's density, so that the control keeps its logical size on any
// screen.
wxBitmap ScreenBitmap(const wxImage& pixels, const wxWindow* control);

// The picture as `control` shows it at `size` (logical pixels) on the control's screen:
// its pixels, and those pixels as the control's bitmap.
wxImage SkinPixelsFor(const SkinImage& image, const wxWindow* control, wxSize size);
wxBitmap SkinBitmapFor(const SkinImage& image, const wxWindow* control, wxSize size);
