/*
 * Checks the start logic's date rules with the process zone set to Europe/Budapest, so each
 * expectation crosses a 23-hour or 25-hour day. Days, midnights and the once-a-day gate all follow
 * the local calendar date, not 24-hour steps. The wait for the start time and the grace period use
 * FakeClock or fixed instants, so nothing sleeps for real. Clock setbacks are tested against each
 * rule because the rules handle them differently.
 */
#include "FakeClock.h"
#include "content/DayCount.h"
#include "settings/SettingsStore.h"
#include "ui/StartRules.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace {
// Runs a test in a zone that moves its clocks: Budapest springs forward on 29 March 2026
// (that day has 23 hours) and falls back on 25 October 2026 (25 hours).
class InBudapest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Remembers any TZ the run already had so TearDown can put it back instead of leaving
        // Budapest for later tests.
        if (const char* tz = std::getenv("TZ"))
            previous = tz;
        setenv("TZ", "Europe/Budapest", 1);
        // tzset makes the C library reread TZ; without it, local-time conversions could keep the
        // old zone.
        tzset();
    }
    void TearDown() override
    {
        if (previous)
            setenv("TZ", previous->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

    // Builds a wall-clock time in the current zone; wxDateTime months count from 0, hence month -
    // 1, so Local(2026, 3, 29) is 29 March at 00:00 local.
    static wxDateTime Local(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
    {
        return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), static_cast<wxDateTime::Month>(month - 1),
                          year, static_cast<wxDateTime::wxDateTime_t>(hour),
                          static_cast<wxDateTime::wxDateTime_t>(minute),
                          static_cast<wxDateTime::wxDateTime_t>(second));
    }

private:
    std::optional<std::string> previous;
};

struct DayCase
{
    wxDateTime from;
    wxDateTime to;
    long days;
    const char* name;
};
}

