#include "ui/Lumora.h"

#include "settings/SettingKeys.h"
#include "ui/ButtonFaces.h"
#include "ui/CalendarCaption.h"
#include "ui/CalendarColours.h"
#include "ui/Clock.h"
#include "ui/ReadingPane.h"
#include "ui/SliderLook.h"

#include "ui/skin/SkinCatalogue.h"

#include <wx/sizer.h>

// The generic calendar keeps per-day attributes on GTK (the holiday marks need
// them); the native one there does not.
#ifdef __WXGTK__
#include <wx/generic/calctrlg.h>
using SkinCalendarCtrl = wxGenericCalendarCtrl;
#else
using SkinCalendarCtrl = wxCalendarCtrl;
#endif

namespace {

const wxColour sliderTrack(122, 140, 178);
const wxSize calendarSize(198, 139);
// Six weeks, the weekday names and the month line fit the calendar's 139 pixels.
const double calendarPointSize = 9;
#ifdef __WXGTK__
// The generic calendar asks for a little more room than it draws its month in at the usual size.
const double smallestCalendarPointSize = calendarPointSize;
#else
// Below this the day numbers are no longer readable; half points in between.
const double smallestCalendarPointSize = 6;
#endif
const double calendarPointStep = 0.5;

// The system's own month calendar (Windows) needs more room for a font than the generic one:
// at the usual size its Saturday column and next-month arrow fall off the frame's panel. It
// gets the largest size up to the usual one with which the whole month fits.
void FitCalendarFont(wxCalendarCtrlBase* control)
{
    const wxSize room = control->FromDIP(calendarSize);
    wxFont font = control->GetFont();
    for (double points = calendarPointSize; points >= smallestCalendarPointSize; points -= calendarPointStep)
    {
        font.SetFractionalPointSize(points);
        control->SetFont(font);
        const wxSize needed = control->GetBestSize();
        if (needed.x <= room.x && needed.y <= room.y)
            return;
    }
}

// The reading panes use a serif face; the size is set again by the renderer.
wxFont ReadingPaneFont()
{
    return wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Times New Roman");
}

} // namespace

SkinBitmapCtrl* Lumora::AddSkinImage(wxSizer* sizer, const SkinImage& image, int proportion, int flags,
                                     wxWindowID id, long style)
{
    // Sizes count the catalogue's pixels at the system's normal density (FromDIP).
    const wxSize size = FromDIP(wxSize(image.width, image.height));
    auto* control = new SkinBitmapCtrl(this, id, SkinBitmapFor(image, this, size), wxDefaultPosition, size, style);
    sizer->Add(control, proportion, flags);
    skinPictures[control] = &image;
    return control;
}

void Lumora::BuildControlTree()
{
    auto* grid = new wxFlexGridSizer(4, 2, 0, 0);
    grid->AddGrowableRow(2);
    grid->AddGrowableCol(0, 1);
    grid->AddGrowableCol(1, 1);

    grid->Add(BuildTitleStrip(), 0, wxEXPAND);
    grid->Add(BuildToolButtons(), 0, wxALIGN_RIGHT);
    grid->Add(BuildUpperTabs(), 0, wxEXPAND);
    grid->Add(BuildLowerTabs(), 0, wxEXPAND);
    grid->Add(BuildUpperReadingFrame(), 0, wxEXPAND);
    grid->Add(BuildLowerReadingFrame(), 0, wxEXPAND);
    grid->Add(BuildGoldenSayingBox(), 0, wxEXPAND);
    grid->Add(BuildCalendarAndFontColumn(), 0, wxEXPAND | wxALIGN_CENTER_VERTICAL);

    SetSizer(grid);
}

wxSizer* Lumora::BuildTitleStrip()
{
    auto* strip = new wxBoxSizer(wxHORIZONTAL);
    titleBitmap = AddSkinImage(strip, imgHeader, 0, 0, ID_TITLE_BITMAP);
    strip->Add(1, 1, 1, wxEXPAND);

    auto* labels = new wxBoxSizer(wxVERTICAL);
    strip->Add(labels, 0, wxALIGN_CENTER_VERTICAL);
    dayLabel = NewTitleLabel(ID_DAY_LABEL, "Nap");
    labels->Add(dayLabel, 0, wxALIGN_CENTER_HORIZONTAL);
    AddSkinImage(labels, imgHeaderRule, 0, wxALIGN_CENTER_HORIZONTAL, wxID_STATIC);
    nameDayLabel = NewTitleLabel(ID_NAMEDAY_LABEL, "Névnap");
    labels->Add(nameDayLabel, 0, wxALIGN_CENTER_HORIZONTAL);
    return strip;
}

