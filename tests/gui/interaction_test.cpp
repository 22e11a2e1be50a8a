// The main window driven by real input: pointer and keys through the X server
// (wxUIActionSimulator, xdotool), a window manager on the display for the window modes.
#include "BuildFacts.h"
#include "GuiTestSupport.h"
#include "LumoraProbe.h"
#include "settings/SettingsStore.h"
#include "ui/CalendarCaption.h"
#include "ui/WindowManager.h"
#include "ui/skin/SkinCatalogue.h"

#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/evtloop.h>
#include <wx/ffile.h>
#include <wx/intl.h>
#include <wx/timer.h>
#include <wx/filename.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The root window keeps the check property after its window manager has gone; the check
// window itself goes with it.
bool WindowManagerRunning()
{
    // The && chain succeeds only when grep finds a window id in the root property and xprop can
    // then read that window; with no property grep fails, so the shell returns non-zero and the
    // function gives false.
    return std::system("id=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -o '0x[0-9a-f]*') && "
                       "xprop -id \"$id\" >/dev/null 2>&1") == 0;
}

// Runs one xdotool command line through the shell, e.g. "key --clearmodifiers Right".
void Xdotool(const std::string& arguments)
{
    // A failed ASSERT inside a void helper ends only this helper, not the calling test; the
    // failure is still recorded, with the arguments that were played.
    ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
}

// The desktop tests run twice: under openbox and, with this variable set, on the bare display.
bool BareDisplayWanted() { return wxGetenv("LUMORA_TEST_BARE_DISPLAY") != nullptr; }

// Screen position of the top-left corner plus half the size, in integer division: a control at
// (100,200) sized 41x20 gives (120,210).
wxPoint CentreOf(wxWindow* window) { return window->GetScreenRect().GetPosition() + window->GetSize() / 2; }

// Each test gets a private settings directory and a freshly shown main window; the suite shares
// one window manager, started only when none is running and the bare display is not asked for.
class Interaction : public ::testing::Test
{
protected:
    // When a manager is already up, or the bare display is wanted, windowManagerPid stays 0, so
    // the teardown never kills a manager this suite did not start.
    static void SetUpTestSuite()
    {
        if (WindowManagerRunning() || BareDisplayWanted())
            return;
        windowManagerPid = StartWindowManager();
        ASSERT_GT(windowManagerPid, 0);
        // The manager counts as started only once its check window exists, polled for up to five
        // seconds.
        ASSERT_TRUE(PumpUntil(WindowManagerRunning, 5000)) << "openbox did not start";
    }

    static void TearDownTestSuite()
    {
        // Only a manager this suite started is stopped; the wait lets its check window disappear
        // before the next suite tests WindowManagerRunning again.
        if (windowManagerPid > 0)
        {
            wxKill(windowManagerPid, wxSIGTERM);
            PumpUntil([] { return !WindowManagerRunning(); }, 3000);
        }
        // Reset so that a second teardown does not signal the same pid again.
        windowManagerPid = 0;
    }

    void SetUp() override
    {
        // CreateTempFileName makes a unique empty file; removing it and making a directory under
        // the same name gives a unique directory readable only by its owner.
        configHome = wxFileName::CreateTempFileName(wxFileName::GetTempDir() + "/lumora-interaction-");
        wxRemoveFile(configHome);
        ASSERT_TRUE(wxFileName::Mkdir(configHome, 0700, wxPATH_MKDIR_FULL));
        // Set before the window is built, so the settings written by the window land under
        // configHome, as the close-and-save test checks.
        wxSetEnv("XDG_CONFIG_HOME", configHome);

        // If the pointer sat over a control when the window appears, a hover face would already be
        // shown and throw off the face checks.
        simulator.MouseMove(1, 1);  // out of the window's way
        // The first idle pass (version check, download, reveal) is not under test here.
        window = LumoraProbe::NewWindow(std::make_shared<SystemClock>(), days);
        // With quitting enabled, a close quits at once; the grace-period tests set this to false
        // themselves.
        window.quitEnabled() = true;
        window.dayReference() = wxDateTime::Now();
        window->Show();
        // IsShownOnScreen is polled for up to three seconds; the extra 300 ms lets the first paint
        // and layout events run.
        ASSERT_TRUE(PumpUntil([&] { return window->IsShownOnScreen(); }, 3000));
        PumpEvents(300);
    }

    // The window may already be gone when a test closed it; the check keeps Destroy from running
    // on nothing, and the recursive Rmdir removes the settings written during the test.
    void TearDown() override
    {
        if (window)
            window->Destroy();
        PumpEvents(100);
        wxFileName::Rmdir(configHome, wxPATH_RMDIR_RECURSIVE);
    }

    // The 250 ms pump lets the enter and leave events of the move be handled before the caller
    // checks a face.
    void MoveOnto(wxWindow* target, wxPoint offset = wxPoint(0, 0))
    {
        simulator.MouseMove(CentreOf(target) + offset);
        PumpEvents(250);
    }

    void Click(wxWindow* target)
    {
        MoveOnto(target);
        simulator.MouseClick();
        PumpEvents(300);
    }

    // Raise first so the window manager gives the frame the keyboard; the key presses played by
    // xdotool go to whatever has focus, so the test stops here if the upper pane never gets it.
    void FocusReadingPane()
    {
        window->Raise();
        window.upperPane()->SetFocus();
        ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == window.upperPane(); }, 2000));
    }

    // --clearmodifiers makes xdotool lift any modifier held on the display while it types, so a
    // left-over Ctrl or Shift cannot change the key; keysym is an X keysym name such as "KP_Add".
    void PressKey(const std::string& keysym)
    {
        Xdotool("key --clearmodifiers " + keysym);
        PumpEvents(300);
    }

    // Static because it belongs to the suite-level setup, not to one test.
    static long windowManagerPid;
    wxEventLoop loop;
    // Declared after loop because it refers to it; members are destroyed in reverse order, so the
    // activator goes before the loop it activated.
    wxEventLoopActivator activateLoop{&loop};
    wxUIActionSimulator simulator;
    wxString configHome;
    // A day picked on the calendar brings what the test puts here, and nothing by default.
    const std::shared_ptr<DaysAtHand> days = std::make_shared<DaysAtHand>();
    // Declared last, so it is destroyed before the loop and the simulator.
    LumoraProbe window;
};

// 0 means this suite started no window manager.
long Interaction::windowManagerPid = 0;

