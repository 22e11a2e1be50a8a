#pragma once
#include <wx/datetime.h>

#include <array>

// Holiday flags of one calendar year: row month + 1 (January is row 1), column day of month;
// row 0 and column 0 stay clear.
using HolidayTable = std::array<std::array<bool, 32>, 13>;

// Easter Sunday of a Gregorian year, local midnight.
wxDateTime EasterSunday(int year);

// Every Sunday, the fixed feast days and the days that move with Easter, for one year.
HolidayTable BuildHolidayTable(int year);

inline bool IsHoliday(const HolidayTable& table, wxDateTime::Month month, int day)
{
    return day >= 1 && day <= 31 && table[month + 1][day];
}
