/*
 * Builds a two-page settings dialog, one page for start-up and one for appearance, fills its spin
 * controls and check boxes from the settings map, and copies them back into the map only when
 * StoreControlsToSettings is called. The constructor fixes the order of steps: the extra style and
 * Create come first, then the controls, then loading their values, then layout and centring.
 * ShowSettingsDialog ties this together. It stores the values only when the dialog ends with OK,
 * and the settings file is never touched here.
 */
#include "settings/SettingsDialog.h"

#include "settings/SettingsStore.h"

#include <wx/bookctrl.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

// The class is dynamic, so it needs a default constructor, and the parent argument's default of
// null provides one.
wxIMPLEMENT_DYNAMIC_CLASS(Settings, wxPropertySheetDialog);

namespace {

// The literals are UTF-8 text with accented letters, so converting them explicitly keeps them
// intact whatever the current locale.
wxString U8(const char* text) { return wxString::FromUTF8(text); }

// Shared by the labels on both sides of the time row, so hovering over either one shows the same
// hint.
const char* const startTimeTip = "A megadott órában szeretném olvasni a Lumorát.";

wxPanel* CreatePage(wxWindow* book, wxWindowID id)
{
    return new wxPanel(book, id, wxDefaultPosition, wxDefaultSize, wxSUNKEN_BORDER | wxTAB_TRAVERSAL);
}

wxStaticText* CreateLabel(wxWindow* parent, const char* text, const char* tip)
{
    // EscapeMnemonics doubles any ampersand, so the label shows it as written instead of turning
    // it into a keyboard accelerator.
    auto* label = new wxStaticText(parent, wxID_STATIC, wxControl::EscapeMnemonics(U8(text)));
    // The tip is optional; the colon between the hour and minute spins passes null.
    if (tip)
        label->SetToolTip(U8(tip));
    return label;
}

wxSpinCtrl* CreateSpin(wxWindow* parent, wxWindowID id, int maximum, const char* tip)
{
    // The range runs from 0 to the given maximum and starts at 0; the real value comes later from
    // LoadControlsFromSettings.
    auto* spin = new wxSpinCtrl(parent, id, "0", wxDefaultPosition, wxSize(50, -1), wxSP_ARROW_KEYS, 0, maximum, 0);
    // 50 pixels hold two digits and the arrows on Windows; GTK puts wide +/-
    // buttons beside the text, which 50 pixels would hide.
    const int fitting = spin->GetSizeFromTextSize(spin->GetTextExtent("00").x).x;
    // The control only ever grows from the 50-pixel width and never shrinks below it.
    if (fitting > 50)
        spin->SetInitialSize(wxSize(fitting, -1));
    spin->SetToolTip(U8(tip));
    return spin;
}

wxCheckBox* CreateCheck(wxWindow* parent, wxWindowID id, const char* label, const char* tip)
{
    auto* check = new wxCheckBox(parent, id, U8(label));
    check->SetToolTip(U8(tip));
    return check;
}

// One check box in a row of its own.
void AddCheckRow(wxSizer* page, wxCheckBox* check, int proportion)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    page->Add(row, 0, wxEXPAND | wxALL, 5);
    row->Add(check, proportion, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

}

Settings::Settings(wxWindow* parent)
{
    // Set before Create so that the styles already apply when the window is made; recursive
    // validation reaches the controls inside the book's pages.
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY | wxWS_EX_BLOCK_EVENTS);
    Create(parent, ID_SETTINGS_DIALOG, U8("Beállítások"), wxDefaultPosition, wxSize(400, 300),
           wxCAPTION | wxSYSTEM_MENU | wxSTAY_ON_TOP, "dialog");
    CreateControls();
    LoadControlsFromSettings();
    LayoutDialog(wxBOTH);
    Centre(wxBOTH);
}

void Settings::CreateControls()
{
    CreateButtons(wxOK | wxCANCEL);
    GetBookCtrl()->AddPage(CreateStartPage(), U8("Indítás"), false);
    GetBookCtrl()->AddPage(CreateAppearancePage(), U8("Kinézet"), false);
}