// One row of the tab table: the probe's accessor for the tab control, the section name the tab
// selects, whether it sits in the upper row, and its two faces.
struct TabCase
{
    SkinBitmapCtrl*& (LumoraProbe::*tab)() const;
    const char* section;
    bool upper;
    const SkinImage& active;
    const SkinImage& inactive;
};

// Three upper-row and three lower-row tabs; the click test walks them in this order.
const TabCase kTabCases[] = {
    {&LumoraProbe::kommentarButton, "kommentar", true, imgTabKommentarActive, imgTabKommentarInactive},
    {&LumoraProbe::karoliButton, "karoli", true, imgTabKaroliActive, imgTabKaroliInactive},
    {&LumoraProbe::bibliatarsulatButton, "bibliatarsulat", true, imgTabBibliatarsulatActive,
     imgTabBibliatarsulatInactive},
    {&LumoraProbe::kateButton, "kate", false, imgTabKateActive, imgTabKateInactive},
    {&LumoraProbe::enekButton, "enek", false, imgTabEnekActive, imgTabEnekInactive},
    {&LumoraProbe::magyarazatButton, "magyarazat", false, imgTabMagyarazatActive, imgTabMagyarazatInactive},
};

}

// The reveal fades the window in once it is placed. Under a window manager the toolkit reports a new
// window shown at once but puts it up only after the manager's answer about the frame: placing must
// wait for that, or the whole fade runs before the window is on the screen.
TEST_F(Interaction, APlacedWindowIsOnTheScreen)
{
    // The fixture's window has already been shown and waited for, so a new one is made and placed
    // right after Show with no pumping in between; only PlaceOnScreen itself can have waited for
    // the window to be mapped.
    window->Destroy();
    PumpEvents(100);
    window = LumoraProbe::NewWindow(std::make_shared<SystemClock>(), days);
    window->Show();
    window.PlaceOnScreen();
    EXPECT_TRUE(IsMappedOnScreen(window));
}

TEST_F(Interaction, ClickOnEachTabSwitchesItsPaneAndTheTabFaces)
{
    // Each text is the section name followed by "-TEXT", which is what the pane check builds from
    // the section name, e.g. "karoli" gives "KAROLI-TEXT".
    window.ContentMap()["karoli"] = "KAROLI-TEXT";
    window.ContentMap()["bibliatarsulat"] = "BIBLIATARSULAT-TEXT";
    window.ContentMap()["kommentar"] = "KOMMENTAR-TEXT";
    window.ContentMap()["magyarazat"] = "MAGYARAZAT-TEXT";
    window.ContentMap()["kate"] = "KATE-TEXT";
    window.ContentMap()["enek"] = "ENEK-TEXT";

    for (const TabCase& clicked : kTabCases)
    {
        // The text of the row not clicked, taken before the click, to prove the click leaves it
        // unchanged.
        const wxString otherRowBefore = clicked.upper ? window.lowerPane()->ToText() : window.upperPane()->ToText();
        Click((window.*clicked.tab)());

        EXPECT_EQ(clicked.upper ? window.upperSection() : window.lowerSection(), clicked.section);
        wxHtmlWindow* pane = clicked.upper ? window.upperPane() : window.lowerPane();
        // Both sides are upper-cased, so the check holds however the pane renders the letters.
        EXPECT_TRUE(pane->ToText().Upper().Contains(wxString(clicked.section).Upper() + "-TEXT"))
            << clicked.section << ": " << pane->ToText();
        EXPECT_EQ(clicked.upper ? window.lowerPane()->ToText() : window.upperPane()->ToText(), otherRowBefore)
            << "the other pane is left alone";
        // Only tabs in the clicked row are checked; the clicked one, found by comparing table
        // addresses, must show its active face and the others in its row their inactive face.
        for (const TabCase& tab : kTabCases)
        {
            if (tab.upper != clicked.upper)
                continue;
            EXPECT_TRUE(ShowsFace((window.*tab.tab)(), &tab == &clicked ? tab.active : tab.inactive))
                << "after a click on " << clicked.section << ", the tab of " << tab.section;
        }
    }
}

TEST_F(Interaction, HoverLightsATabAndLeavingPutsItBackUnlessItIsCurrent)
{
    // The test starts from bibliatarsulat as the current upper section; the rest assumes it.
    ASSERT_EQ(window.upperSection(), "bibliatarsulat");
    MoveOnto(window.karoliButton());
    EXPECT_TRUE(ShowsFace(window.karoliButton(), imgTabKaroliActive));
    // Moving onto the calendar leaves the tab, so the hover face must go back and the hover must
    // not have switched the section.
    MoveOnto(window.calendar());
    EXPECT_TRUE(ShowsFace(window.karoliButton(), imgTabKaroliInactive));
    EXPECT_EQ(window.upperSection(), "bibliatarsulat");

    // The current tab keeps its active face even after the pointer leaves it.
    MoveOnto(window.bibliatarsulatButton());
    MoveOnto(window.calendar());
    EXPECT_TRUE(ShowsFace(window.bibliatarsulatButton(), imgTabBibliatarsulatActive));
}

TEST_F(Interaction, CloseButtonHoverWaitsForTheGracePeriod)
{
    // With quitting not yet enabled the close button must not react to hover.
    window.quitEnabled() = false;
    const wxImage before = window.closeButton()->GetBitmap().ConvertToImage();
    MoveOnto(window.closeButton());
    const wxImage during = window.closeButton()->GetBitmap().ConvertToImage();
    // Compares the raw RGB bytes of the two faces, width times height times three; equal bytes
    // mean the hover changed nothing.
    EXPECT_EQ(memcmp(before.GetData(), during.GetData(), size_t(before.GetWidth()) * before.GetHeight() * 3), 0);
    MoveOnto(window.calendar());

    // Once quitting is enabled, hover and leave switch between the hover and normal faces.
    window.quitEnabled() = true;
    MoveOnto(window.closeButton());
    EXPECT_TRUE(ShowsFace(window.closeButton(), imgCloseHover));
    MoveOnto(window.calendar());
    EXPECT_TRUE(ShowsFace(window.closeButton(), imgCloseNormal));
}

