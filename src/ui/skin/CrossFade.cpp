/*
 * Blends two RGB images into one frame of a face change.
 */
#include "ui/skin/CrossFade.h"

void BlendBytes(const unsigned char* from, const unsigned char* to, unsigned char* out, std::size_t count,
                double t)
{
    const double keep = 1.0 - t;
    // From 201 and to 100 at t = 0.25 give 175.75, cut to 175.
    for (std::size_t i = 0; i < count; ++i)
        out[i] = static_cast<unsigned char>(from[i] * keep + to[i] * t);
}

wxImage CrossFadeFrame(const wxImage& from, const wxImage& to, double t)
{
    // Without a usable from, a copy of to stands as the frame; with neither, an invalid image.
    if (!from.IsOk() || !to.IsOk())
        return to.IsOk() ? to.Copy() : wxImage();

    const int width = from.GetWidth();
    const int height = from.GetHeight();
    const wxImage target = to.GetSize() == from.GetSize() ? to : to.Scale(width, height);

    wxImage frame(width, height, false);
    BlendBytes(from.GetData(), target.GetData(), frame.GetData(),
               static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3, t);
    return frame;
}
