#include "update/GetUpdateDialog.h"

#include "BuildConfig.h"
#include "content/ProxyConfig.h"
#include "update/UpdateDownload.h"
#include "update/UpdateKey.h"

#include <wx/evtloop.h>
#include <wx/font.h>
#include <wx/sizer.h>
#include <wx/url.h>

#include <memory>

namespace {

// Each wait for the server (connecting, every read) gives up after this long.
constexpr int kNetworkTimeoutSeconds = 20;

// The download takes the same road as every other request: the system's proxy unless the
// server is exempt (wx would otherwise take the HTTP_PROXY variable on its own).
void UseSystemProxy(wxURL& url)
{
    const ProxySetting proxy = HttpProxy();
    if (UsesProxy(proxy, url.GetServer().ToStdString()))
        url.SetProxy(wxString::Format("%s:%d", wxString::FromUTF8(proxy.host), proxy.port));
    else
        url.SetProxy(wxEmptyString);
}

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(GetUpdate, wxDialog);

wxString GetUpdate::MessageText()
{
    return wxString::FromUTF8("Kérem, várjon pár másodpercet,\n"
                              "amíg letöltöm az új Lumorát!\n"
                              "\n"
                              "Sikertelen frissítés esetén zárja be a programot\n"
                              "és töltse le a\n") +
           LUMORA_WEBSITE_URL + wxString::FromUTF8(" oldalról!");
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
    // Some toolkits measure a label in its new font only once it is on screen; the dialog is
    // fitted before that, so it is told the size of the text in that font.
    wxSize textSize = messageText->GetBestSize();
    textSize.IncTo(messageText->GetTextExtent(MessageText()));
    messageText->SetMinSize(textSize);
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
    // Let the dialog paint; only window events, so no idle work or queued calls run in here.
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
        loop->YieldFor(wxEVT_CATEGORY_UI);
    else
        progressGauge->Update();
}

void GetUpdate::DownloadAndLaunch()
{
    ShowProgress(0);
    wxURL url(UpdateDownloadUrl());
    UseSystemProxy(url);
    url.GetProtocol().SetTimeout(kNetworkTimeoutSeconds);
    // The socket waits dispatch events while the event loop runs, so the dialog stays alive.
    std::unique_ptr<wxInputStream> body(url.GetInputStream());
    const bool reached = url.GetError() == wxURL_NOERR && body != nullptr;
    const wxString path = ReceiveUpdate(reached ? body.get() : nullptr, [this](int value) { ShowProgress(value); });
    body.reset();
    if (AcceptUpdate(path, UpdatePublicKey()))
        LaunchUpdate(path);
}

void RunUpdate()
{
    auto* dialog = new GetUpdate();
    dialog->Show();
    dialog->CallAfter([dialog] {
        dialog->DownloadAndLaunch();
        dialog->Destroy();
    });
}