TEST_F(Interaction, KeypadPlusAndMinusStepTheFontButTheMainKeyboardsDoNot)
{
    // Trace: 5, keypad plus gives 6, plus, Shift+equal and minus from the main keys leave 6, two
    // keypad minus give 4.
    window.fontSlider()->SetValue(5);
    FocusReadingPane();
    PressKey("KP_Add");
    EXPECT_EQ(window.fontSlider()->GetValue(), 6);
    PressKey("plus");
    PressKey("shift+equal");
    EXPECT_EQ(window.fontSlider()->GetValue(), 6);
    PressKey("minus");
    EXPECT_EQ(window.fontSlider()->GetValue(), 6);
    PressKey("KP_Subtract");
    PressKey("KP_Subtract");
    EXPECT_EQ(window.fontSlider()->GetValue(), 4);
}

TEST_F(Interaction, ArrowKeysCrossTheYearAndTheFeastDaysFollow)
{
    std::vector<wxDateTime> fetched;
    // Records each day the window asks for, so the test can count the loads each key step causes.
    days->onMerge = [&](const wxDateTime& day, ContentEntries&) { fetched.push_back(day.GetDateOnly()); };
    window.calendar()->SetDate(wxDateTime(31, wxDateTime::Dec, 2009));
    // Builds the holiday marks for 2009, the year of the date just set.
    window.ComputeHolidayTable();
    FocusReadingPane();

    // GetAttr takes a day of the shown month; a day with no attribute counts as not a holiday.
    auto holiday = [&](int day) {
        const wxCalendarDateAttr* attr = window.calendar()->GetAttr(day);
        return attr && attr->IsHoliday();
    };

    // Right from 31 December must cross into 2010 and rebuild the holiday table for the new year.
    PressKey("Right");
    EXPECT_EQ(window.calendar()->GetDate().GetDateOnly(), wxDateTime(1, wxDateTime::Jan, 2010));
    EXPECT_EQ(window.holidayTableYear(), 2010);
    EXPECT_TRUE(holiday(1));
    EXPECT_TRUE(holiday(3)) << "3 January 2010 is a Sunday";
    EXPECT_FALSE(holiday(4)) << "4 January 2010 is a Monday (it was 2009's first Sunday)";
    EXPECT_FALSE(holiday(2)) << "a Saturday keeps no weekend look";

    // Left crosses back into 2009, and the marks must be those of 2009 again.
    PressKey("Left");
    EXPECT_EQ(window.calendar()->GetDate().GetDateOnly(), wxDateTime(31, wxDateTime::Dec, 2009));
    EXPECT_EQ(window.holidayTableYear(), 2009);
    EXPECT_TRUE(holiday(27));
    EXPECT_FALSE(holiday(26));
    EXPECT_TRUE(holiday(24));
    EXPECT_TRUE(holiday(31));

    PressKey("KP_Left");  // the keypad's arrows are not day keys
    EXPECT_EQ(window.calendar()->GetDate().GetDateOnly(), wxDateTime(31, wxDateTime::Dec, 2009));

    // Exactly two loads, in order: one for each arrow step and none for the keypad arrow or for
    // the date set before the presses.
    const std::vector<wxDateTime> expected = {wxDateTime(1, wxDateTime::Jan, 2010),
                                              wxDateTime(31, wxDateTime::Dec, 2009)};
    EXPECT_EQ(fetched, expected) << "each day step loads its day once";
}

TEST_F(Interaction, CtrlWheelStepsTheFontAndThePlainWheelDoesNot)
{
    // Eighty paragraphs make the page taller than the pane, so a plain wheel turn could scroll it.
    wxString chapter;  // long enough to scroll at every step
    for (int verse = 1; verse <= 80; ++verse)
        chapter += wxString::Format("<p>%d. verse of a long chapter</p>", verse);
    window.ContentMap()[window.upperSection()] = chapter;
    window.RenderPages(Both);
    window.fontSlider()->SetValue(5);
    MoveOnto(window.upperPane());
    // X button 4 is the wheel turned away from the user, 5 towards.
    Xdotool("keydown ctrl click 4 keyup ctrl");  // away from the user
    PumpEvents(300);
    // Trace: 5, one Ctrl wheel-up gives 6, then two Ctrl wheel-downs give 4.
    EXPECT_EQ(window.fontSlider()->GetValue(), 6);
    Xdotool("keydown ctrl click 5 click 5 keyup ctrl");  // towards the user
    PumpEvents(300);
    EXPECT_EQ(window.fontSlider()->GetValue(), 4);
    EXPECT_EQ(window.upperPane()->GetViewStart().y, 0) << "a font step scrolled the page as well";
    // Without Ctrl the wheel only scrolls, so the font stays at 4.
    Xdotool("click 4 click 5");
    PumpEvents(300);
    EXPECT_EQ(window.fontSlider()->GetValue(), 4);
}

TEST_F(Interaction, DraggingTheTitleMovesTheWindowByThePointersMovement)
{
    const wxPoint before = window->GetPosition();
    MoveOnto(window.titleBitmap());
    simulator.MouseDown();
    PumpEvents(100);
    // The start is read from the real pointer after the press, not computed from the centre, so
    // the offsets are measured from where the pointer truly is.
    const wxPoint start = wxGetMousePosition();
    for (int step = 1; step <= 6; ++step)
    {
        // Six steps of (10,7) end at (60,42) from the start.
        simulator.MouseMove(start + wxPoint(10 * step, 7 * step));
        PumpEvents(60);
    }
    simulator.MouseUp();
    // The window manager applies moves on its own time, so the position is polled rather than read
    // once; it must have moved by exactly (60,42).
    ASSERT_TRUE(PumpUntil([&] { return window->GetScreenPosition() == before + wxPoint(60, 42); }, 2000))
        << "window at " << window->GetScreenPosition().x << "," << window->GetScreenPosition().y;
}

