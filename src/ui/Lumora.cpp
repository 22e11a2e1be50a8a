#include "ui/Lumora.h"

#include "content/DaySource.h"
#include "settings/SettingsStore.h"
#include "ui/Clock.h"
#include "ui/skin/ProgramIcon.h"
#include "ui/skin/SkinCatalogue.h"

#include <wx/app.h>
#include <wx/display.h>
#include <wx/icon.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <algorithm>

wxIMPLEMENT_CLASS(Lumora, wxFrame);

wxSize Lumora::InitialSize(int screenWidth, int screenHeight)
{
    if (screenWidth >= 1024)
        return wxSize(static_cast<int>(screenWidth * 0.8), static_cast<int>(screenHeight * 0.8));
    return wxSize(800, 570);
}

// Below the controls' minimum the sizers would squeeze the frames and push the right column out
// of the window: the 80 % of a 1024-pixel screen, or any screen at a large scale on Windows.
wxRect Lumora::PlaceFor(const wxRect& screen) const
{
    wxSize size = InitialSize(screen.width, screen.height);
    if (GetSizer())
        size.IncTo(ClientToWindowSize(GetSizer()->GetMinSize()));
    wxRect place = wxRect(size).CentreIn(screen);
    place.SetPosition(wxPoint(std::max(place.x, screen.x), std::max(place.y, screen.y)));
    return place;
}

// Without a caption and a resize border the window has no frame on Windows. GTK would still
// ask the window manager for a border, and fix the window's size at its guess of that border.
long Lumora::FramelessStyle()
{
#ifdef __WXGTK__
    return wxBORDER_NONE;
#else
    return 0;
#endif
}

Lumora::Lumora(std::shared_ptr<Clock> clock, std::shared_ptr<DaySource> days)
    : clock(std::move(clock)), days(std::move(days))
{
    InitSettings();
    if (!DailyStartGate())
    {
        // Destroy() would delete a window without a native one at once, inside its own
        // constructor and before the event loop runs, and the loop would then wait for
        // a window that never comes. Deleted at the loop's first idle pass, it ends the loop.
        wxTheApp->ScheduleForDestruction(this);
        return;
    }

    upperSection = "bibliatarsulat";
    lowerSection = "magyarazat";

    const wxSize size = InitialSize(wxSystemSettings::GetMetric(wxSYS_SCREEN_X),
                                    wxSystemSettings::GetMetric(wxSYS_SCREEN_Y));
    Create(nullptr, ID_LUMORA_FRAME, "Lumora", wxDefaultPosition, size,
           wxSTAY_ON_TOP | wxCLOSE_BOX | wxSYSTEM_MENU | wxMINIMIZE_BOX | FramelessStyle(), "frame");

    BindFrameEvents();

    // The frame's own colour only: controls that inherited it would paint their
    // insides blue (the slider's trough disappears on GTK).
    SetOwnBackgroundColour(SkinBackgroundColour());
    BuildControlTree();
    MakeAccessible();
    SetSize(PlaceFor(wxDisplay(this).GetGeometry()).GetSize());
    Layout();
    ComputeHolidayTable();
    BindControlEvents();
    SetIcons(ProgramIcons());
    Centre(wxBOTH);

    SelectInitialSection();
    // The verse row takes its pages' height, as every rendering fits it; before the day comes
    // those pages are empty, and the strips are drawn for the sizes that leaves.
    FitVerseRow();
    Layout();
    fontSlider->SetValue(GetSettingInt(setting::fontSize));
    if (GetSettingBool(setting::startMinimized))
        Iconize(true);
}

// The whole window takes its colour from the title picture, so a new title
// picture recolours the frame around every other picture.
wxColour Lumora::SkinBackgroundColour()
{
    const wxImage header = LoadSkinBitmap(imgHeader).ConvertToImage();
    return wxColour(header.GetRed(0, 0), header.GetGreen(0, 0), header.GetBlue(0, 0), wxALPHA_OPAQUE);
}

wxIconBundle Lumora::ProgramIcons()
{
    wxIconBundle icons;
    for (const wxBitmap& picture :
         {LoadSkinBitmap(programIcon32), LoadSkinBitmap(programIcon32.sharpBytes, programIcon32.sharpLength)})
    {
        wxIcon icon;
        icon.CopyFromBitmap(picture);
        icons.AddIcon(icon);
    }
    return icons;
}

// A size change reaches the window later than the call that asked for it (the window manager
// decides); the toolkit lays the window out when it arrives, and the strips follow here. A
// window manager may pass a tiny size on the way (a 2 x 1 client area): the strips are not
// scaled to what such a size leaves them.
bool Lumora::Layout()
{
    const bool laidOut = wxFrame::Layout();
    const wxSize client = GetClientSize();
    const wxSize minimum = GetSizer() ? GetSizer()->GetMinSize() : wxSize();
    if (client.x >= minimum.x && client.y >= minimum.y)
        RescaleSkinBitmaps();
    return laidOut;
}

