#pragma once
#include <wx/dialog.h>
#include <wx/gauge.h>
#include <wx/stattext.h>

enum GetUpdateId
{
    ID_GETUPDATE_DIALOG = 10020,
    ID_GETUPDATE_GAUGE = 10021,
};

// The update dialog: asks the user to wait while the new program is downloaded, then starts it.
class GetUpdate : public wxDialog
{
public:
    GetUpdate();

    // Downloads, checks the signature and starts the new program; shows progress meanwhile.
    void DownloadAndLaunch();

    wxStaticText* messageText = nullptr;
    wxGauge* progressGauge = nullptr;

    // The six lines of the waiting message.
    static wxString MessageText();

private:
    void ShowProgress(int gaugeValue);

    wxDECLARE_DYNAMIC_CLASS(GetUpdate);
};

// The differing-version branch of the first idle pass: call it after destroying the main
// window, as the handler's last step. It opens the dialog and runs the download from the event
// loop (not inside the caller's handler); with the dialog gone the program ends.
void RunUpdate();