// The labels keep one width whatever the day's text: their width is part of the first column's,
// and a column that followed the text would move the whole frame from day to day.
wxStaticText* Lumora::NewTitleLabel(wxWindowID id, const char* tooltip)
{
    auto* label = new wxStaticText(this, id, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                   wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
    label->SetForegroundColour(wxColour(255, 255, 255));
    label->SetToolTip(wxString::FromUTF8(tooltip));
    const wxSize longest = label->GetTextExtent(wxString::FromUTF8("2026. szeptember 30., csütörtök"));
    label->SetMinSize(wxSize(longest.x, longest.y));
    return label;
}

wxSizer* Lumora::BuildToolButtons()
{
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    settingsButton = AddSkinImage(buttons, imgSettingsNormal, 0, 0, ID_SETTINGS_BUTTON);
    settingsButton->SetToolTip(wxString::FromUTF8("Beállítások (F2)"));
    infoButton = AddSkinImage(buttons, imgInfoNormal, 0, 0, ID_INFO_BUTTON);
    infoButton->SetToolTip(wxString::FromUTF8("Információk (F1)"));
    minimizeButton = AddSkinImage(buttons, imgMinimizeNormal, 0, 0, ID_MINIMIZE_BUTTON);
    minimizeButton->SetToolTip(wxString::FromUTF8("Lekicsinyítés (Esc)"));
    fullScreenButton = AddSkinImage(buttons, imgFullScreenNormal, 0, 0, ID_FULLSCREEN_BUTTON);
    fullScreenButton->SetToolTip(wxString::FromUTF8("Teljes Képernyő (Enter)"));
    closeButton = AddSkinImage(buttons, imgCloseInactive, 0, 0, ID_CLOSE_BUTTON);
    closeButton->SetToolTip(wxString::FromUTF8("Lekicsinyítés"));
    return buttons;
}

wxSizer* Lumora::BuildUpperTabs()
{
    auto* tabs = new wxBoxSizer(wxHORIZONTAL);
    AddTabRow(tabs, TabRow::Upper, upperSection, {&karoliButton, &bibliatarsulatButton, &kommentarButton});
    return tabs;
}

wxSizer* Lumora::BuildLowerTabs()
{
    auto* tabs = new wxBoxSizer(wxHORIZONTAL);
    AddTabRow(tabs, TabRow::Lower, lowerSection, {&magyarazatButton, &kateButton, &enekButton});
    return tabs;
}

// One row of the tab table with gaps between the tabs, each tab into its member; the tab of the
// section shown is lit.
void Lumora::AddTabRow(wxSizer* sizer, TabRow row, const wxString& shown,
                       const std::array<SkinBitmapCtrl**, tabsPerRow>& members)
{
    const TabRowTable& tabs = RowTabs(row);
    for (std::size_t i = 0; i < tabs.size(); ++i)
    {
        if (i > 0)
            AddSkinImage(sizer, imgTabGap, 1, wxALIGN_BOTTOM);
        *members[i] = AddSkinImage(sizer, SkinImageOf(TabFace(tabs[i], shown)), 0, wxALIGN_BOTTOM, tabs[i].id);
    }
}

wxSizer* Lumora::BuildUpperReadingFrame()
{
    auto* frame = new wxFlexGridSizer(3, 3, 0, 0);
    frame->AddGrowableRow(0);
    frame->AddGrowableCol(1);

    AddSkinImage(frame, imgUpperFrameEdgeLeft, 0, wxEXPAND | wxALIGN_RIGHT);
    auto* content = new wxBoxSizer(wxVERTICAL);
    frame->Add(content, 0, wxEXPAND);
    AddSkinImage(frame, imgUpperFrameEdgeRight, 0, wxEXPAND);
    AddSkinImage(frame, imgUpperFrameCornerBottomLeft, 0, wxALIGN_RIGHT);
    AddSkinImage(frame, imgUpperFrameEdgeBottom, 0, wxEXPAND);
    AddSkinImage(frame, imgUpperFrameCornerBottomRight, 0, 0, wxID_ANY, wxNO_BORDER);

    auto* verses = new wxBoxSizer(wxHORIZONTAL);
    content->Add(verses, 0, wxEXPAND);
    const long verseStyle = wxHW_SCROLLBAR_NEVER | wxNO_BORDER | wxVSCROLL | wxHSCROLL;
    bibleVersePane = new ReadingPane(this, ID_BIBLEVERSE_PANE, wxDefaultPosition, wxDefaultSize, verseStyle);
    verses->Add(bibleVersePane, 1, wxEXPAND);
    currentVersePane = new ReadingPane(this, ID_CURRENTVERSE_PANE, wxDefaultPosition, FromDIP(wxSize(100, -1)),
                                        wxHW_SCROLLBAR_NEVER | wxNO_BORDER);
    verses->Add(currentVersePane, 1, wxEXPAND);
    helpVersePane = new ReadingPane(this, ID_HELPVERSE_PANE, wxDefaultPosition, wxDefaultSize, verseStyle);
    verses->Add(helpVersePane, 1, wxEXPAND);

    upperPane = NewReadingPane(ID_UPPER_PANE);
    upperPane->SetFont(ReadingPaneFont());
    content->Add(upperPane, 10, wxEXPAND);
    return frame;
}

wxSizer* Lumora::BuildLowerReadingFrame()
{
    auto* frame = new wxFlexGridSizer(3, 3, 0, 0);
    frame->AddGrowableRow(0);
    frame->AddGrowableCol(1);

    AddSkinImage(frame, imgLowerFrameEdgeLeft, 0, wxEXPAND | wxALIGN_RIGHT, wxID_ANY, wxNO_BORDER);
    lowerPane = NewReadingPane(ID_LOWER_PANE);
    lowerPane->SetFont(ReadingPaneFont());
    frame->Add(lowerPane, 0, wxEXPAND);
    AddSkinImage(frame, imgLowerFrameEdgeRight, 0, wxEXPAND, wxID_ANY, wxNO_BORDER);
    AddSkinImage(frame, imgLowerFrameCornerBottomLeft, 0, wxALIGN_RIGHT, wxID_ANY, wxNO_BORDER);
    AddSkinImage(frame, imgLowerFrameEdgeBottom, 0, wxEXPAND, wxID_ANY, wxNO_BORDER);
    AddSkinImage(frame, imgLowerFrameCornerBottomRight, 0, 0, wxID_ANY, wxNO_BORDER);
    return frame;
}

ReadingPane* Lumora::NewReadingPane(wxWindowID id)
{
    return new ReadingPane(this, id, wxDefaultPosition, wxDefaultSize, wxHW_SCROLLBAR_AUTO | wxNO_BORDER | wxVSCROLL);
}

wxSizer* Lumora::BuildGoldenSayingBox()
{
    auto* box = new wxBoxSizer(wxHORIZONTAL);

    auto* left = new wxBoxSizer(wxVERTICAL);
    box->Add(left, 0, wxEXPAND);
    AddSkinImage(left, imgSayingCornerTopLeft, 0, wxALIGN_RIGHT);
    AddSkinImage(left, imgSayingEdgeLeft, 1, wxALIGN_RIGHT);
    AddSkinImage(left, imgSayingOrnamentLeft, 0, wxALIGN_RIGHT);
    AddSkinImage(left, imgSayingEdgeLeft, 1, wxALIGN_RIGHT);
    AddSkinImage(left, imgSayingCornerBottomLeft, 0, wxALIGN_RIGHT);

    auto* centre = new wxBoxSizer(wxVERTICAL);
    box->Add(centre, 1, wxEXPAND);

    auto* topStrip = new wxBoxSizer(wxHORIZONTAL);
    centre->Add(topStrip, 0, wxEXPAND);
    auto* topEdge = new wxBoxSizer(wxHORIZONTAL);
    topStrip->Add(topEdge, 1, wxALIGN_BOTTOM);
    AddSkinImage(topEdge, imgSayingEdgeTop, 1, wxALIGN_BOTTOM);
    AddSkinImage(topEdge, imgSayingOrnamentTopSmall, 0, wxALIGN_BOTTOM);
    AddSkinImage(topEdge, imgSayingEdgeTop, 1, wxALIGN_BOTTOM);
    AddSkinImage(topEdge, imgSayingOrnamentTop, 0, wxALIGN_BOTTOM);
    AddSkinImage(topEdge, imgSayingEdgeTop, 1, wxALIGN_BOTTOM);
    AddSkinImage(topEdge, imgSayingOrnamentTopSmall, 0, wxALIGN_BOTTOM);
    AddSkinImage(topEdge, imgSayingEdgeTop, 1, wxALIGN_BOTTOM);

    auto* body = new wxBoxSizer(wxHORIZONTAL);
    centre->Add(body, 1, wxEXPAND);
    auto* bodyColumn = new wxBoxSizer(wxVERTICAL);
    body->Add(bodyColumn, 1, wxEXPAND);

    auto* heading = new wxBoxSizer(wxHORIZONTAL);
    bodyColumn->Add(heading, 0, wxEXPAND);
    goldenSayingsButton = AddSkinImage(heading, imgSayingTitle, 0, 0, ID_GOLDENSAYINGS_BUTTON);
    goldenSayingsButton->SetBackgroundColour(wxColour(255, 255, 255));
    goldenRefPane = new ReadingPane(this, ID_GOLDENREF_PANE, wxDefaultPosition, FromDIP(wxSize(120, -1)),
                                     wxHW_SCROLLBAR_NEVER | wxNO_BORDER);
    // The heading row is only as tall as its pictures: the usual 10-pixel margin would cut the link off.
    goldenRefPane->SetBorders(FromDIP(2));
    heading->Add(goldenRefPane, 0, wxEXPAND);
    AddSkinImage(heading, imgSayingQuill, 0, wxEXPAND);
    goldenHeadingFill = new wxStaticText(this, wxID_ANY, wxEmptyString);
    goldenHeadingFill->SetBackgroundColour(wxColour(255, 255, 255));
    heading->Add(goldenHeadingFill, 1, wxEXPAND);

    goldenTextPane = NewReadingPane(ID_GOLDENTEXT_PANE);
    goldenTextPane->SetForegroundColour(wxColour(0, 0, 170));
    bodyColumn->Add(goldenTextPane, 1, wxEXPAND);

    auto* bottomStrip = new wxBoxSizer(wxHORIZONTAL);
    centre->Add(bottomStrip, 0, wxEXPAND);
    auto* bottomEdge = new wxBoxSizer(wxHORIZONTAL);
    bottomStrip->Add(bottomEdge, 1);
    AddSkinImage(bottomEdge, imgSayingEdgeBottom, 1, 0);
    AddSkinImage(bottomEdge, imgSayingOrnamentBottomSmall, 0, 0);
    AddSkinImage(bottomEdge, imgSayingEdgeBottom, 1, 0);
    AddSkinImage(bottomEdge, imgSayingOrnamentBottom, 0, 0);
    AddSkinImage(bottomEdge, imgSayingEdgeBottom, 1, 0);
    AddSkinImage(bottomEdge, imgSayingOrnamentBottomSmall, 0, 0);
    AddSkinImage(bottomEdge, imgSayingEdgeBottom, 1, 0);

    auto* right = new wxBoxSizer(wxVERTICAL);
    box->Add(right, 0, wxEXPAND);
    AddSkinImage(right, imgSayingCornerTopRight, 0, 0);
    AddSkinImage(right, imgSayingEdgeRight, 1, 0);
    AddSkinImage(right, imgSayingOrnamentRight, 0, 0);
    AddSkinImage(right, imgSayingEdgeRight, 1, 0);
    AddSkinImage(right, imgSayingCornerBottomRight, 0, 0);
    return box;
}

wxSizer* Lumora::BuildCalendarAndFontColumn()
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);

    auto* calendarFrame = new wxBoxSizer(wxVERTICAL);
    row->Add(calendarFrame, 0, wxALIGN_CENTER_VERTICAL);
    AddSkinImage(calendarFrame, imgCalendarEdgeTop, 0, 0);
    auto* calendarRow = new wxBoxSizer(wxHORIZONTAL);
    calendarFrame->Add(calendarRow, 0);
    AddSkinImage(calendarRow, imgCalendarEdgeLeft, 0, 0);
    auto* skinCalendar = new SkinCalendarCtrl(
        // Weeks start on Sunday whatever the locale says (without a flag the toolkit follows the locale).
        this, ID_CALENDAR, clock->Now().GetDateOnly(), wxDefaultPosition, FromDIP(calendarSize),
        wxCAL_SHOW_HOLIDAYS | wxCAL_SEQUENTIAL_MONTH_SELECTION | wxCAL_SHOW_SURROUNDING_WEEKS | wxNO_BORDER |
            wxCAL_SUNDAY_FIRST);
    calendar = skinCalendar;
    StyleCalendar(skinCalendar, false);
    // On another screen's density the toolkit scales the font with the room: the fit may change.
    skinCalendar->Bind(wxEVT_DPI_CHANGED, [skinCalendar](wxDPIChangedEvent& event) {
        FitCalendarFont(skinCalendar);
        event.Skip();
    });
