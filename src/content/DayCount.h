#pragma once
#include <wx/datetime.h>

// Whole calendar days from the local date of `from` to the local date of `to`
// (negative when `to` lies on an earlier date). Counted on the calendar, not as
// elapsed time, so a 23- or 25-hour day still counts as one.
long CalendarDaysBetween(const wxDateTime& from, const wxDateTime& to);

// Whole seconds since 1970 (UTC), also past 2038, rounded down.
long long SecondsSince1970(const wxDateTime& moment);

// The moment the local date of `moment` began.
wxDateTime LocalMidnightOf(const wxDateTime& moment);

// The moment the local date after the one of `moment` begins.
wxDateTime NextLocalMidnight(const wxDateTime& moment);
