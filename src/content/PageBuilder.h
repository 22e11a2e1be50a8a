#pragma once
#include "content/ContentMap.h"

#include <wx/string.h>

// What the reading panes and the two labels show, built from the content and the view state.
struct ReadingPages
{
    wxString bibleVerse;
    wxString currentVerse;
    wxString helpVerse;
    wxString upper;
    wxString lower;
    wxString goldenRef;
    wxString goldenText;
    wxString dayLabel;
    wxString nameDayLabel;
};

// Content values are pasted in as they stand: their markup is meant for the HTML panes. A page that
// nests too deep, is too long or reads two ways (PageSafety.h) gets its values as plain text instead.
ReadingPages BuildPages(const ContentEntries& content, const wxString& upperSection, const wxString& lowerSection,
                        int fontSize, bool darkBackground);
