#pragma once
#include "content/ContentMap.h"
#include "content/PaneSelection.h"
#include "ui/ButtonFaces.h"
#include "ui/IdleWakeUp.h"
#include "ui/LumoraIds.h"
#include "ui/ReadingPane.h"

#include <wx/calctrl.h>
#include <wx/datetime.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>
#include <wx/iconbndl.h>
#include <wx/slider.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <array>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

class wxSizer;
class CalendarCaption;
class Clock;
class DaySource;
struct PatientFetchOptions;
struct SkinImage;

// Image controls: the generic bitmap control on GTK, since the native one gets
// no mouse enter/leave events there (the hover faces need them).
#ifdef __WXGTK__
#include <wx/generic/statbmpg.h>
using SkinBitmapCtrl = wxGenericStaticBitmap;
#else
using SkinBitmapCtrl = wxStaticBitmap;
#endif

// The one main window. Handlers of one concern live in one file:
// Lumora.cpp (construction, bindings, rescaling), ControlTree.cpp, Buttons.cpp,
// Keys.cpp, Fades.cpp, WindowModes.cpp, CalendarNav.cpp, StartUp.cpp, ContentView.cpp,
// CopyAndLinks.cpp, ColourScheme.cpp, Accessibility.cpp. Helpers of their own: CalendarCaption
// (the month line), SliderLook (the slider's knob), WindowManager (dragging, the map).
class Lumora : public wxFrame
{
public:
    // Every reading of the time of day goes to `clock`; every day's reading comes from `days`.
    Lumora(std::shared_ptr<Clock> clock, std::shared_ptr<DaySource> days);
    ~Lumora() override;

    // Another start of the program asks for the window: it comes forward. False when there is
    // no window to show (the update has taken over).
    static bool BringForward();

    // For the preview tools, which run without the start-up: the window shows `content` at
    // once in the given sections and font step, with no version check, no fetch and no fade.
    void ShowPreview(const ContentEntries& content, const wxString& upper, const wxString& lower, int fontStep);
    // Every layout is followed by the rescaling, whoever asks for it (the toolkit included).
    bool Layout() override;

    // Window size for a screen of the given size.
    static wxSize InitialSize(int screenWidth, int screenHeight);
    // The window's place on that screen: its initial size, centred, but never smaller than its
    // controls need and never with its top left corner off the screen.
    wxRect PlaceFor(const wxRect& screen) const;
    // The tab whose click selects the favourite translation at start.
    static int InitialSectionButtonId(int favoriteBible);
    static wxColour SkinBackgroundColour();
    static long FramelessStyle();
    // The window icon, 32 pixels, and 64 for screens of double density.
    static wxIconBundle ProgramIcons();

private:
    // Window tests look inside through this one door.
    friend class LumoraProbe;

    // Content (ContentView.cpp)
    void FetchDay();
    // Fetches `url` until its reply merges into ContentMap, pausing between failed attempts while the
    // window stays usable. False: the window closed or a newer request took over; nothing was merged.
    bool MergeReply(const wxString& url, int pauseSeconds);
    void RenderPages(PaneSelection panes);
    void ApplyColourScheme();
    void IncreaseFontSize();
    void DecreaseFontSize();
    void ShowFontStep(int step);

    // Window construction (Lumora.cpp, ControlTree.cpp)
    void BindFrameEvents();
    void BindControlEvents();
    void SelectInitialSection();
    void BuildControlTree();
    void RescaleSkinBitmaps();
    // Gives an image control a new catalogue picture (a face) at the control's size, drawn for
    // its screen; the rescaling starts from it.
    void ShowSkinPicture(SkinBitmapCtrl* control, const SkinImage* picture);
    SkinBitmapCtrl* SkinButton(int id);
    void ChooseSectionTab(const SectionTab& tab);
    void FitVerseRow();
    // Parts of the control tree (ControlTree.cpp), in the order of the outer grid.
    wxSizer* BuildTitleStrip();
    wxSizer* BuildToolButtons();
    wxSizer* BuildUpperTabs();
    wxSizer* BuildLowerTabs();
    wxSizer* BuildUpperReadingFrame();
    wxSizer* BuildLowerReadingFrame();
    wxSizer* BuildGoldenSayingBox();
    wxSizer* BuildCalendarAndFontColumn();
    SkinBitmapCtrl* AddSkinImage(wxSizer* sizer, const SkinImage& image, int proportion, int flags,
                                 wxWindowID id = wxID_ANY, long style = 0);
    void AddTabRow(wxSizer* sizer, TabRow row, const wxString& shown,
                   const std::array<SkinBitmapCtrl**, tabsPerRow>& members);
    ReadingPane* NewReadingPane(wxWindowID id);
    wxStaticText* NewTitleLabel(wxWindowID id, const char* tooltip);
    void StyleCalendar(wxCalendarCtrlBase* control, bool dark);

    // Start-up (StartUp.cpp); false: already started today, the window is gone
    bool DailyStartGate();
    void OnIdle(wxIdleEvent& event);
    void RevealOrHandOver();
    void RevealDay(const PatientFetchOptions& options);
    // The update failed and its notice is gone: the day is shown as if no update had been offered.
    void RevealAfterFailedUpdate();
    void EndGracePeriod();
    void RollOverDay(const wxDateTime& now);
    void ScheduleIdleWakeUp(const wxDateTime& now);

    // Buttons (Buttons.cpp)
    void OnButtonClick(wxMouseEvent& event);
    void OnButtonEnter(wxMouseEvent& event);
    void OnButtonLeave(wxMouseEvent& event);
    // The target is a catalogue picture: its pixels depend on the control's screen.
    void CrossFadeBitmap(SkinBitmapCtrl* control, const SkinImage* target);
    void OpenWebSite();

