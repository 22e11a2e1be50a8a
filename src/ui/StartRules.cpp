/*
 * Date and timing rules of the daily start, each comparing calendar days or whole seconds between
 * two given times.
 */
#include "ui/StartRules.h"

#include "content/DayCount.h"

bool startedByAutostart = false;

bool AlreadyStartedToday(long long lastStartSeconds, const wxDateTime& now)
{
    const wxDateTime lastStart(static_cast<time_t>(lastStartSeconds));
    return CalendarDaysBetween(lastStart, now) == 0;
}

int WaitForStartTime(const wxDateTime& startTime, Clock& clock)
{
    int steps = 0;
    // A start time already past returns 0 without sleeping; otherwise the start can come up to 30
    // seconds late.
    while (startTime.IsLaterThan(clock.Now()))
    {
        clock.Sleep(startTimeCheckSeconds);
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
    // Truncates toward zero: 2.9 s gives 2; a now earlier than reference gives 0.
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