TEST_F(Interaction, DoubleClickTogglesFullScreenAndBackWithTheFontStep)
{
    // Stay-on-top is turned off both in the settings and on the frame, so the test can see full
    // screen set it and the way back clear it.
    SetSetting(setting::alwaysOnTop, "false");
    window->SetWindowStyleFlag(window->GetWindowStyleFlag() & ~wxSTAY_ON_TOP);
    window.fontSlider()->SetValue(5);
    const wxSize normalSize = window->GetSize();

    MoveOnto(window.titleBitmap());
    simulator.MouseDblClick();
    ASSERT_TRUE(PumpUntil([&] { return window.fullScreenMode() && !window.toggleInProgress(); }, 5000));
    // Full screen fills the client area of the display that holds the window.
    EXPECT_EQ(window->GetRect(), wxDisplay(window.get()).GetClientArea());
    // Full screen steps the font one up, from 5 to 6.
    EXPECT_EQ(window.fontSlider()->GetValue(), 6);
    EXPECT_TRUE(window->GetWindowStyleFlag() & wxSTAY_ON_TOP);
    EXPECT_EQ(window.fullScreenButton()->GetToolTipText(), wxString::FromUTF8("Normál méret, 80% (Enter)"));

    // Dragging does nothing in full screen.
    const wxPoint fullScreenPosition = window->GetPosition();
    // The drag starts 50 pixels left of the title's centre.
    MoveOnto(window.titleBitmap(), wxPoint(-50, 0));
    simulator.MouseDragDrop(wxGetMousePosition(), wxGetMousePosition() + wxPoint(40, 40));
    PumpEvents(300);
    EXPECT_EQ(window->GetPosition(), fullScreenPosition);

    MoveOnto(window.titleBitmap());
    simulator.MouseDblClick();
    ASSERT_TRUE(PumpUntil([&] { return !window.fullScreenMode() && !window.toggleInProgress(); }, 5000));
    // The window manager may resize after the mode flag has changed, so the size is waited for
    // before it is checked.
    PumpUntil([&] { return window->GetSize() == normalSize; }, 2000);
    EXPECT_EQ(window->GetSize(), normalSize);
    // Back from full screen the font returns to the step it had before, 5.
    EXPECT_EQ(window.fontSlider()->GetValue(), 5);
    EXPECT_FALSE(window->GetWindowStyleFlag() & wxSTAY_ON_TOP);
    EXPECT_EQ(window.fullScreenButton()->GetToolTipText(), wxString::FromUTF8("Teljes képernyő (Enter)"));
}

TEST_F(Interaction, CloseDuringTheGracePeriodMinimisesAndLaterQuitsAndSaves)
{
    // Revealed three seconds ago: two seconds of grace are left.
    window.quitEnabled() = false;
    // The grace period is measured from dayReference, so a reference three seconds old leaves part
    // of it to run.
    window.dayReference() = wxDateTime::Now() - wxTimeSpan::Seconds(3);
    Click(window.closeButton());
    ASSERT_TRUE(PumpUntil([&] { return window->IsIconized(); }, 3000)) << "a close in the grace period minimises";
    // Minimised, not closed: the window object still exists.
    ASSERT_TRUE(window);

    // The system's close request (Alt+F4, taskbar) in the grace period is refused the same way.
    window->Iconize(false);
    ASSERT_TRUE(PumpUntil([&] { return !window->IsIconized(); }, 3000));
    // The restore may take long enough for the grace period to end; the refused close is only
    // checked while it is still running.
    if (!window.quitEnabled())
    {
        // Close returns false when the close is refused, and the window must still be there
        // afterwards.
        EXPECT_FALSE(window->Close());
        PumpEvents(300);
        EXPECT_TRUE(window);
    }

    // The idle passes end the grace period on their own.
    ASSERT_TRUE(PumpUntil([&] { return window.quitEnabled(); }, 6000));
    if (window->IsIconized())
    {
        window->Iconize(false);
        PumpUntil([&] { return !window->IsIconized(); }, 3000);
    }
    // These values must reach the settings file when the close quits.
    window.fontSlider()->SetValue(7);
    window.upperSection() = "karoli";
    Click(window.closeButton());
    // The fixture's window reference goes false once the frame is destroyed.
    ASSERT_TRUE(PumpUntil([&] { return !window; }, 3000)) << "the window is gone";

    ASSERT_TRUE(wxFileName::FileExists(SettingsFilePath())) << SettingsFilePath();
    EXPECT_TRUE(SettingsFilePath().StartsWith(configHome));
    // Drops the settings held in memory and reads them back from the file, so the checks see only
    // what was saved.
    TheSettings().clear();
    InitSettings();
    EXPECT_EQ(GetSettingInt(setting::fontSize), 7);
    // With karoli as the upper section at the close, the saved favoriteBible must read 1.
    EXPECT_EQ(GetSettingInt(setting::favoriteBible), 1);
}

TEST_F(Interaction, CrossFadeEndsOnTheTargetFace)
{
    const auto start = std::chrono::steady_clock::now();
    // The face is checked straight after the call with no pumping, so the whole fade must have run
    // inside it.
    window.CrossFadeBitmap(window.karoliButton(), &imgTabKaroliActive);
    const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start);
    EXPECT_TRUE(ShowsFace(window.karoliButton(), imgTabKaroliActive));
    // The time is written to the test's report as a property, not checked against a limit.
    RecordProperty("crossFadeMicroseconds", int(elapsed.count()));
}

TEST_F(Interaction, FullScreenToggleThereAndBack)
{
    window.fontSlider()->SetValue(5);
    const wxSize normalSize = window->GetSize();
    for (bool toFullScreen : {true, false})
    {
        const auto start = std::chrono::steady_clock::now();
        // The checks run straight after the call, so the whole toggle, sizing included, must be
        // done when it returns.
        window.ToggleFullScreen();
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - start);
        RecordProperty(toFullScreen ? "toFullScreenMilliseconds" : "toNormalMilliseconds", int(elapsed.count()));
        EXPECT_EQ(window->GetRect() == wxDisplay(window.get()).GetClientArea(), toFullScreen);
        EXPECT_EQ(window.fullScreenMode(), toFullScreen);
        // Font 6 in full screen and back to 5 in the normal size.
        EXPECT_EQ(window.fontSlider()->GetValue(), toFullScreen ? 6 : 5);
        EXPECT_EQ(window->GetSize() == normalSize, !toFullScreen);
        // The strips were stretched to the new size before the window came back.
        for (wxWindow* child : window->GetChildren())
        {
            // Only the skin image controls are checked: each bitmap must be exactly as large as
            // its control.
            auto* image = dynamic_cast<SkinBitmapCtrl*>(child);
            if (image)
            {
                EXPECT_EQ(image->GetBitmap().GetSize(), image->GetSize()) << "image control " << image->GetId();
            }
        }
    }
}

// A browser stand-in on the PATH that writes down the address it was asked to open.
class BrowserPages : public Interaction
{
protected:
    // Writes an executable xdg-open script under configHome/bin and puts that directory first on
    // PATH, so a lookup of xdg-open finds the script before any other; the script stores its first
    // argument in openedFile.
    void SetUp() override
    {
        Interaction::SetUp();
        wxGetEnv("PATH", &savedPath);
        const wxString bin = configHome + "/bin";
        wxFileName::Mkdir(bin, 0700, wxPATH_MKDIR_FULL);
        openedFile = configHome + "/opened.txt";
        wxFFile script(bin + "/xdg-open", "w");
        // printf with '%s' writes the address as it is, with no newline, so Opened can compare it
        // exactly.
        script.Write("#!/bin/sh\nprintf '%s' \"$1\" > '" + openedFile + "'\n");
        script.Close();
        wxExecute("chmod +x " + bin + "/xdg-open", wxEXEC_SYNC);
        wxSetEnv("PATH", bin + ":" + savedPath);
    }

