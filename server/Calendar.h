#pragma once
#include <string>

struct CivilDate
{
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31
};

bool IsLeapYear(int year);
bool IsValidDate(const CivilDate& date);
// 0 = Monday .. 6 = Sunday
int Weekday(const CivilDate& date);
int DayOfYear(const CivilDate& date);
int DaysInYear(int year);
// The date `dayOfYear` days into `year` (1 = 1 January); days past the year run on into the next.
CivilDate DateOfDay(int year, int dayOfYear);
// "2026. december 16., szerda"
std::string HungarianDateLine(const CivilDate& date);
// The day's names, comma separated, from the embedded calendar; a leap year's 24 February has none.
std::string NameDays(const CivilDate& date);
