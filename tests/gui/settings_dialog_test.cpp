/*
 * Tests the Settings dialog: how it is built (ids, page texts, spin ranges, tooltips), how it
 * loads stored values, and how OK, Cancel and Escape affect the store. SetUp reinitialises the
 * store before each test with values in mixed case, with padding and without zero padding, so the
 * dialog's loading must accept such forms. Modal runs go through ShowSettingsAndAct. There, timers
 * find the modal dialog among the top-level windows, play the user through real X input, and end
 * the dialog themselves if it is still open.
 */
#include "GuiTestSupport.h"
#include "settings/SettingsDialog.h"
#include "settings/SettingsStore.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/bookctrl.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/tooltip.h>
#include <wx/uiaction.h>

#include <functional>

namespace {

wxString U8(const char* text) { return wxString::FromUTF8(text); }

class SettingsDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitSettings();
        // "7:5" has a one-digit minute, "TRUE" is in capitals and "true " has a trailing space.
        // ShowsTheStoredValues expects 7, 5 and both boxes checked, so the parsing must tolerate
        // all three.
        SetSetting(setting::startTime, "7:5");
        SetSetting(setting::startMinimized, "TRUE");
        SetSetting(setting::alwaysOnTop, "false");
        SetSetting(setting::darkBackground, "true ");
    }
};

Settings* OpenSettingsDialog()
{
    // The dialog has no parent, so it appears among wxTopLevelWindows and is picked out by type
    // and IsModal. The function returns nullptr when no such dialog is showing.
    for (wxWindow* top : wxTopLevelWindows)
        if (auto* settings = dynamic_cast<Settings*>(top); settings && settings->IsModal())
            return settings;
    return nullptr;
}

// Runs the dialog as the main window does; `act` plays the user once it is on
// screen. A dialog still open after a few seconds is ended with `fallback`,
// which the test chooses so that a lost click shows as a failure, not a hang.
bool ShowSettingsAndAct(const std::function<void(Settings&)>& act, int fallback)
{
    // Both timers live on this stack frame while ShowSettingsDialog blocks in its modal loop, and
    // their handlers run inside that loop.
    wxTimer driver;
    driver.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (Settings* shown = OpenSettingsDialog())
            act(*shown);
    });
    // The 400 ms delay lets the dialog appear before act runs. If it is not modal by then, act is
    // skipped and only the guard ends the dialog.
    driver.StartOnce(400);
    wxTimer guard;
    guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (Settings* shown = OpenSettingsDialog())
            shown->EndModal(fallback);
    });
    // If act has already closed the dialog by the time the guard fires, OpenSettingsDialog returns
    // nullptr and the guard does nothing.
    guard.StartOnce(5000);
    // The tests read the returned bool as confirmed through OK.
    return ShowSettingsDialog(nullptr);
}

// Real input through the X server: the pointer over the window, then a click.
void ClickOn(wxWindow* window)
{
    wxUIActionSimulator sim;
    // The centre in screen coordinates is the screen rect's top-left corner plus half the window
    // size.
    sim.MouseMove(window->GetScreenRect().GetPosition() + window->GetSize() / 2);
    // Yielding delivers the move before the click, so the control under the pointer receives it.
    wxYield();
    sim.MouseClick();
}

void PressEscapeIn(wxWindow* dialog)
{
    wxUIActionSimulator sim;
    // Puts the pointer just inside the dialog's top-left area before sending Escape as a typed
    // key.
    sim.MouseMove(dialog->GetScreenRect().GetPosition() + wxPoint(20, 40));
    wxYield();
    sim.Char(WXK_ESCAPE);
}

// Gives an empty string when no tooltip is set, so a missing tooltip fails the comparison instead
// of dereferencing null.
wxString ToolTipOf(wxWindow* window) { return window->GetToolTip() ? window->GetToolTip()->GetTip() : wxString(); }