    // PATH is restored before the base teardown removes the directory it points into.
    void TearDown() override
    {
        wxSetEnv("PATH", savedPath);
        Interaction::TearDown();
    }

    // Waits up to three seconds for the script to have run; if it never did, ReadAll fails and the
    // empty text makes the caller's comparison fail.
    wxString Opened()
    {
        wxString text;
        PumpUntil([&] { return wxFileName::FileExists(openedFile); }, 3000);
        wxFFile(openedFile).ReadAll(&text);
        return text;
    }

    wxString savedPath;
    wxString openedFile;
};

TEST_F(BrowserPages, GoldenSayingsOpensItsPageThenMinimises)
{
    Click(window.goldenSayingsButton());
    EXPECT_EQ(Opened(), ContentServerUrl() + "aranymondasok.php");
    EXPECT_TRUE(PumpUntil([&] { return window->IsIconized(); }, 3000));
}

TEST_F(BrowserPages, InfoButtonMinimisesAndOpensTheWebSite)
{
    Click(window.infoButton());
    EXPECT_EQ(Opened(), WebSiteUrl());
    EXPECT_TRUE(PumpUntil([&] { return window->IsIconized(); }, 3000));
}

namespace {

// What the display shows in a rectangle of the screen, read from the X server as another
// program sees it (the toolkit's screen context hands back an older picture on GTK 3).
wxImage ScreenPixels(const wxRect& rect)
{
    // CreateTempFileName makes an empty file; ".png" is added for the capture, so both names are
    // removed at the end, the base one found again with BeforeLast('.').
    const wxString file = wxFileName::CreateTempFileName("lumora-screen-") + ".png";
    // A rectangle at (10,20) sized 30x40 becomes "-crop 30x40+10+20" of the root window.
    const wxString command = wxString::Format("import -window root -crop %dx%d+%d+%d '%s'", rect.width,
                                              rect.height, rect.x, rect.y, file);
    wxImage shot;
    // When the capture command fails, the returned image is not valid; callers check IsOk.
    if (std::system(command.utf8_str()) == 0)
        shot.LoadFile(file, wxBITMAP_TYPE_PNG);
    wxRemoveFile(file);
    wxRemoveFile(file.BeforeLast('.'));
    return shot;
}

// Faults a reader meets on a real desktop: run under openbox, and once more on the bare display.
class Desktop : public Interaction
{
protected:
    // Plays xdotool `keys` a moment later, when the test is inside a dialog's or a menu's own
    // loop; run aside, so that the loop goes on while they play.
    void PlayKeysLater(const std::string& keys, int milliseconds)
    {
        // The lambda keeps its own copy of keys; wxEXEC_ASYNC starts xdotool as a separate
        // process, so the dialog's or the menu's loop keeps dispatching while the keys arrive.
        pendingKeys.Bind(wxEVT_TIMER, [keys](wxTimerEvent&) { wxExecute("xdotool " + keys, wxEXEC_ASYNC); });
        // Fires once; the timer runs inside whichever loop is active at that moment, including a
        // modal one.
        pendingKeys.StartOnce(milliseconds);
    }

    wxDateTime ShownDay() const { return window.calendar()->GetDate().GetDateOnly(); }

    wxTimer pendingKeys;
};

}

TEST_F(Desktop, TheTitleRowShowsTheTitlePicture)
{
    // Raised so no other window covers the title row in the screen capture.
    window->Raise();
    PumpEvents(300);
    const wxRect title = window.titleBitmap()->GetScreenRect();
    const wxImage picture = LoadSkinBitmap(imgHeader).ConvertToImage();
    // The control must be exactly the picture's size, or the pixel comparisons below would compare
    // different areas.
    ASSERT_EQ(title.GetSize(), picture.GetSize());
    EXPECT_TRUE(SamePixels(window.titleBitmap()->GetBitmap().ConvertToImage(), picture));
    // The control's own bitmap can match while the screen shows something else, so the display is
    // read too.
    EXPECT_TRUE(SamePixels(ScreenPixels(title), picture)) << "title at " << title.x << "," << title.y;
}

TEST_F(Desktop, EscThatClosesTheSettingsDialogLeavesTheWindowAsItWas)
{
    FocusReadingPane();
    // Held as a hand holds it: the press closes the dialog, the release comes when it is gone.
    PlayKeysLater("keydown Escape sleep 0.5 keyup Escape", 1200);
    // The dialog opens on F2 and runs its own loop; the Esc is played by the timer 1.2 seconds
    // later from inside that loop.
    PressKey("F2");  // the dialog runs on the release, until the Esc closes it
    PumpEvents(1000);
    // The release of the Esc arrives after the dialog is gone; it must not minimise or hide the
    // main window.
    EXPECT_FALSE(window->IsIconized());
    EXPECT_TRUE(window->IsShownOnScreen());
}

TEST_F(Desktop, EscThatClosesThePaneMenuLeavesTheWindowAsItWas)
{
    MoveOnto(window.upperPane());
    // The Esc is played 800 ms later from inside the menu's loop.
    PlayKeysLater("key Escape", 800);
    // Right-click on the upper pane opens its menu.
    simulator.MouseClick(wxMOUSE_BTN_RIGHT);  // the menu runs until the Esc closes it
    PumpEvents(1000);
    EXPECT_FALSE(window->IsIconized());
}

TEST_F(Desktop, AfterACalendarClickRightMovesOneDayAndKeypadPlusStepsTheFont)
{
    Click(window.calendar());
    // Whatever day the click picked is the base; the steps below are measured from it.
    const wxDateTime clicked = ShownDay();
    PressKey("Right");
    EXPECT_EQ(ShownDay(), clicked + wxDateSpan::Day());
    PressKey("Left");
    EXPECT_EQ(ShownDay(), clicked);

    window.fontSlider()->SetValue(5);
    PressKey("KP_Add");
    EXPECT_EQ(window.fontSlider()->GetValue(), 6);
    // A keypad key must not move the calendar: the year, and later the day, stay as they were.
    EXPECT_EQ(ShownDay().GetYear(), clicked.GetYear());
    PressKey("KP_Subtract");
    EXPECT_EQ(window.fontSlider()->GetValue(), 5);
    EXPECT_EQ(ShownDay(), clicked);
}

