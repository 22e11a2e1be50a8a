#include "update/GetUpdateDialog.h"

#include "BuildFacts.h"
#include "update/UpdateDownload.h"
#include "update/UpdateKey.h"

#include <wx/app.h>
#include <wx/font.h>
#include <wx/sizer.h>
#include <wx/weakref.h>

#include <memory>
#include <thread>

wxIMPLEMENT_DYNAMIC_CLASS(GetUpdate, wxDialog);

wxString GetUpdate::MessageText()
{
    return wxString::FromUTF8("Kérem, várjon pár másodpercet,\n"
                              "amíg letöltöm az új Lumorát!\n"
                              "\n"
                              "Sikertelen frissítés esetén zárja be a programot\n"
                              "és töltse le a\n") +
           WebSiteUrl() + wxString::FromUTF8(" oldalról!");
}

wxString GetUpdate::FailureText()
{
    return wxString::FromUTF8("A frissítés most nem sikerült.\n"
                              "A program a mostani változattal folytatja,\n"
                              "és egy későbbi napon újra próbálkozik.");
}

GetUpdate::GetUpdate()
    : wxDialog(nullptr, ID_GETUPDATE_DIALOG, wxString::FromUTF8("Lumora frissítés"), wxDefaultPosition,
               wxDefaultSize, wxSTAY_ON_TOP, "dialog")
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);

    messageText = new wxStaticText(this, wxID_STATIC, MessageText(), wxDefaultPosition, wxDefaultSize,
                                   wxALIGN_CENTRE, "staticText");
    messageText->SetForegroundColour(wxColour(0, 0, 255));
    messageText->SetFont(wxFont(12, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, "Tahoma",
                                wxFONTENCODING_DEFAULT));
    SizeMessageFor(MessageText());
    sizer->Add(messageText, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxTOP, 10);

    progressGauge = new wxGauge(this, ID_GETUPDATE_GAUGE, 100, wxDefaultPosition, wxDefaultSize, wxGA_HORIZONTAL,
                                wxDefaultValidator, "gauge");
    sizer->Add(progressGauge, 0, wxEXPAND | wxALL, 20);

    SetSizer(sizer);
    sizer->SetSizeHints(this);
    Centre(wxBOTH);
}

void GetUpdate::ShowProgress(int gaugeValue)
{
    if (gaugeValue == kPulse)
        progressGauge->Pulse();
    else if (progressGauge->GetValue() != gaugeValue)
        progressGauge->SetValue(gaugeValue);
}

void GetUpdate::DownloadAndLaunch(const wxString& offeredVersion, const std::function<void()>& started,
                                  const std::function<void()>& failed)
{
    ShowProgress(0);
    // The worker reaches the dialog only through calls queued to the GUI thread, and those find
    // it through a weak reference: a dialog that has gone meanwhile is never touched. The
    // reference itself is made, read and let go on the GUI thread only.
    auto dialog = std::make_shared<wxWeakRef<GetUpdate>>(this);
    const std::string url = UpdateDownloadUrl().ToStdString(wxConvUTF8);
    std::thread([dialog, url, offeredVersion, started, failed]() mutable {
        HttpCancel cancel;
        const wxString path = DownloadUpdate(url, [dialog](int value) {
            if (wxTheApp)
                wxTheApp->CallAfter([dialog, value] {
                    if (GetUpdate* alive = *dialog)
                        alive->ShowProgress(value);
                });
        }, cancel);
        // A program that is ending has no dialog left to tell.
        if (wxTheApp)
            wxTheApp->CallAfter([dialog = std::move(dialog), path, offeredVersion, started, failed] {
                if (GetUpdate* alive = *dialog)
                    alive->LaunchOrFail(path, offeredVersion, started, failed);
                else
                    platform::RemoveUpdateDownload(path);
            });
    }).detach();
}

void GetUpdate::LaunchOrFail(const wxString& path, const wxString& offeredVersion,
                             const std::function<void()>& started, const std::function<void()>& failed)
{
    const platform::OwnedFile accepted = AcceptUpdate(path, UpdatePublicKey(), offeredVersion);
    if (accepted && LaunchUpdate(accepted, path))
    {
        Destroy();
        started();
        return;
    }
    ShowFailureThen(failed);
}

void GetUpdate::SizeMessageFor(const wxString& text)
{
    // Some toolkits measure a label in its new font only once it is on screen; the dialog is
    // fitted before that, so it is told the size of the text in that font.
    messageText->SetMinSize(wxDefaultSize);
    messageText->InvalidateBestSize();
    wxSize textSize = messageText->GetBestSize();
    textSize.IncTo(messageText->GetTextExtent(text));
    messageText->SetMinSize(textSize);
}

void GetUpdate::ShowFailureThen(const std::function<void()>& then)
{
    // The notice alone, with even margins, fitted and centred again.
    messageText->SetLabel(FailureText());
    SizeMessageFor(FailureText());
    progressGauge->Hide();
    if (wxSizerItem* item = GetSizer()->GetItem(messageText))
    {
        item->SetFlag(wxALIGN_CENTER_HORIZONTAL | wxALL);
        item->SetBorder(20);
    }
    SetMinSize(wxDefaultSize);
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    failureNotice.SetOwner(this);
    Bind(wxEVT_TIMER, [this, then](wxTimerEvent&) {
        Destroy();
        then();
    });
    failureNotice.StartOnce(failureNoticeMilliseconds);
}

void RunUpdate(const wxString& offeredVersion, const std::function<void()>& started,
               const std::function<void()>& failed)
{
    auto* dialog = new GetUpdate();
    dialog->Show();
    dialog->DownloadAndLaunch(offeredVersion, started, failed);
}
