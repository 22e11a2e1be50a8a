#pragma once
#include <wx/string.h>

#include <functional>
#include <vector>

// What the hand-over does to the outside world; tests replace each of them.
struct HandOverActions
{
    std::function<void(int seconds)> sleep;
    std::function<void(const wxString& url)> openBrowser;
    std::function<void(const wxString& program)> startProgram;
};

enum class HandOverOutcome
{
    Replaced,         // the target holds the source's bytes and was started
    TargetNotOurs,    // not an existing regular file carrying this program's marker
    TargetBusy,       // still running, or not writable
    SourceUnreadable, // cannot be opened, or reports no size
    CopyFailed,       // the target stayed as it was
};

// Arguments 1..n joined with single blanks: a path with blanks arrives split by the command line.
wxString HandOverTargetPath(const std::vector<wxString>& args);

// True when the file holds this program's marker.
bool CarriesProgramMarker(const wxString& path);

// The whole hand-over but the ending of the process: wait, check, open the forum page, copy, start.
HandOverOutcome HandOver(const wxString& source, const std::vector<wxString>& args, const HandOverActions& actions);

// Update hand-over start mode: never returns. The browser comes from the window layer above.
[[noreturn]] void RunHandOverMode(const std::vector<wxString>& args,
                                  const std::function<void(const wxString& url)>& openBrowser);
