#pragma once
#include <wx/string.h>

#include <vector>

// Makes the system start the program at log-on with the argument "autostart".
void RegisterAutostart(int argc, const wxString* argv);

// What runs at log-on: the program, the further arguments of this start except
// "autostart" itself, then "autostart".
std::vector<wxString> AutostartCommand(const wxString& program, int argc, const wxString* argv);

// The Exec value of a desktop entry, as it stands in the file, that runs the command:
// each element on its own, quoted and escaped where the desktop-entry rules ask.
wxString DesktopExecValue(const std::vector<wxString>& command);

// A Windows command line that runs the command: the program in quotes, each argument quoted
// on its own where the usual argument splitting would otherwise change it.
wxString WindowsCommandLine(const std::vector<wxString>& command);

// Keeps the user's desktop entry running the command, writing it only when its Exec differs and
// keeping the user's other keys, and removes same-named machine-wide entries where the user may.
// True when the user's entry was written.
bool RegisterDesktopAutostart(const std::vector<wxString>& command, const wxString& userFolder,
                              const std::vector<wxString>& machineFolders);
