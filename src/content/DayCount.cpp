#include "content/DayCount.h"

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

long LocalDayNumber(const wxDateTime& moment)
{
    const wxDateTime::Tm tm = moment.GetTm(wxDateTime::Local);
    return DaysFromCivil(tm.year, static_cast<unsigned>(tm.mon) + 1, tm.mday);
}
}

long CalendarDaysBetween(const wxDateTime& from, const wxDateTime& to)
{
    return LocalDayNumber(to) - LocalDayNumber(from);
}

wxDateTime LocalMidnightOf(const wxDateTime& moment)
{
    return moment.GetDateOnly();
}

wxDateTime NextLocalMidnight(const wxDateTime& moment)
{
    const wxDateTime::Tm tm = moment.GetTm(wxDateTime::Local);
    wxDateTime next(static_cast<wxDateTime::wxDateTime_t>(tm.mday), tm.mon, tm.year);
    next += wxDateSpan::Day();
    // A date whose 00:00 does not exist locally begins when its first hour does.
    return next.GetDateOnly();
}