TEST_F(SettingsDialogTest, BuildsTwoPagesWithTheirIdsTextsAndTooltips)
{
    Settings dialog;
    EXPECT_EQ(dialog.GetId(), 10033);
    EXPECT_EQ(dialog.GetTitle(), U8("Beállítások"));
    EXPECT_EQ(dialog.GetParent(), nullptr);
    EXPECT_TRUE(dialog.HasFlag(wxSTAY_ON_TOP));
    // No close box and no resize border, so the dialog is left through its buttons or Escape.
    EXPECT_FALSE(dialog.HasFlag(wxCLOSE_BOX));
    EXPECT_FALSE(dialog.HasFlag(wxRESIZE_BORDER));
    // The class name is registered with wx RTTI, which CanBeCreatedByClassName relies on.
    EXPECT_STREQ(dialog.GetClassInfo()->GetClassName(), L"Settings");

    wxBookCtrlBase* book = dialog.GetBookCtrl();
    ASSERT_EQ(book->GetPageCount(), 2u);
    EXPECT_EQ(book->GetPageText(0), U8("Indítás"));
    EXPECT_EQ(book->GetPageText(1), U8("Kinézet"));
    EXPECT_EQ(book->GetSelection(), 0);
    EXPECT_EQ(book->GetPage(0)->GetId(), 10034);
    EXPECT_EQ(book->GetPage(1)->GetId(), 10038);

    EXPECT_EQ(dialog.hourSpin->GetId(), 10035);
    EXPECT_EQ(dialog.hourSpin->GetMin(), 0);
    EXPECT_EQ(dialog.hourSpin->GetMax(), 23);
    EXPECT_EQ(ToolTipOf(dialog.hourSpin), U8("Óra"));
    EXPECT_EQ(dialog.minuteSpin->GetId(), 10036);
    EXPECT_EQ(dialog.minuteSpin->GetMax(), 59);
    EXPECT_EQ(ToolTipOf(dialog.minuteSpin), "Perc");

    struct CheckExpectation
    {
        wxCheckBox* check;
        int id;
        wxWindow* page;
        const char* label;
        const char* tip;
    };
    const CheckExpectation checks[] = {
        {dialog.startMinimizedCheck, 10037, book->GetPage(0), "Kicsinyített állapotban való megjelenés",
         "Indításkor csak jelenjen meg, de ne zavarjon meg a jelenlegi munkámban."},
        {dialog.alwaysOnTopCheck, 10039, book->GetPage(1), "Mindig a többi ablak fölött jelenjen meg",
         "Látszódjon a Lumora teljes felülete, ne takarhassa egyetlen ablak sem."},
        {dialog.darkBackgroundCheck, 10040, book->GetPage(1), "Sötét háttér, fehér szöveg",
         "Könnyebb olvashatóság érdekében invertálja a színeket."},
    };
    for (const CheckExpectation& c : checks)
    {
        EXPECT_EQ(c.check->GetId(), c.id);
        EXPECT_EQ(c.check->GetParent(), c.page) << c.id;
        EXPECT_EQ(c.check->GetLabel(), U8(c.label));
        EXPECT_EQ(ToolTipOf(c.check), U8(c.tip));
    }

    // The time row reads as one sentence, with its tooltip on both words.
    wxStaticText* startLabel = nullptr;
    wxStaticText* afterLabel = nullptr;
    // The two labels are found among page 0's children by their text, not by id.
    for (wxWindow* child : book->GetPage(0)->GetChildren())
        if (auto* text = child->IsKindOf(wxCLASSINFO(wxStaticText)) ? static_cast<wxStaticText*>(child) : nullptr)
        {
            if (text->GetLabel() == U8("Indítás"))
                startLabel = text;
            else if (text->GetLabel() == U8("óra után, naponta"))
                afterLabel = text;
        }
    ASSERT_TRUE(startLabel && afterLabel);
    EXPECT_EQ(ToolTipOf(startLabel), U8("A megadott órában szeretném olvasni a Lumorát."));
    EXPECT_EQ(ToolTipOf(afterLabel), U8("A megadott órában szeretném olvasni a Lumorát."));
}

