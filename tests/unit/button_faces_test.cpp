/*
 * Pins which skin picture a button shows when the pointer enters or leaves it, for tool buttons,
 * the close button and the two rows of section tabs, and how the tab rows are laid out. EnterFace
 * and LeaveFace give nothing when the face should stay as it is, and LeaveFace also takes the
 * current section of each row.
 */
#include "ui/ButtonFaces.h"
#include "ui/LumoraIds.h"

#include <gtest/gtest.h>

namespace {
wxString Str(std::optional<SkinPicture> face)
{
    // Looks the name up by the enum's index; an empty result prints as (unchanged) instead of a
    // picture name.
    return face ? wxString(skinPictureNames[static_cast<std::size_t>(*face)]) : wxString("(unchanged)");
}
}

TEST(ButtonFaces, ToolButtonsSwitchBetweenHoverAndNormal)
{
    const struct { int id; const char* hover; const char* normal; } cases[] = {
        {ID_SETTINGS_BUTTON, "imgSettingsHover", "imgSettingsNormal"},
        {ID_INFO_BUTTON, "imgInfoHover", "imgInfoNormal"},
        {ID_MINIMIZE_BUTTON, "imgMinimizeHover", "imgMinimizeNormal"},
        {ID_FULLSCREEN_BUTTON, "imgFullScreenHover", "imgFullScreenNormal"},
        {ID_FONTLARGER_BUTTON, "imgFontLargerHover", "imgFontLargerNormal"},
        {ID_FONTSMALLER_BUTTON, "imgFontSmallerHover", "imgFontSmallerNormal"},
    };
    for (const auto& c : cases)
        for (bool quitEnabled : {false, true})
        {
            EXPECT_EQ(Str(EnterFace(c.id, quitEnabled)), c.hover) << c.id;
            EXPECT_EQ(Str(LeaveFace(c.id, quitEnabled, "karoli", "kate")), c.normal) << c.id;
        }
}

TEST(ButtonFaces, CloseButtonIsStillDuringTheGracePeriod)
{
    // While quitting is not yet allowed, the close button keeps its face on both enter and leave.
    EXPECT_EQ(Str(EnterFace(ID_CLOSE_BUTTON, false)), "(unchanged)");
    EXPECT_EQ(Str(LeaveFace(ID_CLOSE_BUTTON, false, "karoli", "kate")), "(unchanged)");
    EXPECT_EQ(Str(EnterFace(ID_CLOSE_BUTTON, true)), "imgCloseHover");
    EXPECT_EQ(Str(LeaveFace(ID_CLOSE_BUTTON, true, "karoli", "kate")), "imgCloseNormal");
}

TEST(ButtonFaces, TabsLightUpOnEnterAndStayLitOnlyForTheCurrentSection)
{
    const struct { int id; const char* active; const char* leaveOther; const char* upper; const char* lower; } cases[] = {
        {ID_KAROLI_BUTTON, "imgTabKaroliActive", "imgTabKaroliInactive", "karoli", "magyarazat"},
        {ID_BIBLIATARSULAT_BUTTON, "imgTabBibliatarsulatActive", "imgTabBibliatarsulatInactive", "bibliatarsulat",
         "magyarazat"},
        {ID_KOMMENTAR_BUTTON, "imgTabKommentarActive", "imgTabKommentarInactive", "kommentar", "magyarazat"},
        {ID_MAGYARAZAT_BUTTON, "imgTabMagyarazatActive", "imgTabMagyarazatInactive", "karoli", "magyarazat"},
        {ID_KATE_BUTTON, "imgTabKateActive", "imgTabKateInactive", "karoli", "kate"},
        {ID_ENEK_BUTTON, "imgTabEnekActive", "imgTabEnekInactive", "karoli", "enek"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Str(EnterFace(c.id, false)), c.active) << "the current tab fades to active too";
        // Leaving the current tab gives no face, so it stays lit.
        EXPECT_EQ(Str(LeaveFace(c.id, false, c.upper, c.lower)), "(unchanged)") << c.active << " is current";
        // The same key in the other row does not count.
        const bool upper = c.id <= ID_KOMMENTAR_BUTTON;
        EXPECT_EQ(Str(LeaveFace(c.id, true, upper ? "other" : c.upper, upper ? c.upper : "other")),
                  c.leaveOther);
    }
}

TEST(ButtonFaces, OtherIdsAreIgnored)
{
    // Takes other controls of the window as well as 0 and -1, none of which may get a face or a
    // tab.
    for (int id : std::initializer_list<int>{ID_TITLE_BITMAP, ID_BIBLEVERSE_PANE, ID_UPPER_PANE, ID_GOLDENSAYINGS_BUTTON, ID_GOLDENREF_PANE,
                   ID_CALENDAR, ID_FONT_SLIDER, 0, -1})
    {
        EXPECT_EQ(Str(EnterFace(id, true)), "(unchanged)") << id;
        EXPECT_EQ(Str(LeaveFace(id, true, "karoli", "kate")), "(unchanged)") << id;
        EXPECT_EQ(SectionTabFor(id), nullptr) << id;
    }
}

TEST(ButtonFaces, RowsHoldTheirThreeTabsInScreenOrder)
{
    const TabRowTable& upper = RowTabs(TabRow::Upper);
    const TabRowTable& lower = RowTabs(TabRow::Lower);
    EXPECT_EQ(wxString(upper[0].section), "karoli");
    EXPECT_EQ(wxString(upper[1].section), "bibliatarsulat");
    EXPECT_EQ(wxString(upper[2].section), "kommentar");
    EXPECT_EQ(wxString(lower[0].section), "magyarazat");
    EXPECT_EQ(wxString(lower[1].section), "kate");
    EXPECT_EQ(wxString(lower[2].section), "enek");
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(upper[i].row, TabRow::Upper);
        EXPECT_EQ(lower[i].row, TabRow::Lower);
        // SectionTabFor must point at the very entry in the row table, not at a copy.
        EXPECT_EQ(SectionTabFor(upper[i].id), &upper[i]);
    }
}
