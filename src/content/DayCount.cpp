#include "content/DayCount.h"

#include <wx/time.h>

#include <ctime>

namespace {
// Days since 1970-01-01 of a proleptic Gregorian date (month 1..12).
long DaysFromCivil(long year, unsigned month, unsigned day)
{
    year -= month <= 2 ? 1 : 0;
    const long era = (year >= 0 ? year : year - 399) / 400;
    const unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<long>(dayOfEra) - 719468;
}

// The toolkit's own local-time arithmetic gives up on daylight saving after 2037 (its ticks are -1
// there), so local dates come from the C library, whose time_t is 64 bits wide.
std::tm LocalFields(const wxDateTime& moment)
{
    const time_t seconds = static_cast<time_t>(SecondsSince1970(moment));
    std::tm fields{};
    wxLocaltime_r(&seconds, &fields);
    return fields;
}

wxDateTime MidnightOf(std::tm fields)
{
    fields.tm_hour = fields.tm_min = fields.tm_sec = 0;
    fields.tm_isdst = -1;
    // A date whose 00:00 does not exist locally begins when its first hour does: mktime moves it on.
    return wxDateTime(wxLongLong(static_cast<wxLongLong_t>(std::mktime(&fields))) * 1000);
}

long LocalDayNumber(const wxDateTime& moment)
{
    const std::tm fields = LocalFields(moment);
    return DaysFromCivil(fields.tm_year + 1900L, static_cast<unsigned>(fields.tm_mon) + 1,
                         static_cast<unsigned>(fields.tm_mday));
}
}

long long SecondsSince1970(const wxDateTime& moment)
{
    const wxLongLong_t milliseconds = moment.GetValue().GetValue();
    return milliseconds >= 0 ? milliseconds / 1000 : -((-milliseconds + 999) / 1000);
}

long CalendarDaysBetween(const wxDateTime& from, const wxDateTime& to)
{
    return LocalDayNumber(to) - LocalDayNumber(from);
}

wxDateTime LocalMidnightOf(const wxDateTime& moment) { return MidnightOf(LocalFields(moment)); }

wxDateTime NextLocalMidnight(const wxDateTime& moment)
{
    std::tm fields = LocalFields(moment);
    ++fields.tm_mday;
    return MidnightOf(fields);
}