TEST_F(Desktop, ShortcutsWorkAfterAClickOnTheReferenceOrTheVerseRow)
{
    window.fontSlider()->SetValue(5);
    // Each of these three panes is clicked in turn, and the day and font keys must still work
    // after it.
    for (wxHtmlWindow* clicked : {window.goldenRefPane(), window.bibleVersePane(), window.helpVersePane()})
    {
        Click(clicked);
        const wxDateTime before = ShownDay();
        PressKey("Right");
        EXPECT_EQ(ShownDay(), before + wxDateSpan::Day()) << clicked->GetId();
        PressKey("KP_Add");
        PressKey("KP_Subtract");
        // One keypad plus and one minus from 5 must come back to 5.
        EXPECT_EQ(window.fontSlider()->GetValue(), 5) << clicked->GetId();
        PressKey("KP_Add");
        EXPECT_EQ(window.fontSlider()->GetValue(), 6) << clicked->GetId();
        // Reset so the next pane starts from 5 again.
        window.fontSlider()->SetValue(5);
    }
}

TEST_F(Desktop, EveryFontStepRendersEachReadingPaneAtASizeOfItsOwn)
{
    // Content for the upper section, the lower section and the golden text pane; each pane is
    // checked separately.
    window.ContentMap()["bibliatarsulat"] = "<p>Kezdetben volt az Ige.</p>";
    window.ContentMap()["magyarazat"] = "<p>A hegyekre emelem szemeimet.</p>";
    window.ContentMap()["goldenphrase_bibliatarsulat"] = "Az Ur az en pasztorom.";
    for (wxHtmlWindow* pane : {window.upperPane(), window.lowerPane(), window.goldenTextPane()})
    {
        // Starting at 0 means step 1 must already give a rendered height above zero.
        int previousHeight = 0;
        for (int step = 1; step <= 8; ++step)
        {
            window.fontSlider()->SetValue(step);
            window.RenderPages(Both);
            const int height = pane->GetInternalRepresentation()->GetHeight();
            // Each step must make the rendered page strictly taller than the step before, for
            // every one of the eight steps.
            EXPECT_GT(height, previousHeight) << "pane " << pane->GetId() << ", step " << step;
            previousHeight = height;
        }
    }
}

TEST_F(Desktop, FullScreenAtTheTopStepComesBackAtTheTopStep)
{
    // Step 8 is the top step: min(8 + 1, 8) keeps full screen at 8, and the way back must return
    // to 8, not 7; step 5 goes to 6 and back to 5.
    for (int step : {8, 5})
    {
        window.fontSlider()->SetValue(step);
        PressKey("Return");
        ASSERT_TRUE(PumpUntil([&] { return window.fullScreenMode() && !window.toggleInProgress(); }, 5000));
        EXPECT_EQ(window.fontSlider()->GetValue(), std::min(step + 1, 8));
        PressKey("Return");
        ASSERT_TRUE(PumpUntil([&] { return !window.fullScreenMode() && !window.toggleInProgress(); }, 5000));
        EXPECT_EQ(window.fontSlider()->GetValue(), step);
    }
}

TEST_F(Desktop, TheCalendarHeadsItsMonthInHungarian)
{
    wxLocale hungarian;
    // The test needs the Hungarian locale installed and stops here without it.
    ASSERT_TRUE(hungarian.Init(wxLANGUAGE_HUNGARIAN, wxLOCALE_LOAD_DEFAULT));
    window.calendar()->SetDate(wxDateTime(16, wxDateTime::Dec, 2026));
    // SetDate alone sends no change event, so the change is fired by hand to update the caption.
    window.FireDateChanged();
    EXPECT_EQ(window.calendarCaption()->Text(), "2026. december");
    window.calendar()->SetDate(wxDateTime(31, wxDateTime::Dec, 2026));
    window.FireDateChanged();
    // Right from 31 December 2026 crosses into January 2027, and the caption must follow.
    PressKey("Right");
    EXPECT_EQ(window.calendarCaption()->Text(), wxString::FromUTF8("2027. január"));
    // Over the middle of the calendar's own month line, clear of its arrows.
    const wxRect caption = window.calendarCaption()->GetScreenRect();
    const wxRect calendar = window.calendar()->GetScreenRect();
    // The caption lies inside the calendar, level with its top, and at least 15 pixels in from
    // each side.
    EXPECT_TRUE(calendar.Contains(caption));
    EXPECT_EQ(caption.GetTop(), calendar.GetTop());
    EXPECT_GT(caption.GetLeft(), calendar.GetLeft() + 15);
    EXPECT_LT(caption.GetRight(), calendar.GetRight() - 15);
}

TEST_F(Desktop, ADragThatEndsWhereItStartedLeavesTheWindowWhereItWas)
{
    // Three drags in a row, each checked against the position where it began.
    for (int drag = 0; drag < 3; ++drag)
    {
        const wxPoint before = window->GetScreenPosition();
        MoveOnto(window.titleBitmap());
        const wxPoint start = wxGetMousePosition();
        simulator.MouseDown();
        PumpEvents(100);
        // The pointer goes out to (90,70) and back to the exact start; the window must end where
        // it began.
        for (const wxPoint& offset : {wxPoint(40, 30), wxPoint(90, 70), wxPoint(30, 20), wxPoint(0, 0)})
        {
            simulator.MouseMove(start + offset);
            PumpEvents(80);
        }
        simulator.MouseUp();
        PumpEvents(300);
        EXPECT_EQ(window->GetScreenPosition(), before) << "drag " << drag;
    }
}

namespace {

// A running event loop, as the program has: GTK lays out and draws on its frame clock.
void RunEventLoopFor(int milliseconds)
{
    // A real running loop, stopped by a one-shot timer after the given time; Run returns once Exit
    // is called.
    wxGUIEventLoop running;
    wxTimer stop;
    stop.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { running.Exit(); });
    stop.StartOnce(milliseconds);
    running.Run();
}

