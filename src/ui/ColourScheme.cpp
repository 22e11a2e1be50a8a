#include "ui/Lumora.h"

#include "settings/SettingsStore.h"
#include "ui/ButtonFaces.h"
#include "ui/skin/SkinImage.h"

#include <algorithm>

namespace {

// The paper of a skin picture in dark colours: light pixels turn dark by inversion, the frame's
// lines, ornaments and the blue stay as they are. Only from `firstRow` down.
wxImage DarkPaper(const wxImage& picture, int firstRow)
{
    wxImage dark = picture.Copy();
    const int width = dark.GetWidth();
    for (int y = std::max(0, firstRow); y < dark.GetHeight(); ++y)
    {
        unsigned char* rgb = dark.GetData() + size_t(y) * width * 3;
        for (int x = 0; x < width; ++x, rgb += 3)
            if (rgb[0] + rgb[1] + rgb[2] >= 3 * 170)
                for (int channel = 0; channel < 3; ++channel)
                    rgb[channel] = 255 - rgb[channel];
    }
    return dark;
}

// The first of the light rows at the picture's foot, read down its middle (a tab's join to
// its page; the tab's own edges run beside it).
int LightFootRow(const wxImage& picture)
{
    const int middle = picture.GetWidth() / 2;
    int row = picture.GetHeight();
    while (row > 0 && picture.GetRed(middle, row - 1) + picture.GetGreen(middle, row - 1) +
                              picture.GetBlue(middle, row - 1) >=
                          3 * 170)
        --row;
    return row;
}

}

// The frame's decorative pieces and the golden saying's heading are paper; the title, the tabs,
// the buttons and the rule on the blue are not.
bool Lumora::IsPaperPiece(const wxWindow* control) const
{
    return control->GetId() < 0 || control == goldenSayingsButton;
}

wxImage Lumora::SkinSource(const wxWindow* control, const wxImage& picture) const
{
    if (!darkShown)
        return picture;
    if (IsPaperPiece(control))
        return DarkPaper(picture, 0);
    if (SectionTabFor(control->GetId()))
        return DarkPaper(picture, LightFootRow(picture));
    return picture;
}

wxBitmap Lumora::SkinBitmapShown(const wxWindow* control, const SkinImage& picture, wxSize size) const
{
    return ScreenBitmap(SkinSource(control, SkinPixelsFor(picture, control, size)), control);
}

// Follows the "darkBackground" setting: the whole reading area dark, or the skin's paper white.
void Lumora::ApplyColourScheme()
{
    const bool dark = GetSettingBool(setting::darkBackground);
    if (dark == darkShown || !calendar)
        return;
    darkShown = dark;
    const wxColour paper = dark ? *wxBLACK : *wxWHITE;
    goldenSayingsButton->SetBackgroundColour(paper);
    goldenHeadingFill->SetBackgroundColour(paper);
    StyleCalendar(calendar, dark);
    for (wxWindow* child : GetChildren())
        if ((IsPaperPiece(child) || SectionTabFor(child->GetId())) && skinPictures.count(child))
            static_cast<SkinBitmapCtrl*>(child)->SetBitmap(wxNullBitmap);
    ApplyHolidayMarks();
    RescaleSkinBitmaps();
    Refresh();
}
