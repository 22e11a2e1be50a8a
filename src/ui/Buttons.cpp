#include "BuildFacts.h"
#include "ui/ButtonFaces.h"
#include "ui/Lumora.h"
#include "ui/skin/CrossFade.h"
#include "ui/skin/SkinCatalogue.h"

#include <wx/utils.h>

SkinBitmapCtrl* Lumora::SkinButton(int id) { return wxDynamicCast(FindWindow(id), SkinBitmapCtrl); }

// The row's other tabs go inactive and the tab's section is the one its pane shows next.
void Lumora::ChooseSectionTab(const SectionTab& tab)
{
    for (const SectionTab& rowTab : RowTabs(tab.row))
        ShowSkinPicture(SkinButton(rowTab.id), &SkinImageOf(rowTab.inactive));
    (tab.row == TabRow::Upper ? upperSection : lowerSection) = tab.section;
}

void Lumora::OnButtonClick(wxMouseEvent& event)
{
    SetCursor(wxCursor(wxCURSOR_WAIT));
    const int id = event.GetId();

    if (const SectionTab* tab = SectionTabFor(id))
    {
        const bool upper = tab->row == TabRow::Upper;
        ChooseSectionTab(*tab);
        (upper ? upperPane : lowerPane)->SetFocus();
        RenderPages(upper ? UpperOnly : LowerOnly);
        CrossFadeBitmap(SkinButton(id), &SkinImageOf(tab->active));
    }
    else
    {
        switch (id)
        {
        case ID_SETTINGS_BUTTON:
            OpenSettings();
            break;
        case ID_INFO_BUTTON:
            OpenWebSite();
            break;
        case ID_MINIMIZE_BUTTON:
            FadeAndMinimize();
            break;
        case ID_FULLSCREEN_BUTTON:
            ToggleFullScreen();
            break;
        case ID_CLOSE_BUTTON:
            TryQuit();
            break;
        case ID_GOLDENSAYINGS_BUTTON:
            wxLaunchDefaultBrowser(ContentServerUrl() + "aranymondasok.php");
            wxSleep(1);
            FadeAndMinimize();
            break;
        case ID_FONTLARGER_BUTTON:
            IncreaseFontSize();
            break;
        case ID_FONTSMALLER_BUTTON:
            DecreaseFontSize();
            break;
        default:
            break;
        }
    }
    event.Skip();
    SetCursor(wxCursor(wxCURSOR_ARROW));
}

void Lumora::OnButtonEnter(wxMouseEvent& event)
{
    if (const std::optional<SkinPicture> face = EnterFace(event.GetId(), quitEnabled))
        CrossFadeBitmap(wxDynamicCast(event.GetEventObject(), SkinBitmapCtrl), &SkinImageOf(*face));
    event.Skip();
}

void Lumora::OnButtonLeave(wxMouseEvent& event)
{
    if (const std::optional<SkinPicture> face = LeaveFace(event.GetId(), quitEnabled, upperSection, lowerSection))
        CrossFadeBitmap(wxDynamicCast(event.GetEventObject(), SkinBitmapCtrl), &SkinImageOf(*face));
    event.Skip();
}

// Five frames from the old face to the new one, blended on the screen's own pixels (twice
// the logical size on a screen of double density); the control keeps its logical size.
void Lumora::CrossFadeBitmap(SkinBitmapCtrl* control, const SkinImage* target)
{
    if (!control || !target)
        return;
    // Nobody sees the frames of a hidden window (the favourite tab chosen before the reveal):
    // its pauses would only hold the start back.
    if (!control->IsShownOnScreen())
    {
        ShowSkinPicture(control, target);
        return;
    }
    const wxImage to = SkinSource(control, SkinPixelsFor(*target, control, control->GetSize()));
    if (!to.IsOk())
        return;
    const wxBitmap current = control->GetBitmap();
    wxImage from = current.IsOk() ? current.ConvertToImage() : wxImage();
    // The old face may still be in the pixels of the screen the window came from.
    if (from.IsOk() && from.GetSize() != to.GetSize())
        from.Rescale(to.GetWidth(), to.GetHeight(), wxIMAGE_QUALITY_HIGH);
    for (double t : kCrossFadeSteps)
    {
        control->SetBitmap(ScreenBitmap(CrossFadeFrame(from, to, t), control));
        control->Refresh(true);
        control->Update();
        wxMilliSleep(25);
    }
    skinPictures[control] = target;
}

void Lumora::OpenWebSite()
{
    FadeAndMinimize();
    wxLaunchDefaultBrowser(WebSiteUrl());
    wxSleep(1);
}