// Rows from the slider's top to the first row of its white knob, as the display shows it.
int KnobOffset(wxSlider* slider)
{
    // The slider as the display shows it; the middle column is scanned from the top down.
    const wxImage shot = ScreenPixels(slider->GetScreenRect());
    const int x = shot.GetWidth() / 2;
    // The first pure white pixel marks the knob's top row, e.g. a knob starting 37 rows down gives
    // 37.
    for (int y = 0; y < shot.GetHeight(); ++y)
        if (shot.GetRed(x, y) == 255 && shot.GetGreen(x, y) == 255 && shot.GetBlue(x, y) == 255)
            return y;
    // No white pixel in the column, which is also what a failed capture gives, since its image has
    // no rows.
    return -1;
}

}

TEST_F(Desktop, TheSliderKnobShowsTheCurrentStepAfterEveryKindOfChange)
{
    // Stay-on-top is set off before the steps, so the window comes back from full screen without
    // it.
    SetSetting(setting::alwaysOnTop, "false");
    window.fontSlider()->SetValue(5);
    window.RenderPages(Both);
    std::map<int, int> knobOffsetOfStep;
    // Runs the loop so GTK draws, then reads the step and the knob row; a row seen before for the
    // same step must be seen again.
    auto look = [&](const char* change) {
        RunEventLoopFor(400);
        const int step = window.fontSlider()->GetValue();
        const int offset = KnobOffset(window.fontSlider());
        // An ASSERT inside the lambda ends only this call of the lambda, not the test.
        ASSERT_GE(offset, 0) << "no knob to be seen after " << change;
        const auto seen = knobOffsetOfStep.find(step);
        if (seen != knobOffsetOfStep.end())
        {
            EXPECT_EQ(offset, seen->second) << "step " << step << " after " << change;
        }
        knobOffsetOfStep[step] = offset;
    };

    // Trace of steps: start 5, keypad plus 6, Ctrl wheel 7, the smaller button 6, keypad minus 5,
    // full screen 6, back 5.
    look("start");
    FocusReadingPane();
    PressKey("KP_Add");
    look("a key");
    MoveOnto(window.upperPane());
    Xdotool("keydown ctrl click 4 keyup ctrl");
    look("the wheel");
    Click(window.fontSmallerButton());
    look("a button");
    FocusReadingPane();
    PressKey("KP_Subtract");
    look("a key");
    PressKey("Return");
    ASSERT_TRUE(PumpUntil([&] { return window.fullScreenMode() && !window.toggleInProgress(); }, 5000));
    look("full screen");
    PressKey("Return");
    ASSERT_TRUE(PumpUntil([&] { return !window.fullScreenMode() && !window.toggleInProgress(); }, 5000));
    look("back from full screen");

    // Five, six and seven are the only steps the trace above reaches.
    ASSERT_EQ(knobOffsetOfStep.size(), 3u);  // steps 5, 6 and 7
    // Larger than any knob row, so the first step always passes.
    int previousOffset = 1 << 20;
    for (const auto& [step, offset] : knobOffsetOfStep)
    {
        // The map runs in rising step order, and each higher step must put its knob on a smaller
        // row, higher up the slider.
        EXPECT_LT(offset, previousOffset) << "step " << step << " is drawn higher than the one below it";
        previousOffset = offset;
    }
}

namespace {

// One day to show, with the day label and name-day text the loaded content carries for it.
struct ShownDayText
{
    wxDateTime day;
    const char* dayLabel;
    const char* nameDay;
};

}

// On some days the columns moved and the strips were left at their old sizes: nothing of
// the frame may follow the text of the day.
TEST_F(Desktop, SteppingThroughDaysMovesNoColumnAndLeavesTheStripsAsTheyWere)
{
    // Days with labels of different lengths; the frame must not change for any of them.
    const ShownDayText shownDays[] = {
        {wxDateTime(24, wxDateTime::Dec, 2026), "2026. december 24., csütörtök", "Ádám, Éva"},
        {wxDateTime(25, wxDateTime::Dec, 2026), "2026. december 25., péntek", "Eugénia"},
        {wxDateTime(29, wxDateTime::Dec, 2026), "2026. december 29., kedd", "Tamás, Dávid"},
        {wxDateTime(1, wxDateTime::Jan, 2027), "2027. január 1., péntek", "Újév, Fruzsina, Aglája"},
        {wxDateTime(17, wxDateTime::Jan, 2027), "2027. január 17., vasárnap", "Antal, Antónia"},
        {wxDateTime(28, wxDateTime::Mar, 2027), "2027. március 28., vasárnap, Húsvét", "Gedeon, Johanna"},
    };
    // Fills the "day" and "nameday" entries only for the days in the table; other days get nothing
    // added.
    days->onMerge = [&](const wxDateTime& day, ContentEntries& content) {
        for (const ShownDayText& shown : shownDays)
            if (shown.day.IsSameDate(day))
            {
                content["day"] = wxString::FromUTF8(shown.dayLabel);
                content["nameday"] = wxString::FromUTF8(shown.nameDay);
            }
    };
    // SetDate sends no change event, so it is fired by hand; the running loop then lets GTK lay
    // out and draw the day.
    auto showDay = [&](const wxDateTime& day) {
        window.calendar()->SetDate(day);
        window.FireDateChanged();
        RunEventLoopFor(400);
    };
    // The parts of the frame are the skin image controls, the HTML panes and the calendar.
    std::vector<wxWindow*> frameParts;
    for (wxWindow* child : window->GetChildren())
        if (dynamic_cast<SkinBitmapCtrl*>(child) || dynamic_cast<wxHtmlWindow*>(child) || child == window.calendar())
            frameParts.push_back(child);

    window->Raise();
    // The first day is the baseline for every position and every strip's pixels.
    showDay(shownDays[0].day);
    std::vector<wxRect> placed;
    for (wxWindow* part : frameParts)
        placed.push_back(part->GetRect());
    const wxImage before = ScreenPixels(window->GetScreenRect());
    ASSERT_TRUE(before.IsOk());

    // The first day is shown again too, after the later ones, so it is checked against itself.
    for (const ShownDayText& shown : shownDays)
    {
        showDay(shown.day);
        const wxImage after = ScreenPixels(window->GetScreenRect());
        ASSERT_TRUE(after.IsOk());
        for (size_t i = 0; i < frameParts.size(); ++i)
        {
            EXPECT_EQ(frameParts[i]->GetRect(), placed[i])
                << shown.dayLabel << ": control " << frameParts[i]->GetId() << " moved to " << frameParts[i]->GetRect().x << "," << frameParts[i]->GetRect().y << " " << frameParts[i]->GetRect().width << "x" << frameParts[i]->GetRect().height << " from " << placed[i].x << "," << placed[i].y << " " << placed[i].width << "x" << placed[i].height;
            auto* strip = dynamic_cast<SkinBitmapCtrl*>(frameParts[i]);
            // Only a strip still in its place has its pixels compared; a moved strip is already
            // reported by the position check.
            if (strip && frameParts[i]->GetRect() == placed[i])
            {
                EXPECT_TRUE(SamePixels(after.GetSubImage(placed[i]), before.GetSubImage(placed[i])))
                    << shown.dayLabel << ": strip " << strip->GetId() << " at " << placed[i].x << "," << placed[i].y;
            }
        }
    }
}

