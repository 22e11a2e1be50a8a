/*
 * Lets one start per user and display own the window. A lock file in the meeting folder tells
 * whether another start runs, and a local socket there carries the request to bring its window
 * forward. BecomeTheOnlyOne checks the lock and asks the running start first; only when no one
 * said yes does it open its own socket server, whose connections call the stored callback. Those
 * connections hold a reference to that callback, which lives in the SingleInstance owning the
 * server.
 */
#include "app/SingleInstance.h"

#include <wx/filename.h>
#include <wx/ipc.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

namespace {

const char* const bringForwardTopic = "bring-forward";

// One window per user and desktop: the display's name is part of the name.
wxString InstanceName()
{
    wxString display;
    // DISPLAY wins over WAYLAND_DISPLAY. With neither set, the name ends in a bare dash.
    if (!wxGetEnv("DISPLAY", &display))
        wxGetEnv("WAYLAND_DISPLAY", &display);
    wxString name = "lumora-" + wxGetUserId() + "-" + display;
    // Every character other than letters, digits, '-' and '_' becomes '_', so display ":0" gives
    // "lumora-" + user + "-_0".
    for (wxUniCharRef c : name)
        if (!wxIsalnum(c) && c != '-' && c != '_')
            c = '_';
    return name;
}

wxString SocketPath() { return SingleInstance::MeetingFolder() + "/" + InstanceName() + ".socket"; }

class ForwardConnection : public wxConnection
{
public:
    explicit ForwardConnection(const std::function<bool()>& bringForward) : bringForward(bringForward) {}

    bool OnExec(const wxString&, const wxString&) override { return bringForward(); }

private:
    const std::function<bool()>& bringForward;
};

class ForwardServer : public wxServer
{
public:
    explicit ForwardServer(const std::function<bool()>& bringForward) : bringForward(bringForward) {}

    wxConnectionBase* OnAcceptConnection(const wxString& topic) override
    {
        // A connection asking for any other topic is refused.
        return topic == bringForwardTopic ? new ForwardConnection(bringForward) : nullptr;
    }

private:
    const std::function<bool()>& bringForward;
};

}

SingleInstance::SingleInstance(std::function<bool()> bringForward) : bringForward(std::move(bringForward)) {}

SingleInstance::~SingleInstance() = default;

wxString SingleInstance::MeetingFolder()
{
    wxString runtime;
    // The runtime folder is used only when it is set and exists; otherwise the user's
    // configuration folder serves as the meeting place.
    if (wxGetEnv("XDG_RUNTIME_DIR", &runtime) && wxFileName::DirExists(runtime))
        return runtime;
    return wxStandardPaths::Get().GetUserConfigDir();
}

bool SingleInstance::BecomeTheOnlyOne()
{
    // This start gives way only when another holds the lock and that one answered yes. A lock that
    // cannot be created counts as no other start.
    if (checker.Create(InstanceName() + ".lock", MeetingFolder()) && checker.IsAnotherRunning() && AskTheRunningOne())
        return false;
    server = std::make_unique<ForwardServer>(bringForward);
    // The toolkit makes the socket readable by this user only.
    if (!server->Create(SocketPath()))
        server.reset();
    return true;
}

// A running start that does not answer, or has no window any more, leaves this start to run.
bool SingleInstance::AskTheRunningOne() const
{
    wxClient client;
    std::unique_ptr<wxConnectionBase> connection(client.MakeConnection("localhost", SocketPath(), bringForwardTopic));
    // No running start listening on the socket means this start carries on.
    if (!connection)
        return false;
    const bool broughtForward = connection->Execute(bringForwardTopic);
    connection->Disconnect();
    return broughtForward;
}
