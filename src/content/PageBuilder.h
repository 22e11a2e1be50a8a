#pragma once
#include "content/ContentMap.h"

#include <wx/string.h>

#include <array>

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

// The point sizes of the HTML font sizes 1 to 7 for a pane whose font template asks for
// `templateSize`, from a base (size 3) of `baseSize` points. The HTML scale stops at 7, so
// there a larger template size takes the top entry further up the same 1.2 series: every
// font step stays a size of its own.
std::array<int, 7> HtmlFontSizes(int baseSize, int templateSize);
