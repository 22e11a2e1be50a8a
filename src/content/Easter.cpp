/*
 * Gives the day of Easter Sunday, counted from 1 March, using integer arithmetic alone.
 */
#include "content/Easter.h"

// Knuth's Gregorian computus (The Art of Computer Programming, 1.3.2, exercise 14).
int EasterMarchDay(int year)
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
    // For 2024: golden 11, epact 19, fullMoon 25 and sundayBase 2517, so 32 - 2542 % 7 = 31, that
    // is 31 March.
    return fullMoon + 7 - (sundayBase + fullMoon) % 7;
}
