#pragma once
#include "ui/skin/SkinPictures.h"

#include <wx/string.h>

#include <array>
#include <optional>

// The section tabs and which skin picture each image button shows. Pure rules, no window: the
// control tree builds the tabs from this table, and the handlers in Buttons.cpp draw the faces.

enum class TabRow { Upper, Lower };

struct SectionTab
{
    int id;
    TabRow row;
    const char* section;  // content key the tab selects
    const char* name;     // what the tab is called, in UTF-8
    SkinPicture active;
    SkinPicture inactive;
};

constexpr std::size_t tabsPerRow = 3;
using TabRowTable = std::array<SectionTab, tabsPerRow>;

// The six section tabs, upper row first; nullptr for any other id.
const SectionTab* SectionTabFor(int id);
// The three tabs of one row, in their order on screen.
const TabRowTable& RowTabs(TabRow row);
// The face a tab shows while `shown` is its row's section: lit for its own section only.
SkinPicture TabFace(const SectionTab& tab, const wxString& shown);

// Face on mouse enter; none when the button keeps its picture.
std::optional<SkinPicture> EnterFace(int id, bool quitEnabled);
// Face on mouse leave; none when the button keeps its picture.
std::optional<SkinPicture> LeaveFace(int id, bool quitEnabled, const wxString& upperSection,
                                     const wxString& lowerSection);