namespace {

// Each channel is scaled to 0..1 and linearised, then weighted; white gives 1.0 since every
// channel gives 1 and the weights add up to 1, black gives 0.
double RelativeLuminance(const wxColour& colour)
{
    auto channel = [](unsigned char value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.Red()) + 0.7152 * channel(colour.Green()) + 0.0722 * channel(colour.Blue());
}

// The brighter luminance plus 0.05 over the darker plus 0.05, so the order of the two colours does
// not matter; white on black gives 1.05 / 0.05 = 21.
double Contrast(const wxColour& a, const wxColour& b)
{
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Counts each RGB triple under one number, e.g. (0x9D, 0xB8, 0xFF) becomes 0x9DB8FF, then takes
// the most counted; among equal counts max_element keeps the first, the lowest number.
wxColour MostCommonColour(const wxImage& image)
{
    std::map<unsigned long, int> counts;
    const unsigned char* rgb = image.GetData();
    for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i, rgb += 3)
        ++counts[(unsigned long)rgb[0] << 16 | rgb[1] << 8 | rgb[2]];
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    // Unpacks the winning number back into its red, green and blue bytes.
    return wxColour(most->first >> 16, (most->first >> 8) & 0xff, most->first & 0xff);
}

}

TEST_F(Desktop, DarkColoursMakeTheWholeReadingAreaDarkAndEveryTextReadable)
{
    // Replaces the whole content map, so only these entries are shown.
    window.ContentMap() = {{"bibleverse", "<center><b>Szemeimet a hegyekre emelem</b></center>"},
                          {"currentbibleverse", "Zsolt 121,1-8"}, {"helpbibleverse", "<i>Zsolt 124,8</i>"},
                          {"bibliatarsulat", "<p>A hegyekre emelem szemeimet.</p>"},
                          {"magyarazat", "<p>Magyarazat.</p>"}, {"goldenphraseverse", "Zsolt 48,2"},
                          {"goldenphraseverse_bibliatarsulat", "t.php"}, {"goldenphrase_bibliatarsulat", "Nagy az Ur!"}};
    SetSetting(setting::darkBackground, "true");
    window.RenderPages(Both);
    window->Raise();
    RunEventLoopFor(500);
    const wxImage dark = ScreenPixels(window->GetScreenRect());
    ASSERT_TRUE(dark.IsOk());

    // Everything below the tabs is reading area: each part is dark where it is not text, or the
    // window's own blue around the frame.
    const int readingTop = window.karoliButton()->GetRect().GetBottom() + 1;
    std::vector<wxWindow*> readingParts;
    // A part counts if it starts at or below the tab row, ends left of the font slider, is shown
    // and has a non-empty size.
    for (wxWindow* child : window->GetChildren())
        if (child->GetRect().GetTop() >= readingTop && child->GetRect().GetRight() < window.fontSlider()->GetRect().x &&
            child->IsShown() && child->GetSize().x > 0 && child->GetSize().y > 0)
            readingParts.push_back(child);
    // More than twenty parts must be found, so the filter cannot pass by matching almost nothing.
    ASSERT_GT(readingParts.size(), 20u);
    for (wxWindow* part : readingParts)
    {
        const wxColour background = MostCommonColour(dark.GetSubImage(part->GetRect()));
        // A part passes if its most common colour is dark, with luminance under 0.05, or is the
        // skin's background colour.
        EXPECT_TRUE(RelativeLuminance(background) < 0.05 || background == Lumora::SkinBackgroundColour())
            << "control " << part->GetId() << " at " << part->GetRect().x << "," << part->GetRect().y << " shows "
            << background.GetAsString(wxC2S_HTML_SYNTAX);
    }

    // Text against its ground, where no colour is given for it: 4.5 : 1 at least.
    const wxCalendarCtrlBase* calendar = window.calendar();
    EXPECT_GE(Contrast(calendar->GetForegroundColour(), calendar->GetBackgroundColour()), 4.5);
    EXPECT_GE(Contrast(calendar->GetHolidayColourFg(), calendar->GetBackgroundColour()), 4.5);
    EXPECT_GE(Contrast(calendar->GetHighlightColourFg(), calendar->GetHighlightColourBg()), 4.5);
    EXPECT_GE(Contrast(calendar->GetHeaderColourFg(), calendar->GetHeaderColourBg()), 4.5);
    // White on black gives 21, well above 4.5.
    EXPECT_GE(Contrast(*wxWHITE, *wxBLACK), 4.5);
    const wxString reference = *window.goldenRefPane()->GetParser()->GetSource();
    // The golden reference pane's HTML must set its link colour to #9DB8FF, whose contrast on
    // black is checked next.
    ASSERT_TRUE(reference.Contains("link='#9DB8FF'")) << reference;
    EXPECT_GE(Contrast(wxColour("#9DB8FF"), *wxBLACK), 4.5);
    // Pure red has luminance 0.2126, so on black it gives 0.2626 / 0.05 = 5.25.
    EXPECT_GE(Contrast(wxColour("#ff0000"), *wxBLACK), 4.5) << "the current verse";

    // And back: the skin's white paper.
    SetSetting(setting::darkBackground, "false");
    // Rendered again after the setting is switched back, so the panes change now rather than on
    // the next day.
    window.RenderPages(Both);
    RunEventLoopFor(500);
    const wxImage light = ScreenPixels(window->GetScreenRect());
    // The verse pane, the calendar and the golden sayings button must each show mostly white on
    // the light background.
    for (wxWindow* pane : {static_cast<wxWindow*>(window.bibleVersePane()), static_cast<wxWindow*>(window.calendar()),
                           static_cast<wxWindow*>(window.goldenSayingsButton())})
        EXPECT_EQ(MostCommonColour(light.GetSubImage(pane->GetRect())), *wxWHITE) << pane->GetId();
}
