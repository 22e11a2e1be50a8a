#pragma once
#include <wx/colour.h>

// Colours of the calendar, taken from the skin's palette; the dark ones keep 4.5 : 1 on black.
inline const wxColour calendarPaper(255, 255, 255);
inline const wxColour calendarInk(27, 27, 27);
inline const wxColour calendarFrameLine(39, 50, 76);
inline const wxColour calendarHeader(221, 228, 240);
inline const wxColour calendarActiveTab(149, 59, 40);
inline const wxColour calendarHoliday(176, 40, 30);
inline const wxColour calendarDarkPaper(0, 0, 0);
inline const wxColour calendarDarkInk(235, 235, 235);
inline const wxColour calendarDarkHoliday(255, 110, 100);