int Lumora::InitialSectionButtonId(int favoriteBible)
{
    return favoriteBible == 1 ? ID_KAROLI_BUTTON : ID_BIBLIATARSULAT_BUTTON;
}

// As a click on the favourite tab would, without what a click costs on a window that has no day
// yet and is not on the screen: the busy pointer, the pages (the reveal renders them) and the fade.
void Lumora::SelectInitialSection()
{
    const SectionTab* tab = SectionTabFor(InitialSectionButtonId(GetSettingInt(setting::favoriteBible)));
    if (!tab)
        return;
    ChooseSectionTab(*tab);
    ShowSkinPicture(SkinButton(tab->id), &SkinImageOf(tab->active));
}

Lumora::~Lumora() = default;

void Lumora::BindFrameEvents()
{
    Bind(wxEVT_CLOSE_WINDOW, &Lumora::OnCloseWindow, this);
    Bind(wxEVT_ICONIZE, &Lumora::OnIconize, this);
    Bind(wxEVT_MAXIMIZE, &Lumora::OnMaximize, this);
    Bind(wxEVT_SET_FOCUS, &Lumora::OnFrameSetFocus, this);
    Bind(wxEVT_IDLE, &Lumora::OnIdle, this);
    for (const wxEventTypeTag<wxMouseEvent>& type :
         {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_MIDDLE_DOWN,
                             wxEVT_MIDDLE_UP, wxEVT_MIDDLE_DCLICK, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP,
                             wxEVT_RIGHT_DCLICK, wxEVT_MOTION, wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW,
                             wxEVT_MOUSEWHEEL})
        Bind(type, &Lumora::OnFrameMouse, this);
    Bind(wxEVT_CHAR_HOOK, &Lumora::OnKeyPress, this);
    Bind(wxEVT_KEY_UP, &Lumora::OnKeyUp, this);
    for (int id : {ID_BIBLEVERSE_PANE, ID_HELPVERSE_PANE, ID_GOLDENREF_PANE, ID_UPPER_PANE, ID_LOWER_PANE})
        Bind(wxEVT_HTML_LINK_CLICKED, &Lumora::OnHtmlLinkClicked, this, id);
    Bind(wxEVT_CALENDAR_SEL_CHANGED, &Lumora::OnCalendarSelChanged, this, ID_CALENDAR);
    Bind(wxEVT_CALENDAR_YEAR_CHANGED, &Lumora::OnCalendarYearChanged, this, ID_CALENDAR);
    Bind(wxEVT_SLIDER, &Lumora::OnFontSliderChanged, this, ID_FONT_SLIDER);
    Bind(wxEVT_MENU, &Lumora::OnCopyFullText, this, ID_COPY_FULL_TEXT);
}

void Lumora::BindControlEvents()
{
    for (const wxEventTypeTag<wxMouseEvent>& type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_DCLICK, wxEVT_LEFT_UP, wxEVT_MOTION,
                             wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW})
        titleBitmap->Bind(type, &Lumora::OnFrameMouse, this);

    auto bindButton = [this](SkinBitmapCtrl* button) {
        button->Bind(wxEVT_LEFT_UP, &Lumora::OnButtonClick, this);
        button->Bind(wxEVT_ENTER_WINDOW, &Lumora::OnButtonEnter, this);
        button->Bind(wxEVT_LEAVE_WINDOW, &Lumora::OnButtonLeave, this);
    };
    for (SkinBitmapCtrl* button : {settingsButton, infoButton, minimizeButton, fullScreenButton, closeButton,
                                   karoliButton, bibliatarsulatButton, kommentarButton, magyarazatButton,
                                   kateButton, enekButton})
        bindButton(button);

    for (wxHtmlWindow* pane : {upperPane, lowerPane, goldenTextPane})
    {
        pane->Bind(wxEVT_MOUSEWHEEL, &Lumora::OnPaneWheel, this);
        pane->Bind(wxEVT_RIGHT_DOWN, &Lumora::OnPaneRightDown, this);
    }
    // The window's keys work whichever control has the focus (a click on the verse row or the
    // calendar gives it to them), so every control hands its releases to the key table.
    for (wxWindow* child : GetChildren())
        child->Bind(wxEVT_KEY_UP, &Lumora::OnKeyUp, this);
    goldenSayingsButton->Bind(wxEVT_LEFT_UP, &Lumora::OnButtonClick, this);
    bindButton(fontLargerButton);
    bindButton(fontSmallerButton);
}
