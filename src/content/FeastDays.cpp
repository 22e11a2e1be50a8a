/*
 * Fills a month-by-day flag table for one year with every Sunday, five fixed dates and eight dates
 * at fixed offsets from Easter. EasterSunday turns the March-based count into a date.
 */
#include "content/FeastDays.h"

#include "content/Easter.h"

namespace {

// GetMonth counts from zero, hence the +1 to reach the table's month row.
void Mark(HolidayTable& table, const wxDateTime& date) { table[date.GetMonth() + 1][date.GetDay()] = true; }

void MarkSundays(HolidayTable& table, int year)
{
    wxDateTime day(1, wxDateTime::Jan, year);
    // Steps at most six days forward from 1 January to reach the year's first Sunday.
    for (int step = 0; step < 7 && day.GetWeekDay() != wxDateTime::Sun; ++step)
        day += wxDateSpan::Day();
    for (; day.GetYear() == year; day += wxDateSpan::Week())
        Mark(table, day);
}

}

wxDateTime EasterSunday(int year)
{
    return wxDateTime(1, wxDateTime::Mar, year) + wxDateSpan::Days(EasterMarchDay(year) - 1);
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
