#include "GuiTestSupport.h"
#include "settings/SettingsStore.h"
#include "ui/Lumora.h"
#include "ui/StartRules.h"

#include <gtest/gtest.h>
#include <wx/weakref.h>

#include <vector>

namespace {
// Builds main windows under a scripted clock; the gate's sleeps only move that clock.
class DailyStartGate : public ::testing::Test
{
protected:
    void SetUp() override
    {
        saved = ActiveStartUpClock();
        ActiveStartUpClock() = {[this] { return now; }, [this] { return startTime; },
                                [this](int seconds) {
                                    sleeps.push_back(seconds);
                                    now += wxTimeSpan::Seconds(seconds);
                                }};
        TheSettings().erase("lastStart");
    }
    void TearDown() override
    {
        ActiveStartUpClock() = saved;
        startedByAutostart = false;
        for (wxWeakRef<Lumora>& window : windows)
            if (window)
                window->Destroy();
        PumpEvents(50);
    }

    Lumora* Start(bool autostart)
    {
        startedByAutostart = autostart;
        Lumora* window = new Lumora();
        windows.emplace_back(window);
        return window;
    }

    static wxString StartedOn(const wxDateTime& day) { return LastStartText(day); }

    wxDateTime now = wxDateTime(16, wxDateTime::Dec, 2026, 5, 0);
    wxDateTime startTime = wxDateTime(16, wxDateTime::Dec, 2026, 0, 0);
    std::vector<int> sleeps;

private:
    StartUpClock saved;
    std::vector<wxWeakRef<Lumora>> windows;
};
}

TEST_F(DailyStartGate, SecondAutostartOnOneDayEndsWithoutAWindow)
{
    SetSetting("lastStart", StartedOn(now - wxTimeSpan::Hours(4)));
    wxWeakRef<Lumora> window = Start(true);
    ASSERT_TRUE(window);
    EXPECT_NE(window->GetId(), ID_LUMORA_FRAME) << "no native window";
    EXPECT_EQ(window->closeButton, nullptr) << "no controls";
    EXPECT_TRUE(window->GetChildren().IsEmpty());
    EXPECT_TRUE(sleeps.empty());
    EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(window.get()));
    EXPECT_TRUE(PumpUntil([&] { return !window; }, 2000)) << "the window is deleted at the next idle pass";
}

TEST_F(DailyStartGate, AutostartBeforeTheStartTimeWaitsThenGoesOn)
{
    SetSetting("lastStart", StartedOn(now - wxTimeSpan::Days(1)));
    startTime = wxDateTime(16, wxDateTime::Dec, 2026, 6, 30);
    Lumora* window = Start(true);
    EXPECT_EQ(window->GetId(), ID_LUMORA_FRAME);
    EXPECT_FALSE(window->IsShown());
    EXPECT_EQ(sleeps, std::vector<int>(180, 30));
    EXPECT_EQ(TheSettings()["lastStart"], StartedOn(now));
}

TEST_F(DailyStartGate, AutostartAfterTheStartTimeGoesOnAtOnce)
{
    startTime = wxDateTime(16, wxDateTime::Dec, 2026, 4, 59);
    Lumora* window = Start(true);
    EXPECT_EQ(window->GetId(), ID_LUMORA_FRAME);
    EXPECT_TRUE(sleeps.empty());
    EXPECT_EQ(TheSettings()["lastStart"], StartedOn(now)) << "a first start ever has no lastStart";
}

TEST_F(DailyStartGate, UserStartOpensAndRewritesLastStartOnAnAutostartedDay)
{
    const wxString today = StartedOn(now);
    SetSetting("lastStart", today);
    startTime = wxDateTime(16, wxDateTime::Dec, 2026, 23, 0);
    Lumora* window = Start(false);
    EXPECT_EQ(window->GetId(), ID_LUMORA_FRAME);
    EXPECT_TRUE(sleeps.empty()) << "only autostart waits for the start time";
    EXPECT_EQ(TheSettings()["lastStart"], today);

    SetSetting("lastStart", "not a number");
    Start(false);
    EXPECT_EQ(TheSettings()["lastStart"], today);
}