TEST_F(InBudapest, DaysAreCountedOnTheCalendarAcrossClockChanges)
{
    // Counts go by date alone: 28 March 14:00 to 29 March 00:00:01 is about ten hours yet one day,
    // the short and long days each count as one, the count is signed (-1 for a clock set back),
    // and the epoch case expects 20542.
    const std::vector<DayCase> cases = {
        {Local(2026, 3, 29, 0, 0), Local(2026, 3, 30, 0, 0), 1, "after the 23-hour day"},
        {Local(2026, 3, 29, 14, 0), Local(2026, 3, 30, 0, 0, 1), 1, "into the day after the 23-hour day"},
        {Local(2026, 3, 28, 14, 0), Local(2026, 3, 29, 0, 0, 1), 1, "into the 23-hour day"},
        {Local(2026, 3, 28, 0, 0), Local(2026, 3, 30, 0, 0), 2, "over the 23-hour day"},
        {Local(2026, 10, 25, 0, 0), Local(2026, 10, 26, 0, 0), 1, "after the 25-hour day"},
        {Local(2026, 10, 25, 0, 0), Local(2026, 10, 25, 23, 59, 59), 0, "within the 25-hour day"},
        {Local(2026, 3, 29, 0, 0), Local(2026, 3, 29, 23, 59, 59), 0, "within the 23-hour day"},
        {Local(2026, 12, 31, 23, 59, 59), Local(2027, 1, 1, 0, 0), 1, "new year"},
        {Local(2028, 2, 28, 12, 0), Local(2028, 3, 1, 12, 0), 2, "leap day"},
        {Local(2026, 3, 30, 0, 0), Local(2026, 3, 29, 23, 0), -1, "clock set back a day"},
        {wxDateTime(static_cast<time_t>(0)), Local(2026, 3, 30), 20542, "from the epoch"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CalendarDaysBetween(c.from, c.to), c.days) << c.name;
}

TEST_F(InBudapest, NextMidnightIsTheStartOfTheFollowingLocalDate)
{
    EXPECT_EQ(NextLocalMidnight(Local(2026, 3, 28, 14, 0)), Local(2026, 3, 29));
    // The ticks pin the instant: 1774821600 is the midnight that starts 30 March, only ten hours
    // after 14:00 on the 23-hour day.
    EXPECT_EQ(NextLocalMidnight(Local(2026, 3, 29, 14, 0)).GetTicks(), 1774821600);
    EXPECT_EQ(NextLocalMidnight(Local(2026, 10, 25, 1, 30)), Local(2026, 10, 26));
    EXPECT_EQ(NextLocalMidnight(Local(2026, 12, 31, 23, 59, 59)), Local(2027, 1, 1));
    EXPECT_EQ(NextLocalMidnight(Local(2026, 5, 1)), Local(2026, 5, 2));
}

TEST_F(InBudapest, LastStartIsTodaysLocalMidnightInSeconds)
{
    // The text is local midnight in Unix seconds: the 29 and 30 March values differ by 82800 s (23
    // hours), the 28 and 29 March values by 86400.
    EXPECT_EQ(LastStartText(Local(2026, 3, 30, 6, 45)), "1774821600");
    EXPECT_EQ(LastStartText(Local(2026, 3, 29, 23, 59, 59)), "1774738800");
    EXPECT_EQ(LastStartText(Local(2026, 3, 28, 0, 0)), "1774652400");
}

TEST_F(InBudapest, OneStartADayForAutostartAlsoAfterTheShortDay)
{
    // These are the LastStartText values for the 28th, 29th and 30th, so each check compares
    // against a stored midnight.
    const long long startedOn28 = 1774652400, startedOn29 = 1774738800, startedOn30 = 1774821600;
    EXPECT_TRUE(AlreadyStartedToday(startedOn29, Local(2026, 3, 29, 23, 30)));
    EXPECT_FALSE(AlreadyStartedToday(startedOn29, Local(2026, 3, 30, 0, 5)));
    EXPECT_FALSE(AlreadyStartedToday(startedOn28, Local(2026, 3, 29, 6, 0)));
    EXPECT_TRUE(AlreadyStartedToday(startedOn30, Local(2026, 3, 30, 8, 0)));
    EXPECT_FALSE(AlreadyStartedToday(0, Local(2026, 3, 30, 8, 0))) << "no start recorded";
    EXPECT_FALSE(AlreadyStartedToday(startedOn30, Local(2026, 3, 29, 8, 0))) << "clock set back";
}

TEST_F(InBudapest, DayChangesOnTheFirstPassAfterEachMidnight)
{
    wxDateTime reference = Local(2026, 3, 28, 14, 0);
    EXPECT_FALSE(DayHasChanged(reference, Local(2026, 3, 28, 23, 59, 59)));
    EXPECT_TRUE(DayHasChanged(reference, Local(2026, 3, 29, 0, 0, 1)));
    reference = Local(2026, 3, 29);
    EXPECT_FALSE(DayHasChanged(reference, Local(2026, 3, 29, 23, 59, 59)));
    EXPECT_TRUE(DayHasChanged(reference, Local(2026, 3, 30, 0, 0, 1))) << "the day after the 23-hour day";
    // Any change of date counts here, backwards included, whereas AlreadyStartedToday answers
    // false when the stored start is later than now.
    EXPECT_TRUE(DayHasChanged(Local(2026, 3, 30, 0, 5), Local(2026, 3, 29, 23, 55))) << "clock set back over midnight";
}

TEST_F(InBudapest, OnceADayGateHoldsAfter2038)
{
    // The stored start passes through the settings text, where 32 bits would end in January 2038.
    SetSetting(setting::lastStart, LastStartText(Local(2040, 6, 1, 7, 30)));
    // 2222114400 is above 2147483647, the largest signed 32-bit value, so the setting must come
    // back as 64 bits to match.
    EXPECT_EQ(GetSettingInt64(setting::lastStart), 2222114400LL);
    EXPECT_TRUE(AlreadyStartedToday(GetSettingInt64(setting::lastStart), Local(2040, 6, 1, 18, 0)));
    EXPECT_FALSE(AlreadyStartedToday(GetSettingInt64(setting::lastStart), Local(2040, 6, 2, 8, 0)));
}

TEST_F(InBudapest, GateSleepsInHalfMinutesUntilTheStartTime)
{
    const wxDateTime startTime = Local(2026, 3, 30, 6, 30);
    FakeClock early(Local(2026, 3, 30, 5, 0));
    // 05:00 to 06:30 is 5400 s, which at 30 s per sleep is 180 sleeps; the return value is the
    // number of sleeps.
    EXPECT_EQ(WaitForStartTime(startTime, early), 180);
    EXPECT_EQ(early.now, Local(2026, 3, 30, 6, 30));
    EXPECT_EQ(early.sleeps, std::vector<int>(180, 30));

    FakeClock between(Local(2026, 3, 30, 6, 29, 45));
    // From 06:29:45 one 30-second sleep passes the start time, so the clock ends at 06:30:15
    // rather than exactly on it.
    EXPECT_EQ(WaitForStartTime(startTime, between), 1);
    EXPECT_EQ(between.now, Local(2026, 3, 30, 6, 30, 15)) << "goes on at the first check at or after it";

    FakeClock late(Local(2026, 3, 30, 7, 0));
    // At or past the start time there is no sleep at all.
    EXPECT_EQ(WaitForStartTime(startTime, late), 0);
    FakeClock exactly(Local(2026, 3, 30, 6, 30));
    EXPECT_EQ(WaitForStartTime(startTime, exactly), 0);
}

TEST(GracePeriod, EndsAtFiveWholeSeconds)
{
    const wxDateTime reveal(static_cast<time_t>(1774821600));
    EXPECT_FALSE(GraceIsOver(reveal, reveal));
    // Whole seconds decide: 4999 ms is not over, 5 s is.
    EXPECT_FALSE(GraceIsOver(reveal, reveal + wxTimeSpan::Milliseconds(4999)));
    EXPECT_TRUE(GraceIsOver(reveal, reveal + wxTimeSpan::Seconds(5)));
    EXPECT_TRUE(GraceIsOver(reveal, reveal + wxTimeSpan::Hours(30)));
    // A clock set back an hour counts as zero seconds elapsed, so the grace never ends early.
    EXPECT_FALSE(GraceIsOver(reveal, reveal - wxTimeSpan::Hours(1))) << "clock set back";
    EXPECT_EQ(SecondsSince(reveal, reveal - wxTimeSpan::Hours(1)), 0);
}
