#include "app/LumoraApp.h"

#include "app/HandOver.h"
#include "app/StartMode.h"
#include "BuildFacts.h"
#include "content/DaySource.h"
#include "content/SystemProxy.h"
#include "platform/Platform.h"
#include "settings/Autostart.h"
#include "ui/Clock.h"
#include "ui/Lumora.h"
#include "ui/StartRules.h"

#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <future>

wxIMPLEMENT_CLASS(LumoraApp, wxApp);

bool LumoraApp::OnInit()
{
    startedByAutostart = false;
    wxArrayString args = argv.GetArguments();
    std::vector<wxString> argList(args.begin(), args.end());
    const StartMode mode = DecideStartMode(argc, argList.data());
    if (mode == StartMode::HandOver)
        return RunHandOver();
    startedByAutostart = mode == StartMode::Autostart;

    singleInstance = std::make_unique<SingleInstance>([] { return Lumora::BringForward(); });
    if (!singleInstance->BecomeTheOnlyOne())
    {
        EndLoopWithoutWindow();
        return true;
    }

    // Errors are never shown to the user: the toolkit's own messages go to stderr, not to dialogs.
    delete wxLog::SetActiveTarget(new wxLogStderr);

    platform::RemoveStaleUpdateDownloads();
    wxImage::AddHandler(new wxPNGHandler);
    locale = std::make_unique<wxLocale>();
    locale->Init(wxLocale::IsAvailable(wxLANGUAGE_HUNGARIAN) ? wxLANGUAGE_HUNGARIAN : wxLANGUAGE_DEFAULT,
                 wxLOCALE_LOAD_DEFAULT);
    // The desktop's proxy setting comes from helper programs: they run while the window is built,
    // and the first request waits for nothing but the window.
    std::future<platform::SystemProxyText> systemProxy = std::async(std::launch::async, platform::ReadSystemProxy);
    new Lumora(std::make_shared<SystemClock>(), std::make_shared<ServerDays>(ContentServerUrl()));
    ApplySystemProxy(systemProxy.get());
    RegisterAutostart(argc, argList.data());
    EndLoopWithoutWindow();
    return true;
}

void LumoraApp::EndLoopWithoutWindow()
{
    // A window that the daily start gate destroyed before it was created never joins the
    // top-level list, so deleting it would not end the event loop: the process would live on, unseen.
    if (wxTopLevelWindows.IsEmpty())
        CallAfter([this] { ExitMainLoop(); });
}

bool LumoraApp::RunHandOver()
{
    wxArrayString args = argv.GetArguments();
    RunHandOverMode(std::vector<wxString>(args.begin(), args.end()),
                    [](const wxString& url) { wxLaunchDefaultBrowser(url, 0); });
    return false;
}
