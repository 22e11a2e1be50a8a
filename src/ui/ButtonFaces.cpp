#include "ui/ButtonFaces.h"

#include "ui/LumoraIds.h"

namespace {

const SectionTab kTabs[] = {
    {ID_KAROLI_BUTTON, TabRow::Upper, "karoli", "imgTabKaroliActive", "imgTabKaroliInactive"},
    {ID_BIBLIATARSULAT_BUTTON, TabRow::Upper, "bibliatarsulat", "imgTabBibliatarsulatActive",
     "imgTabBibliatarsulatInactive"},
    {ID_KOMMENTAR_BUTTON, TabRow::Upper, "kommentar", "imgTabKommentarActive", "imgTabKommentarInactive"},
    {ID_MAGYARAZAT_BUTTON, TabRow::Lower, "magyarazat", "imgTabMagyarazatActive", "imgTabMagyarazatInactive"},
    {ID_KATE_BUTTON, TabRow::Lower, "kate", "imgTabKateActive", "imgTabKateInactive"},
    {ID_ENEK_BUTTON, TabRow::Lower, "enek", "imgTabEnekActive", "imgTabEnekInactive"},
};

struct ToolFaces
{
    int id;
    const char* hover;
    const char* normal;
};

const ToolFaces kTools[] = {
    {ID_SETTINGS_BUTTON, "imgSettingsHover", "imgSettingsNormal"},
    {ID_INFO_BUTTON, "imgInfoHover", "imgInfoNormal"},
    {ID_MINIMIZE_BUTTON, "imgMinimizeHover", "imgMinimizeNormal"},
    {ID_FULLSCREEN_BUTTON, "imgFullScreenHover", "imgFullScreenNormal"},
    {ID_CLOSE_BUTTON, "imgCloseHover", "imgCloseNormal"},
    {ID_FONTLARGER_BUTTON, "imgFontLargerHover", "imgFontLargerNormal"},
    {ID_FONTSMALLER_BUTTON, "imgFontSmallerHover", "imgFontSmallerNormal"},
};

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
    for (const SectionTab& tab : kTabs)
        if (tab.id == id)
            return &tab;
    return nullptr;
}

const SectionTab* RowTabs(TabRow row) { return row == TabRow::Upper ? &kTabs[0] : &kTabs[3]; }

const char* EnterFace(int id, bool quitEnabled)
{
    if (const SectionTab* tab = SectionTabFor(id))
        return tab->active;
    const ToolFaces* tool = ToolFor(id, quitEnabled);
    return tool ? tool->hover : nullptr;
}

const char* LeaveFace(int id, bool quitEnabled, const wxString& upperSection, const wxString& lowerSection)
{
    if (const SectionTab* tab = SectionTabFor(id))
    {
        const wxString& current = tab->row == TabRow::Upper ? upperSection : lowerSection;
        return current == tab->section ? nullptr : tab->inactive;
    }
    const ToolFaces* tool = ToolFor(id, quitEnabled);
    return tool ? tool->normal : nullptr;
}
