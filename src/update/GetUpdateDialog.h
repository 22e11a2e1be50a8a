#pragma once
#include <wx/dialog.h>
#include <wx/gauge.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include <functional>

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

    // Downloads the program offered as `offeredVersion` on a worker thread, the gauge following it;
    // then checks its signature and what it was signed for, and starts it. When it has started,
    // the dialog goes and `started` runs; otherwise ShowFailureThen(`failed`). Returns at once.
    void DownloadAndLaunch(const wxString& offeredVersion, const std::function<void()>& started,
                           const std::function<void()>& failed);

    // Says that the update failed and that the reading follows; after failureNoticeMilliseconds
    // the dialog goes and `then` runs.
    void ShowFailureThen(const std::function<void()>& then);

    wxStaticText* messageText = nullptr;
    wxGauge* progressGauge = nullptr;

    // The six lines of the waiting message.
    static wxString MessageText();
    static wxString FailureText();
    static constexpr int failureNoticeMilliseconds = 4000;

    void ShowProgress(int gaugeValue);

private:
    // The label's room for `text` in its font.
    void SizeMessageFor(const wxString& text);
    // Back on the GUI thread with the download's path (empty: nothing arrived whole).
    void LaunchOrFail(const wxString& path, const wxString& offeredVersion, const std::function<void()>& started,
                      const std::function<void()>& failed);
    wxTimer failureNotice;

    wxDECLARE_DYNAMIC_CLASS(GetUpdate);
};

// The differing-version branch of the first idle pass, its last step. It opens the dialog and runs
// the download from the event loop (not inside the caller's handler). When the new program has
// started, `started` runs (the caller ends the program); otherwise, after the failure notice,
// `failed` runs (the caller shows the day).
void RunUpdate(const wxString& offeredVersion, const std::function<void()>& started,
               const std::function<void()>& failed);