    // Keys, wheel and slider (Keys.cpp)
    void OnKeyPress(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    void OnPaneWheel(wxMouseEvent& event);
    void OnFontSliderChanged(wxCommandEvent& event);

    // Fades (Fades.cpp)
    void FadeIn();
    void FadeOut();

    // Window modes (WindowModes.cpp)
    void FadeAndMinimize();
    void ToggleFullScreen();
    bool TryQuit();
    void OpenSettings();
    void OnCloseWindow(wxCloseEvent& event);
    void OnIconize(wxIconizeEvent& event);
    void OnMaximize(wxMaximizeEvent& event);
    void OnFrameSetFocus(wxFocusEvent& event);
    void OnFrameMouse(wxMouseEvent& event);
    void SetStayOnTop(bool onTop);
    void ApplyFullScreenSize(bool fullScreen);
    void PlaceOnScreen();

    // Calendar (CalendarNav.cpp)
    void OnCalendarSelChanged(wxCalendarEvent& event);
    void OnCalendarYearChanged(wxCalendarEvent& event);
    void FireDateChanged();
    void ComputeHolidayTable();
    void ApplyHolidayMarks();

    // Copy and links (CopyAndLinks.cpp)
    void OnPaneRightDown(wxMouseEvent& event);
    void OnCopyFullText(wxCommandEvent& event);
    void OnHtmlLinkClicked(wxHtmlLinkEvent& event);
    void FetchLinkTarget(const wxString& target);

    // Colour scheme (ColourScheme.cpp)
    bool IsPaperPiece(const wxWindow* control) const;
    wxImage SkinSource(const wxWindow* control, const wxImage& picture) const;
    // A catalogue picture as `control` shows it at `size`: its screen's pixels, in the colours shown.
    wxBitmap SkinBitmapShown(const wxWindow* control, const SkinImage& picture, wxSize size) const;

    // Assistive technology and the keyboard's way through the window (Accessibility.cpp).
    // Tells assistive technology what each control is, and lets every tab and button be reached
    // and pressed from the keyboard. Once, after the control tree is built.
    void MakeAccessible();
    // Brings the readable text of the panes, the selected tabs and the calendar's date up to what
    // the window shows. After every render.
    void RefreshAccessibleContent();
    std::vector<wxWindow*> FocusOrder() const;
    std::vector<wxHtmlWindow*> TextPanes() const;
    void PressButton(wxWindow* button);
    void OnNavigationKey(wxKeyEvent& event);
    void ShowFocusAsHover(SkinBitmapCtrl* button);

    // Members, in the order of the window's description.
    ContentEntries ContentMap;
    std::array<std::array<bool, 32>, 13> holidayTable{};
    int holidayTableYear = 0;  // the year holidayTable was filled for
    wxDateTime dayReference;
    wxPoint dragAnchor{0, 0};
    bool movedByWindowManager = false;  // the left button's drag is the window manager's move
    wxString upperSection;
    wxString lowerSection;
    bool versionCheckPending = true;
    bool quitEnabled = false;
    bool toggleInProgress = false;
    bool fullScreenMode = false;  // set by ToggleFullScreen, whatever the window manager does
    wxRect normalRect;            // where the window was before full screen
    bool darkShown = false;  // the colour scheme shown: dark or the skin's white paper
    bool fullScreenAddedAStep = false;  // entering full screen made the font one step larger
    wxHtmlWindow* copySourcePane = nullptr;
    // The catalogue picture each image control shows: every rescale starts from it, drawn anew
    // for the control's size and screen, so a passing tiny size never leaves its remains.
    std::unordered_map<const wxWindow*, const SkinImage*> skinPictures;
    // Keys whose press this window saw and whose release is still to come.
    std::set<int> keysPressedHere;

    SkinBitmapCtrl* titleBitmap = nullptr;
    wxStaticText* dayLabel = nullptr;
    wxStaticText* nameDayLabel = nullptr;
    SkinBitmapCtrl* settingsButton = nullptr;
    SkinBitmapCtrl* infoButton = nullptr;
    SkinBitmapCtrl* minimizeButton = nullptr;
    SkinBitmapCtrl* fullScreenButton = nullptr;
    SkinBitmapCtrl* closeButton = nullptr;
    SkinBitmapCtrl* karoliButton = nullptr;
    SkinBitmapCtrl* bibliatarsulatButton = nullptr;
    SkinBitmapCtrl* kommentarButton = nullptr;
    SkinBitmapCtrl* magyarazatButton = nullptr;
    SkinBitmapCtrl* kateButton = nullptr;
    SkinBitmapCtrl* enekButton = nullptr;
    ReadingPane* bibleVersePane = nullptr;
    ReadingPane* currentVersePane = nullptr;
    ReadingPane* helpVersePane = nullptr;
    ReadingPane* upperPane = nullptr;
    ReadingPane* lowerPane = nullptr;
    SkinBitmapCtrl* goldenSayingsButton = nullptr;
    ReadingPane* goldenRefPane = nullptr;
    ReadingPane* goldenTextPane = nullptr;
    wxStaticText* goldenHeadingFill = nullptr;
    wxCalendarCtrlBase* calendar = nullptr;
    CalendarCaption* calendarCaption = nullptr;  // GTK only: the month line in Hungarian order
    SkinBitmapCtrl* fontLargerButton = nullptr;
    wxSlider* fontSlider = nullptr;
    SkinBitmapCtrl* fontSmallerButton = nullptr;

    IdleWakeUp idleWakeUp;
    bool idlePassRunning = false;
    std::shared_ptr<Clock> clock;
    std::shared_ptr<DaySource> days;

    wxDECLARE_CLASS(Lumora);
};