#ifdef __WXGTK__
    // The generic calendar writes month before year; the system's calendar on Windows writes the
    // month line in the order of the user's own language.
    calendarCaption = new CalendarCaption(skinCalendar);
#endif
    calendarRow->Add(calendar, 0, wxALIGN_CENTER_VERTICAL);
    AddSkinImage(calendarRow, imgCalendarEdgeRight, 0, 0);
    AddSkinImage(calendarFrame, imgCalendarEdgeBottom, 0, 0);

    row->Add(1, 1, 1);

    auto* fontColumn = new wxBoxSizer(wxVERTICAL);
    row->Add(fontColumn, 0, wxALIGN_CENTER_VERTICAL);
    fontLargerButton = AddSkinImage(fontColumn, imgFontLargerNormal, 0, wxALIGN_RIGHT, ID_FONTLARGER_BUTTON);
    fontLargerButton->SetToolTip(wxString::FromUTF8("Betűméret nagyítása (+)"));
    fontSlider = new wxSlider(this, ID_FONT_SLIDER, defaultFontSize, 1, 8, wxDefaultPosition, wxDefaultSize,
                              wxSL_VERTICAL | wxSL_AUTOTICKS | wxSL_INVERSE | wxNO_BORDER);
    // The toolkit's theme draws no trough on the window's blue; a pale track in the
    // colour of the font buttons' letters shows where the knob runs.
    fontSlider->SetBackgroundColour(sliderTrack);
    ShowSliderKnob(fontSlider);
    fontSlider->SetToolTip(wxString::FromUTF8("Betűméret változtatása"));
    fontColumn->Add(fontSlider, 0, wxALIGN_RIGHT);
    fontSmallerButton = AddSkinImage(fontColumn, imgFontSmallerNormal, 0, wxALIGN_RIGHT, ID_FONTSMALLER_BUTTON);
    fontSmallerButton->SetToolTip(wxString::FromUTF8("Betűméret kicsinyítése (-)"));

    row->Add(1, 1, 1);
    return row;
}

