/*
 * Tests IdleWakeUp, which brings an idle pass at a given moment, and the main window's idle
 * handling under a fake clock. A grace period after the reveal ends on the first idle pass at five
 * seconds. That pass enables quitting, sets the close button's tooltip, and drops stay-on-top
 * unless alwaysOnTop is true. After it, a pass that finds another date turns the calendar to that
 * day and fetches it. GracePeriod sends idle events straight to the window, so those tests need no
 * running loop.
 */
#include "FakeClock.h"
#include "GuiTestSupport.h"
#include "LumoraProbe.h"
#include "settings/SettingsStore.h"
#include "ui/IdleWakeUp.h"

#include <gtest/gtest.h>
#include <wx/evtloop.h>
#include <wx/tooltip.h>

#include <vector>

// Idle passes come only after events; the wake-up must bring one when nothing else happens.
TEST(IdleWakeUp, BringsAnIdlePassAtTheMomentWithNoOtherEvent)
{
    wxEventLoop loop;
    const wxDateTime now = wxDateTime::UNow();
    const wxDateTime moment = now + wxTimeSpan::Milliseconds(300);
    bool timedOut = false;
    bool idleAfterMoment = false;
    // Skip leaves the event to other idle handlers. The loop ends here only on an idle pass at or
    // after the moment and before the safety timer fired.
    const auto onIdle = [&](wxIdleEvent& event) {
        event.Skip();
        if (!timedOut && wxDateTime::UNow() >= moment)
        {
            idleAfterMoment = true;
            loop.Exit();
        }
    };
    wxTheApp->Bind(wxEVT_IDLE, onIdle);
    // Ends the loop after 5 s if no idle pass came, so a failure shows as timedOut instead of a
    // hang. The timer's own event may bring a late idle pass, which the !timedOut check ignores.
    wxTimer safety;
    safety.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        timedOut = true;
        loop.Exit();
    });
    safety.StartOnce(5000);

    IdleWakeUp wakeUp;
    // now is passed with moment, so the 300 ms is measured from the same instant the test took.
    wakeUp.WakeAt(moment, now);
    loop.Run();
    // The handler captures locals by reference, so it is unbound before they go out of scope.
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
        days->onMerge = [this](const wxDateTime& day, ContentEntries&) { fetched.push_back(day.GetDateOnly()); };
        window = LumoraProbe::NewWindow(clock, days);
        window.quitEnabled() = false;
        window.dayReference() = revealed;
    }
    void TearDown() override
    {
        window->Destroy();
        PumpEvents(20);
        // alwaysOnTop is shared settings state; resetting it to false keeps one test's value out
        // of the next.
        SetSetting(setting::alwaysOnTop, "false");
    }

    void IdlePassAt(const wxTimeSpan& sinceReveal)
    {
        clock->now = revealed + sinceReveal;
        wxIdleEvent idle;
        // Processing the event directly runs the window's idle handling once at the fake time.
        window->ProcessWindowEvent(idle);
    }

    const wxDateTime revealed = wxDateTime(16, wxDateTime::Dec, 2026, 14, 0);
    const std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(revealed);
    const std::shared_ptr<DaysAtHand> days = std::make_shared<DaysAtHand>();
    std::vector<wxDateTime> fetched;  // the days asked for, in order
    LumoraProbe window;
};

wxString ToolTipOf(wxWindow* control)
{
    return control->GetToolTip() ? control->GetToolTip()->GetTip() : wxString();
}
}

TEST_F(GracePeriod, EndsOnTheFirstIdlePassAtFiveSeconds)
{
    // 4999 ms is one short of the five-second boundary, so the grace period still holds.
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
    SetSetting(setting::alwaysOnTop, "true");
    IdlePassAt(wxTimeSpan::Seconds(7));
    EXPECT_TRUE(window.quitEnabled());
    EXPECT_TRUE(window->HasFlag(wxSTAY_ON_TOP));
}

TEST_F(GracePeriod, ClockSetBackDoesNotEndIt)
{
    // Two hours before the reveal gives a negative elapsed time, which does not count as past five
    // seconds.
    IdlePassAt(-wxTimeSpan::Hours(2));
    EXPECT_FALSE(window.quitEnabled());
}

// After the grace period a pass that finds another date turns the calendar to it, whichever way
// the clock went, and fetches that day; the new day counts from its midnight.
TEST_F(GracePeriod, ThenTheDayRollsOverWhicheverWayTheClockMoves)
{
    struct RolloverCase
    {
        const char* what;
        wxTimeSpan sinceReveal;
        wxDateTime shownDay;
    };
    const RolloverCase cases[] = {
        {"a second past midnight", wxTimeSpan::Hours(10) + wxTimeSpan::Seconds(1), wxDateTime(17, wxDateTime::Dec, 2026)},
        {"the clock set back over midnight", -wxTimeSpan::Hours(14) - wxTimeSpan::Minutes(1),
         wxDateTime(15, wxDateTime::Dec, 2026)},
    };
    for (const RolloverCase& c : cases)
    {
        // Each case restarts from the reveal day with quitting already enabled, so only the
        // rollover is exercised.
        window.dayReference() = revealed;
        window.calendar()->SetDate(revealed);
        window.quitEnabled() = true;
        fetched.clear();

        // 9 h 59 min after a 14:00 reveal is 23:59, still the same day, so nothing is fetched.
        IdlePassAt(wxTimeSpan::Hours(9) + wxTimeSpan::Minutes(59));
        EXPECT_TRUE(fetched.empty()) << c.what << ": still the day of the reveal";

        // 10 h 1 s after 14:00 is one second past midnight; minus 14 h 1 min is 23:59 the day
        // before.
        IdlePassAt(c.sinceReveal);
        EXPECT_EQ(window.calendar()->GetDate().GetDateOnly(), c.shownDay) << c.what;
        EXPECT_EQ(window.dayReference(), c.shownDay) << c.what;
        EXPECT_EQ(fetched, std::vector<wxDateTime>{c.shownDay}) << c.what;
    }
}
