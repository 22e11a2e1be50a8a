#include "FakeClock.h"
#include "GuiTestSupport.h"
#include "LumoraProbe.h"
#include "settings/SettingsStore.h"
#include "ui/IdleWakeUp.h"

#include <gtest/gtest.h>
#include <wx/evtloop.h>
#include <wx/tooltip.h>

// Idle passes come only after events; the wake-up must bring one when nothing else happens.
TEST(IdleWakeUp, BringsAnIdlePassAtTheMomentWithNoOtherEvent)
{
    wxEventLoop loop;
    const wxDateTime now = wxDateTime::UNow();
    const wxDateTime moment = now + wxTimeSpan::Milliseconds(300);
    bool timedOut = false;
    bool idleAfterMoment = false;
    const auto onIdle = [&](wxIdleEvent& event) {
        event.Skip();
        if (!timedOut && wxDateTime::UNow() >= moment)
        {
            idleAfterMoment = true;
            loop.Exit();
        }
    };
    wxTheApp->Bind(wxEVT_IDLE, onIdle);
    wxTimer safety;
    safety.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        timedOut = true;
        loop.Exit();
    });
    safety.StartOnce(5000);

    IdleWakeUp wakeUp;
    wakeUp.WakeAt(moment, now);
    loop.Run();
    wxTheApp->Unbind(wxEVT_IDLE, onIdle);

    EXPECT_TRUE(idleAfterMoment);
    EXPECT_FALSE(timedOut);
}

namespace {
// A revealed main window whose clock the test moves.
class GracePeriod : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // As the first idle pass leaves it, without asking a server.
        window = LumoraProbe::NewWindow(clock);
        window.quitEnabled() = false;
        window.dayReference() = revealed;
    }
    void TearDown() override
    {
        window->Destroy();
        PumpEvents(20);
        SetSetting("alwaysOnTop", "false");
    }

    void IdlePassAt(const wxTimeSpan& sinceReveal)
    {
        clock->now = revealed + sinceReveal;
        wxIdleEvent idle;
        window->ProcessWindowEvent(idle);
    }

    const wxDateTime revealed = wxDateTime(16, wxDateTime::Dec, 2026, 14, 0);
    const std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(revealed);
    LumoraProbe window;
};

wxString ToolTipOf(wxWindow* control)
{
    return control->GetToolTip() ? control->GetToolTip()->GetTip() : wxString();
}
}

TEST_F(GracePeriod, EndsOnTheFirstIdlePassAtFiveSeconds)
{
    IdlePassAt(wxTimeSpan::Milliseconds(4999));
    EXPECT_FALSE(window.quitEnabled());
    EXPECT_NE(ToolTipOf(window.closeButton()), wxString::FromUTF8("Kilépés"));
    EXPECT_TRUE(window->HasFlag(wxSTAY_ON_TOP));

    IdlePassAt(wxTimeSpan::Seconds(5));
    EXPECT_TRUE(window.quitEnabled());
    EXPECT_EQ(ToolTipOf(window.closeButton()), wxString::FromUTF8("Kilépés"));
    EXPECT_FALSE(window->HasFlag(wxSTAY_ON_TOP)) << "\"alwaysOnTop\" is false";
    EXPECT_EQ(window.dayReference(), revealed) << "no rollover test in the pass that ends the grace period";
}

TEST_F(GracePeriod, KeepsTheWindowOnTopWhenTheSettingAsks)
{
    SetSetting("alwaysOnTop", "true");
    IdlePassAt(wxTimeSpan::Seconds(7));
    EXPECT_TRUE(window.quitEnabled());
    EXPECT_TRUE(window->HasFlag(wxSTAY_ON_TOP));
}

TEST_F(GracePeriod, ClockSetBackDoesNotEndIt)
{
    IdlePassAt(-wxTimeSpan::Hours(2));
    EXPECT_FALSE(window.quitEnabled());
}