wxPanel* Settings::CreateStartPage()
{
    wxPanel* startPage = CreatePage(GetBookCtrl(), ID_START_PAGE);
    auto* page = new wxBoxSizer(wxVERTICAL);
    startPage->SetSizer(page);

    // Reads as one sentence: start, hour : minute, after that hour, daily.
    auto* timeRow = new wxBoxSizer(wxHORIZONTAL);
    page->Add(timeRow, 0, wxEXPAND | wxALL, 5);
    timeRow->Add(CreateLabel(startPage, "Indítás", startTimeTip), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    hourSpin = CreateSpin(startPage, ID_HOUR_SPIN, 23, "Óra");
    timeRow->Add(hourSpin, 0, wxALIGN_CENTER_VERTICAL);
    timeRow->Add(CreateLabel(startPage, ":", nullptr), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 1);
    minuteSpin = CreateSpin(startPage, ID_MINUTE_SPIN, 59, "Perc");
    timeRow->Add(minuteSpin, 0, wxALIGN_CENTER_VERTICAL);
    timeRow->Add(CreateLabel(startPage, "óra után, naponta", startTimeTip), 0,
                 wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, 5);

    page->Add(new wxStaticLine(startPage, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL), 0,
              wxEXPAND);

    startMinimizedCheck = CreateCheck(startPage, ID_START_MINIMIZED_CHECK, "Kicsinyített állapotban való megjelenés",
                                      "Indításkor csak jelenjen meg, de ne zavarjon meg a jelenlegi munkámban.");
    AddCheckRow(page, startMinimizedCheck, 1);
    return startPage;
}

wxPanel* Settings::CreateAppearancePage()
{
    wxPanel* appearancePage = CreatePage(GetBookCtrl(), ID_APPEARANCE_PAGE);
    auto* page = new wxBoxSizer(wxVERTICAL);
    appearancePage->SetSizer(page);

    alwaysOnTopCheck = CreateCheck(appearancePage, ID_ALWAYS_ON_TOP_CHECK, "Mindig a többi ablak fölött jelenjen meg",
                                   "Látszódjon a Lumora teljes felülete, ne takarhassa egyetlen ablak sem.");
    AddCheckRow(page, alwaysOnTopCheck, 0);

    page->Add(new wxStaticLine(appearancePage, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL), 0,
              wxEXPAND);

    darkBackgroundCheck = CreateCheck(appearancePage, ID_DARK_BACKGROUND_CHECK, "Sötét háttér, fehér szöveg",
                                      "Könnyebb olvashatóság érdekében invertálja a színeket.");
    AddCheckRow(page, darkBackgroundCheck, 1);
    return appearancePage;
}

void Settings::LoadControlsFromSettings()
{
    // When the stored start time has no colon, TodayAtStartTime returns the time it was given, so
    // the spins show that time instead of a stored one.
    hourSpin->SetValue(TodayAtStartTime().GetHour(wxDateTime::Local));
    minuteSpin->SetValue(TodayAtStartTime().GetMinute(wxDateTime::Local));
    startMinimizedCheck->SetValue(GetSettingBool(setting::startMinimized));
    alwaysOnTopCheck->SetValue(GetSettingBool(setting::alwaysOnTop));
    darkBackgroundCheck->SetValue(GetSettingBool(setting::darkBackground));
}

void Settings::StoreControlsToSettings()
{
    // Only these four keys are written; the font size and the favourite bible stay as they are in
    // the map.
    SetSetting(setting::startMinimized, FlagText(startMinimizedCheck->GetValue()));
    SetSetting(setting::darkBackground, FlagText(darkBackgroundCheck->GetValue()));
    // Unpadded, as the clock setting's format requires: 7 and 5 become "7:5".
    SetSetting(setting::startTime, wxString::Format("%d:%d", hourSpin->GetValue(), minuteSpin->GetValue()));
    SetSetting(setting::alwaysOnTop, FlagText(alwaysOnTopCheck->GetValue()));
}

bool ShowSettingsDialog(wxWindow* parent)
{
    // Gone at the end of this scope, before the caller redraws.
    Settings dialog(parent);
    // Cancel or closing the dialog leaves the map exactly as it was.
    const bool confirmed = dialog.ShowModal() == wxID_OK;
    if (confirmed)
        dialog.StoreControlsToSettings();
    return confirmed;
}
