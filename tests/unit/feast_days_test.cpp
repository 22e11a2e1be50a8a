/*
 * Checks the holiday calendar. EasterSunday is compared against an independent computus over the
 * whole tested Gregorian range. BuildHolidayTable is compared against every Sunday of a year plus
 * fixed dates and days counted from Easter. Helpers turn wxDateTime values and table cells into
 * 1-based (month, day) pairs, so both sides compare as plain sets.
 */
#include "content/FeastDays.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

struct MonthDay
{
    int month;  // 1-based
    int day;
    bool operator==(const MonthDay& other) const { return month == other.month && day == other.day; }
};

std::ostream& operator<<(std::ostream& out, const MonthDay& md) { return out << md.month << "/" << md.day; }

// The anonymous Gregorian computus (Meeus/Jones/Butcher), independent of the one under test.
MonthDay ReferenceEaster(int year)
{
    const int a = year % 19;
    const int b = year / 100;
    const int c = year % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    // For 2009: a=14, b=20, c=9, h=20, l=1 and m=0, so month=135/31=4 and day=135%31+1=12, giving
    // April 12.
    const int month = (h + l - 7 * m + 114) / 31;
    const int day = (h + l - 7 * m + 114) % 31 + 1;
    return {month, day};
}

// wxDateTime months count from 0, so one is added to match the table rows 1 to 12.
MonthDay Of(const wxDateTime& date) { return {date.GetMonth() + 1, date.GetDay()}; }

using Days = std::set<std::pair<int, int>>;  // (month 1-12, day)

Days MarkedDays(const HolidayTable& table)
{
    Days marked;
    // The table is 13 rows by 32 columns, so months and days index it directly; row 0 and column 0
    // stay unmarked.
    for (int row = 0; row < 13; ++row)
        for (int column = 0; column < 32; ++column)
            if (table[row][column])
                marked.insert({row, column});
    return marked;
}

Days SundaysOf(int year)
{
    Days sundays;
    // Walks every day of the year and stops once adding a day moves into the next year.
    for (wxDateTime day(1, wxDateTime::Jan, year); day.GetYear() == year; day += wxDateSpan::Day())
        if (day.GetWeekDay() == wxDateTime::Sun)
            sundays.insert({day.GetMonth() + 1, day.GetDay()});
    return sundays;
}

}

TEST(EasterSunday, AgreesWithAnIndependentComputusForEveryGregorianYear)
{
    // 1583 is the first full Gregorian year; 4099 ends the tested range.
    for (int year = 1583; year <= 4099; ++year)
    {
        const wxDateTime easter = EasterSunday(year);
        ASSERT_EQ(easter.GetYear(), year);
        ASSERT_EQ(Of(easter), ReferenceEaster(year)) << "year " << year;
        ASSERT_EQ(easter.GetWeekDay(), wxDateTime::Sun) << "year " << year;
        // EasterSunday must return midnight of that day, not merely the right date.
        ASSERT_EQ(easter.GetHour(), 0) << "year " << year;
    }
}

TEST(EasterSunday, KnownDatesIncludingTheExtremes)
{
    // 1818 and 2285 fall on March 22, and 1886, 1943 and 2038 on April 25, the earliest and latest
    // dates Easter can take.
    const struct { int year; MonthDay easter; } known[] = {
        {1583, {4, 10}}, {1818, {3, 22}}, {1886, {4, 25}}, {1943, {4, 25}}, {1954, {4, 18}},
        {1981, {4, 19}}, {2000, {4, 23}}, {2008, {3, 23}}, {2009, {4, 12}}, {2010, {4, 4}},
        {2011, {4, 24}}, {2019, {4, 21}}, {2024, {3, 31}}, {2025, {4, 20}}, {2026, {4, 5}},
        {2038, {4, 25}}, {2285, {3, 22}},
    };
    for (const auto& k : known)
        EXPECT_EQ(Of(EasterSunday(k.year)), k.easter) << "year " << k.year;
}

TEST(HolidayTable, Year2009HasSundaysFixedAndEasterDays)
{
    Days expected = SundaysOf(2009);
    // Easter 2009 is April 12. Besides the fixed Jan 1, Oct 31, Dec 24, 25 and 31, the list holds
    // Easter −50, −2, 0, +1, +2, +39, +50 and +51 days, e.g. April 12 + 39 = May 21.
    for (const auto& day : Days{{1, 1}, {2, 21}, {4, 10}, {4, 12}, {4, 13}, {4, 14}, {5, 21}, {6, 1},
                                {6, 2}, {10, 31}, {12, 24}, {12, 25}, {12, 31}})
        expected.insert(day);

    const HolidayTable table = BuildHolidayTable(2009);
    EXPECT_EQ(MarkedDays(table), expected);
    EXPECT_FALSE(IsHoliday(table, wxDateTime::Dec, 26)) << "a Saturday, not a feast day";
    EXPECT_TRUE(IsHoliday(table, wxDateTime::Feb, 21)) << "Easter - 50 is a Saturday and marked all the same";
}

TEST(HolidayTable, Year2010FollowsEasterOnTheFourthOfApril)
{
    Days expected = SundaysOf(2010);
    // With Easter on April 4 the same offsets land on Feb 13, Apr 2, 4, 5 and 6, and May 13, 24
    // and 25.
    for (const auto& day : Days{{1, 1}, {2, 13}, {4, 2}, {4, 4}, {4, 5}, {4, 6}, {5, 13}, {5, 24},
                                {5, 25}, {10, 31}, {12, 24}, {12, 25}, {12, 31}})
        expected.insert(day);
    EXPECT_EQ(MarkedDays(BuildHolidayTable(2010)), expected);
}

TEST(HolidayTable, RowZeroAndColumnZeroStayClearAndYearsDiffer)
{
    for (int year : {1583, 2009, 2010, 2024, 4099})
    {
        const HolidayTable table = BuildHolidayTable(year);
        for (int i = 0; i < 32; ++i)
            EXPECT_FALSE(table[0][i]) << year;
        for (int m = 0; m < 13; ++m)
            EXPECT_FALSE(table[m][0]) << year;
        // At least 52 Sundays plus feast days that do not fall on one.
        EXPECT_GE(MarkedDays(table).size(), 52u + 8u) << year;
    }
    // Two years with different Easter dates must not produce equal tables.
    EXPECT_NE(BuildHolidayTable(2009), BuildHolidayTable(2010));
}

TEST(HolidayTable, IsHolidayRejectsDaysOutsideTheTable)
{
    const HolidayTable table = BuildHolidayTable(2009);
    // Day 0 and day 32 lie outside the marked columns and report false.
    EXPECT_FALSE(IsHoliday(table, wxDateTime::Jan, 0));
    EXPECT_FALSE(IsHoliday(table, wxDateTime::Jan, 32));
    EXPECT_TRUE(IsHoliday(table, wxDateTime::Jan, 1));
}
