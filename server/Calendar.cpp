/*
 * Calendar arithmetic on proleptic Gregorian dates, plus a Hungarian date line and a name-day
 * lookup. Weekday and day-of-year come from a day count since 1970-01-01. The name-day table is
 * parsed from compiled-in tab-separated text on first use and kept for the rest of the process.
 */
#include "Calendar.h"

#include <map>
#include <sstream>
#include <utility>

extern const char* const NameDaysTsv;

namespace {

const char* const MonthNames[] = {"január", "február", "március", "április", "május", "június",
                                  "július", "augusztus", "szeptember", "október", "november", "december"};
const char* const WeekdayNames[] = {"hétfő", "kedd", "szerda", "csütörtök", "péntek", "szombat", "vasárnap"};

int DaysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Month must be 1..12; the array is indexed without a check.
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date.
long DaysFromCivil(int year, int month, int day)
{
    // Counting years from 1 March puts the leap day last; for 2024-03-01, era 5 and yearOfEra 24
    // give dayOfEra 8766, and 730485 + 8766 - 719468 = 19783 days.
    year -= month <= 2;
    const long era = (year >= 0 ? year : year - 399) / 400;
    const long yearOfEra = year - era * 400;
    const long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

const std::map<std::pair<int, int>, std::string>& NameDayTable()
{
    static const std::map<std::pair<int, int>, std::string> table = [] {
        std::map<std::pair<int, int>, std::string> parsed;
        std::istringstream lines(NameDaysTsv);
        std::string line;
        while (std::getline(lines, line))
        {
            // Skips blank lines, comments and the header line that starts with "month".
            if (line.empty() || line[0] == '#' || line.rfind("month", 0) == 0)
                continue;
            std::istringstream fields(line);
            std::string month, day, names;
            if (std::getline(fields, month, '\t') && std::getline(fields, day, '\t') && std::getline(fields, names))
                parsed[{std::stoi(month), std::stoi(day)}] = names;
        }
        return parsed;
    }();
    return table;
}

} // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

bool IsValidDate(const CivilDate& date)
{
    return date.year >= 1 && date.year <= 9999 && date.month >= 1 && date.month <= 12 && date.day >= 1 &&
           date.day <= DaysInMonth(date.year, date.month);
}

int Weekday(const CivilDate& date)
{
    const long days = DaysFromCivil(date.year, date.month, date.day);  // 1970-01-01 was a Thursday
    // days % 7 is negative before 1970, hence the added 7; the added 3 makes 1970-01-01 (day 0) a
    // Thursday, which is 3 when Monday is 0.
    return static_cast<int>(((days % 7) + 7 + 3) % 7);
}

int DayOfYear(const CivilDate& date)
{
    return static_cast<int>(DaysFromCivil(date.year, date.month, date.day) - DaysFromCivil(date.year, 1, 1)) + 1;
}

int DaysInYear(int year) { return IsLeapYear(year) ? 366 : 365; }

CivilDate DateOfDay(int year, int dayOfYear)
{
    CivilDate date{year, 1, dayOfYear};
    // Surplus days carry into the following months and years: DateOfDay(2025, 366) gives
    // 2026-01-01.
    while (date.day > DaysInMonth(date.year, date.month))
    {
        date.day -= DaysInMonth(date.year, date.month);
        if (++date.month > 12)
            date.month = 1, ++date.year;
    }
    return date;
}

std::string HungarianDateLine(const CivilDate& date)
{
    return std::to_string(date.year) + ". " + MonthNames[date.month - 1] + " " + std::to_string(date.day) + "., " +
           WeekdayNames[Weekday(date)];
}

std::string NameDays(const CivilDate& date)
{
    int day = date.day;
    // By custom the leap day is 24 February; the names of 24-28 February move one day later.
    if (date.month == 2 && IsLeapYear(date.year) && day >= 24)
    {
        if (day == 24)
            return std::string();
        --day;
    }
    const auto found = NameDayTable().find({date.month, day});
    // A date that has no row in the table gets an empty string.
    return found == NameDayTable().end() ? std::string() : found->second;
}