// The calendar sits on the white panel of its frame; its colours follow the skin
// (selected day in the active tab's brown) so that no toolkit grey shows. In dark colours
// the panel is black, and the day numbers and feast days light enough to read on it.
void Lumora::StyleCalendar(wxCalendarCtrlBase* control, bool dark)
{
    const wxColour& paper = dark ? calendarDarkPaper : calendarPaper;
    control->SetBackgroundColour(paper);
    control->SetForegroundColour(dark ? calendarDarkInk : calendarInk);
    control->SetHeaderColours(calendarFrameLine, calendarHeader);
    control->SetHighlightColours(calendarPaper, calendarActiveTab);
    control->SetHolidayColours(dark ? calendarDarkHoliday : calendarHoliday, paper);
    // The toolkit's calendar paints the neighbouring months' days on the system's white,
    // whatever its own colour: in dark colours they are left out.
    long style = control->GetWindowStyleFlag();
    control->SetWindowStyleFlag(dark ? style & ~wxCAL_SHOW_SURROUNDING_WEEKS : style | wxCAL_SHOW_SURROUNDING_WEEKS);
    FitCalendarFont(control);
    control->Refresh();
}

// Every image control whose laid-out size differs from its picture gets its catalogue
// picture drawn to fit; one-pixel strips thereby repeat along their edge. A picture counts
// in screen pixels, so a change of screen density draws it anew too.
void Lumora::RescaleSkinBitmaps()
{
    for (wxWindow* child : GetChildren())
    {
        const auto picture = skinPictures.find(child);
        if (picture == skinPictures.end() || !picture->second)
            continue;
        auto* control = static_cast<SkinBitmapCtrl*>(child);
        const wxSize target = control->GetSize();
        if (target.x <= 0 || target.y <= 0)
            continue; // an empty control stays empty
        const wxBitmap shown = control->GetBitmap();
        if (shown.IsOk() && shown.GetSize() == target * control->GetContentScaleFactor())
            continue; // the picture itself, or already drawn for this size
        control->SetBitmap(SkinBitmapShown(control, *picture->second, target));
    }
}

void Lumora::ShowSkinPicture(SkinBitmapCtrl* control, const SkinImage* picture)
{
    if (!control || !picture)
        return;
    skinPictures[control] = picture;
    control->SetBitmap(SkinBitmapShown(control, *picture, control->GetSize()));
}
