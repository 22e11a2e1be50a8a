#include "ui/StartRules.h"

#include "content/DayCount.h"
#include "settings/SettingsStore.h"

#include <wx/utils.h>

bool startedByAutostart = false;

StartUpClock RealStartUpClock()
{
    return {[] { return wxDateTime::Now(); }, [] { return TodayAtStartTime(); },
            [](int seconds) { wxSleep(seconds); }};
}

StartUpClock& ActiveStartUpClock()
{
    static StartUpClock clock = RealStartUpClock();
    return clock;
}

bool& FirstIdlePassRuns()
{
    static bool runs = true;
    return runs;
}

bool AlreadyStartedToday(long long lastStartSeconds, const wxDateTime& now)
{
    const wxDateTime lastStart(static_cast<time_t>(lastStartSeconds));
    return CalendarDaysBetween(lastStart, now) == 0;
}

int WaitForStartTime(const StartUpClock& clock)
{
    int steps = 0;
    while (clock.todayAtStartTime().IsLaterThan(clock.now()))
    {
        clock.sleep(startTimeCheckSeconds);
        ++steps;
    }
    return steps;
}

wxString LastStartText(const wxDateTime& now)
{
    return wxString::Format("%lld", SecondsSince1970(LocalMidnightOf(now)));
}

long long SecondsSince(const wxDateTime& reference, const wxDateTime& now)
{
    const long long seconds = (now - reference).GetMilliseconds().GetValue() / 1000;
    return seconds < 0 ? 0 : seconds;
}

bool GraceIsOver(const wxDateTime& reference, const wxDateTime& now)
{
    return SecondsSince(reference, now) >= graceSeconds;
}

bool DayHasChanged(const wxDateTime& reference, const wxDateTime& now)
{
    return CalendarDaysBetween(reference, now) != 0;
}
