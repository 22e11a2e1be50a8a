#pragma once
#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/propdlg.h>
#include <wx/spinctrl.h>

enum SettingsDialogId
{
    ID_SETTINGS_DIALOG = 10033,
    ID_START_PAGE,
    ID_HOUR_SPIN,
    ID_MINUTE_SPIN,
    ID_START_MINIMIZED_CHECK,
    ID_APPEARANCE_PAGE,
    ID_ALWAYS_ON_TOP_CHECK,
    ID_DARK_BACKGROUND_CHECK
};

// The tabbed settings dialog: built from the settings map, written back only
// when the caller asks after OK. It never touches the file or the main window.
class Settings : public wxPropertySheetDialog
{
public:
    // Without a parent the toolkit makes it modal over the active window; a
    // parent only pins it to that one.
    explicit Settings(wxWindow* parent = nullptr);

    void StoreControlsToSettings();

    wxSpinCtrl* hourSpin = nullptr;
    wxSpinCtrl* minuteSpin = nullptr;
    wxCheckBox* startMinimizedCheck = nullptr;
    wxCheckBox* alwaysOnTopCheck = nullptr;
    wxCheckBox* darkBackgroundCheck = nullptr;

private:
    void CreateControls();
    void LoadControlsFromSettings();
    wxPanel* CreateStartPage();
    wxPanel* CreateAppearancePage();

    wxDECLARE_DYNAMIC_CLASS(Settings);
};

// Shows the dialog modally and, on OK, stores its values into the settings map.
// True when the user confirmed. The caller then redraws and applies the values.
bool ShowSettingsDialog(wxWindow* parent);