TEST_F(SettingsDialogTest, CanBeCreatedByClassName)
{
    // Creation by name needs Settings to be a dynamic class with a default constructor. The built
    // object must still have both pages.
    wxObject* object = wxCreateDynamicObject("Settings");
    ASSERT_NE(object, nullptr);
    auto* dialog = wxDynamicCast(object, Settings);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetBookCtrl()->GetPageCount(), 2u);
    // Destroy is used rather than delete, as for any top-level window.
    dialog->Destroy();
}

TEST_F(SettingsDialogTest, ShowsTheStoredValues)
{
    Settings dialog;
    EXPECT_EQ(dialog.hourSpin->GetValue(), 7);
    EXPECT_EQ(dialog.minuteSpin->GetValue(), 5);
    EXPECT_TRUE(dialog.startMinimizedCheck->GetValue());
    EXPECT_FALSE(dialog.alwaysOnTopCheck->GetValue());
    EXPECT_TRUE(dialog.darkBackgroundCheck->GetValue());
}

TEST_F(SettingsDialogTest, StartTimeWithoutColonShowsTheCurrentTime)
{
    // "715" has no colon, so the dialog falls back to the current time instead of parsing it.
    SetSetting(setting::startTime, "715");
    const wxDateTime before = wxDateTime::Now();
    Settings dialog;
    const wxDateTime after = wxDateTime::Now();
    // Compared as minute of day, for example 7:15 gives 435, and bracketed by clock readings taken
    // before and after construction.
    const int shown = dialog.hourSpin->GetValue() * 60 + dialog.minuteSpin->GetValue();
    const int first = before.GetHour() * 60 + before.GetMinute();
    const int last = after.GetHour() * 60 + after.GetMinute();
    // Across midnight the minute of day wraps.
    EXPECT_TRUE(first <= last ? (shown >= first && shown <= last) : (shown >= first || shown <= last))
        << shown << " not within " << first << ".." << last;
}

TEST_F(SettingsDialogTest, OkThroughTheButtonStoresTheFourKeys)
{
    // Stored as "TRUE" but expected back as "true", so saving writes normalised text even for a
    // field the user left unchanged.
    SetSetting(setting::alwaysOnTop, "TRUE");
    const bool confirmed = ShowSettingsAndAct(
        [](Settings& shown) {
            shown.darkBackgroundCheck->SetValue(false);
            ClickOn(shown.FindWindow(wxID_OK));
        },
        wxID_CANCEL);
    ASSERT_TRUE(confirmed);
    const SettingsMap& map = TheSettings();
    // The time is written back as "7:5", without zero padding.
    EXPECT_EQ(map.at(setting::startTime.name), "7:5");
    EXPECT_EQ(map.at(setting::startMinimized.name), "true");
    EXPECT_EQ(map.at(setting::alwaysOnTop.name), "true");
    // This is the only change act made.
    EXPECT_EQ(map.at(setting::darkBackground.name), "false");
}

TEST_F(SettingsDialogTest, CancelAndEscapeStoreNothing)
{
    const SettingsMap before = TheSettings();
    const std::function<void(wxWindow*)> leaves[] = {
        [](wxWindow* dialog) { ClickOn(dialog->FindWindow(wxID_CANCEL)); },
        [](wxWindow* dialog) { PressEscapeIn(dialog); },
    };
    for (const auto& leave : leaves)
    {
        const bool confirmed = ShowSettingsAndAct(
            [&](Settings& shown) {
                // These changes would show in the store if Cancel or Escape saved them.
                shown.hourSpin->SetValue(23);
                shown.startMinimizedCheck->SetValue(false);
                shown.darkBackgroundCheck->SetValue(false);
                leave(&shown);
            },
            wxID_OK);
        EXPECT_FALSE(confirmed);
        EXPECT_EQ(TheSettings(), before);
    }
}

}
