#pragma once
#include <wx/string.h>

// Which skin picture an image button shows, by the picture's catalogue name.
// Pure rules, no window: the handlers in Buttons.cpp turn names into bitmaps.

enum class TabRow { Upper, Lower };

struct SectionTab
{
    int id;
    TabRow row;
    const char* section;   // content key the tab selects
    const char* active;
    const char* inactive;
};

// The six section tabs, upper row first; nullptr for any other id.
const SectionTab* SectionTabFor(int id);
// The three tabs of one row, in their order on screen.
const SectionTab* RowTabs(TabRow row);  // points at three entries

// Face on mouse enter, nullptr when the button keeps its picture.
const char* EnterFace(int id, bool quitEnabled);
// Face on mouse leave, nullptr when the button keeps its picture.
const char* LeaveFace(int id, bool quitEnabled, const wxString& upperSection, const wxString& lowerSection);
