#include "content/FeastDays.h"

namespace {

void Mark(HolidayTable& table, const wxDateTime& date) { table[date.GetMonth() + 1][date.GetDay()] = true; }

void MarkSundays(HolidayTable& table, int year)
{
    wxDateTime day(1, wxDateTime::Jan, year);
    for (int step = 0; step < 7 && day.GetWeekDay() != wxDateTime::Sun; ++step)
        day += wxDateSpan::Day();
    for (; day.GetYear() == year; day += wxDateSpan::Week())
        Mark(table, day);
}

}

// Knuth's Gregorian computus (The Art of Computer Programming, 1.3.2, exercise 14).
wxDateTime EasterSunday(int year)
{
    const int golden = year % 19 + 1;
    const int century = year / 100 + 1;
    const int skippedLeapDays = 3 * century / 4 - 12;
    const int moonCorrection = (8 * century + 5) / 25 - 5;
    const int sundayBase = 5 * year / 4 - skippedLeapDays - 10;

    int epact = (11 * golden + 20 + moonCorrection - skippedLeapDays) % 30;
    if ((epact == 25 && golden > 11) || epact == 24)
        ++epact;

    int fullMoon = 44 - epact;
    if (fullMoon < 21)
        fullMoon += 30;
    const int marchDay = fullMoon + 7 - (sundayBase + fullMoon) % 7;

    return wxDateTime(1, wxDateTime::Mar, year) + wxDateSpan::Days(marchDay - 1);
}

HolidayTable BuildHolidayTable(int year)
{
    HolidayTable table{};
    MarkSundays(table, year);

    for (const auto& [day, month] : {std::pair{1, wxDateTime::Jan}, {31, wxDateTime::Oct},
                                     {24, wxDateTime::Dec}, {25, wxDateTime::Dec}, {31, wxDateTime::Dec}})
        Mark(table, wxDateTime(day, month, year));

    const wxDateTime easter = EasterSunday(year);
    for (int offset : {-50, -2, 0, 1, 2, 39, 50, 51})
        Mark(table, easter + wxDateSpan::Days(offset));
    return table;
}
