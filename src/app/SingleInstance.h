#pragma once
#include <wx/defs.h>
#include <wx/ipc.h>
#include <wx/snglinst.h>
#include <wx/string.h>

#include <functional>
#include <memory>

// One window per user: a second start asks the first to bring its window forward and ends.
// The first start answers such requests for as long as it runs.
class SingleInstance
{
public:
    // `bringForward` shows the window of this start; false when it has none to show (the
    // update has taken over), and the asking start then runs as usual.
    explicit SingleInstance(std::function<bool()> bringForward);
    ~SingleInstance();

    // True: this is the one start (it now answers the later ones). False: another start
    // holds the window and has brought it forward.
    bool BecomeTheOnlyOne();

    // Where the starts of this user meet: a folder of the user's own.
    static wxString MeetingFolder();

private:
    bool AskTheRunningOne() const;

    std::function<bool()> bringForward;
    wxSingleInstanceChecker checker;
    std::unique_ptr<wxServer> server;
};
