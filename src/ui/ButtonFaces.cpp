/*
 * Holds the six section tabs and the seven tool buttons as static tables, and picks from them the
 * picture an image button shows. Tab ids are tried before tool ids, so a tab's faces come only
 * from its row table. The close button gets no face on enter or leave while quitEnabled is false,
 * so it keeps whatever picture it has.
 */
#include "ui/ButtonFaces.h"

#include "ui/LumoraIds.h"

namespace {

using P = SkinPicture;

// Index 0 is the upper row and index 1 the lower, which RowTabs relies on; within a row the order
// is the one on screen.
const std::array<TabRowTable, 2> kTabs = {{
    {{
        {ID_KAROLI_BUTTON, TabRow::Upper, "karoli", "Károli", P::imgTabKaroliActive, P::imgTabKaroliInactive},
        {ID_BIBLIATARSULAT_BUTTON, TabRow::Upper, "bibliatarsulat", "Bibliatársulat",
         P::imgTabBibliatarsulatActive, P::imgTabBibliatarsulatInactive},
        {ID_KOMMENTAR_BUTTON, TabRow::Upper, "kommentar", "Kommentár", P::imgTabKommentarActive,
         P::imgTabKommentarInactive},
    }},
    {{
        {ID_MAGYARAZAT_BUTTON, TabRow::Lower, "magyarazat", "Magyarázat", P::imgTabMagyarazatActive,
         P::imgTabMagyarazatInactive},
        {ID_KATE_BUTTON, TabRow::Lower, "kate", "Káté", P::imgTabKateActive, P::imgTabKateInactive},
        {ID_ENEK_BUTTON, TabRow::Lower, "enek", "Ének", P::imgTabEnekActive, P::imgTabEnekInactive},
    }},
}};

struct ToolFaces
{
    int id;
    SkinPicture hover;
    SkinPicture normal;
};

const ToolFaces kTools[] = {
    {ID_SETTINGS_BUTTON, P::imgSettingsHover, P::imgSettingsNormal},
    {ID_INFO_BUTTON, P::imgInfoHover, P::imgInfoNormal},
    {ID_MINIMIZE_BUTTON, P::imgMinimizeHover, P::imgMinimizeNormal},
    {ID_FULLSCREEN_BUTTON, P::imgFullScreenHover, P::imgFullScreenNormal},
    {ID_CLOSE_BUTTON, P::imgCloseHover, P::imgCloseNormal},
    {ID_FONTLARGER_BUTTON, P::imgFontLargerHover, P::imgFontLargerNormal},
    {ID_FONTSMALLER_BUTTON, P::imgFontSmallerHover, P::imgFontSmallerNormal},
};

// An unknown id, or the close button while quitting is off, gives nullptr, which the face
// functions turn into no change.
const ToolFaces* ToolFor(int id, bool quitEnabled)
{
    // The close button stays grey and still until quitting is possible.
    if (id == ID_CLOSE_BUTTON && !quitEnabled)
        return nullptr;
    for (const ToolFaces& tool : kTools)
        if (tool.id == id)
            return &tool;
    return nullptr;
}

}

const SectionTab* SectionTabFor(int id)
{
    for (const TabRowTable& row : kTabs)
        for (const SectionTab& tab : row)
            if (tab.id == id)
                return &tab;
    return nullptr;
}

const TabRowTable& RowTabs(TabRow row) { return kTabs[row == TabRow::Upper ? 0 : 1]; }

SkinPicture TabFace(const SectionTab& tab, const wxString& shown)
{
    return shown == tab.section ? tab.active : tab.inactive;
}

std::optional<SkinPicture> EnterFace(int id, bool quitEnabled)
{
    // A tab lights on entry even when it is not its row's current section.
    if (const SectionTab* tab = SectionTabFor(id))
        return tab->active;
    if (const ToolFaces* tool = ToolFor(id, quitEnabled))
        return tool->hover;
    return std::nullopt;
}

std::optional<SkinPicture> LeaveFace(int id, bool quitEnabled, const wxString& upperSection,
                                     const wxString& lowerSection)
{
    if (const SectionTab* tab = SectionTabFor(id))
    {
        // A tab is compared with its own row's section only: the Káté tab leaving with
        // lowerSection "kate" keeps its lit face, and with "enek" it goes back to inactive.
        const wxString& current = tab->row == TabRow::Upper ? upperSection : lowerSection;
        // The current tab stays lit.
        if (current == tab->section)
            return std::nullopt;
        return tab->inactive;
    }
    if (const ToolFaces* tool = ToolFor(id, quitEnabled))
        return tool->normal;
    return std::nullopt;
}
