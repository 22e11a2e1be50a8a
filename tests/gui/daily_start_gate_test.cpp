/*
 * Builds main windows under a fake clock set to 5:00 and checks the daily start gate. A second
 * autostart on one day yields an object without a native window or children, already scheduled for
 * destruction. An autostart before the configured start time sleeps on the fake clock until that
 * time, while a user start never sleeps. Each test that opens a window expects lastStart to hold
 * today afterwards. Start writes the start time to the settings file before each window, and
 * TearDown destroys only windows that still exist.
 */
#include "FakeClock.h"
#include "GuiTestSupport.h"
#include "LumoraProbe.h"
#include "ScratchFolder.h"
#include "settings/SettingsStore.h"
#include "ui/StartRules.h"

#include <gtest/gtest.h>
#include <wx/weakref.h>

#include <vector>

namespace {
// Builds main windows under a clock of the test's; the gate's sleeps only move that clock. The
// start time reaches the window as a user's does, through the settings file (in a folder of its own).
class DailyStartGate : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitSettings();
        // Without a stored lastStart, every test begins as a first start ever unless it sets one
        // itself.
        TheSettings().erase(setting::lastStart.name);
    }
    void TearDown() override
    {
        // Start sets the global startedByAutostart before building a window, so it is reset here
        // to keep later tests from inheriting an autostart.
        startedByAutostart = false;
        // Weak references turn null for windows that deleted themselves, like the refused
        // autostart, so only the remaining ones are destroyed.
        for (wxWeakRef<Lumora>& window : windows)
            if (window)
                window->Destroy();
        PumpEvents(50);
    }

    Lumora* Start(bool autostart)
    {
        SetSetting(setting::startTime, startTime);
        // The file must be written before the window is built, since the start time reaches the
        // window through it.
        EXPECT_TRUE(SaveSettingsFile());
        startedByAutostart = autostart;
        Lumora* window = LumoraProbe::NewWindow(clock);
        windows.emplace_back(window);
        return window;
    }

    static wxString StartedOn(const wxDateTime& day) { return LastStartText(day); }

    const std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(wxDateTime(16, wxDateTime::Dec, 2026, 5, 0));
    const wxDateTime& now = clock->now;
    const std::vector<int>& sleeps = clock->sleeps;
    wxString startTime = "0:0";

private:
    ScratchFolder scratch;
    ScopedEnv configHome{"XDG_CONFIG_HOME", scratch.Path().string()};
    std::vector<wxWeakRef<Lumora>> windows;
};
}

TEST_F(DailyStartGate, SecondAutostartOnOneDayEndsWithoutAWindow)
{
    SetSetting(setting::lastStart, StartedOn(now - wxTimeSpan::Hours(4)));
    LumoraProbe window = Start(true);
    ASSERT_TRUE(window);
    EXPECT_NE(window->GetId(), ID_LUMORA_FRAME) << "no native window";
    EXPECT_EQ(window.closeButton(), nullptr) << "no controls";
    EXPECT_TRUE(window->GetChildren().IsEmpty());
    EXPECT_TRUE(sleeps.empty());
    EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(window.get()));
    // The object is only scheduled for destruction, so the weak reference becomes null once an
    // idle pass has run.
    EXPECT_TRUE(PumpUntil([&] { return !window; }, 2000)) << "the window is deleted at the next idle pass";
}

TEST_F(DailyStartGate, AutostartBeforeTheStartTimeWaitsThenGoesOn)
{
    SetSetting(setting::lastStart, StartedOn(now - wxTimeSpan::Days(1)));
    startTime = "6:30";
    LumoraProbe window = Start(true);
    EXPECT_EQ(window->GetId(), ID_LUMORA_FRAME);
    EXPECT_FALSE(window->IsShown());
    // From 5:00 to 6:30 is 5400 seconds, covered here by 180 sleeps of 30.
    EXPECT_EQ(sleeps, std::vector<int>(180, 30));
    EXPECT_EQ(TheSettings()[setting::lastStart.name], StartedOn(now));
}

TEST_F(DailyStartGate, AutostartAfterTheStartTimeGoesOnAtOnce)
{
    // One minute before the clock's 5:00, so the start time has passed and nothing waits.
    startTime = "4:59";
    LumoraProbe window = Start(true);
    EXPECT_EQ(window->GetId(), ID_LUMORA_FRAME);
    EXPECT_TRUE(sleeps.empty());
    EXPECT_EQ(TheSettings()[setting::lastStart.name], StartedOn(now)) << "a first start ever has no lastStart";
}

TEST_F(DailyStartGate, UserStartOpensAndRewritesLastStartOnAnAutostartedDay)
{
    const wxString today = StartedOn(now);
    SetSetting(setting::lastStart, today);
    startTime = "23:00";
    LumoraProbe window = Start(false);
    EXPECT_EQ(window->GetId(), ID_LUMORA_FRAME);
    EXPECT_TRUE(sleeps.empty()) << "only autostart waits for the start time";
    EXPECT_EQ(TheSettings()[setting::lastStart.name], today);

    // An unreadable lastStart still lets a user start open, and is replaced with today.
    SetSetting(setting::lastStart, "not a number");
    Start(false);
    EXPECT_EQ(TheSettings()[setting::lastStart.name], today);
}
