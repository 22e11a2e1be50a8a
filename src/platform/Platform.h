#pragma once
// What the program needs from the operating system, in its own words.
// platform_linux.cpp and platform_win.cpp implement it; the build picks one.
#include <wx/string.h>

#include <string>
#include <vector>

namespace platform {

// Folder of the settings file (created by the caller). Linux: $XDG_CONFIG_HOME/Lumora,
// default ~/.config/Lumora. Windows: %AppData%\Lumora.
wxString SettingsFolder();

// Removes what older versions left outside the settings folder; failures are ignored.
void RemoveLegacySettings();

// Full path of the running program's file, links resolved; empty when unknown.
wxString ExecutablePath();

// A folder only this user can write, for a download; created when missing, empty on failure.
wxString DownloadFolder();

// Deletes the file now or, where a running program's file cannot go, at the next restart.
bool DeleteFileLater(const wxString& path);

// Ends this process at once, without running destructors or exit handlers.
[[noreturn]] void EndProcessNow(int exitCode);

// Replaces the file's contents so that a crash or a failure at any point leaves either the
// old file or the new one, whole: a temporary file beside it, flushed to disk, renamed over
// the old one. False when the new contents did not arrive; the old file is then untouched.
bool ReplaceFileAtomically(const wxString& path, const std::string& bytes);

// Log-on start entries. Linux keeps them as desktop entries in folders (XDG autostart):
// the user's folder ($XDG_CONFIG_HOME/autostart) and the machine-wide ones
// (each folder of $XDG_CONFIG_DIRS, default /etc/xdg, followed by /autostart).
wxString UserAutostartFolder();
std::vector<wxString> MachineAutostartFolders();

#ifdef __WINDOWS__
// Windows keeps log-on commands as values of the Run registry keys.
bool UserRunKeyExists();
wxString UserRunCommand(const wxString& name);
bool SetUserRunCommand(const wxString& name, const wxString& command);
void RemoveMachineRunCommand(const wxString& name);
#endif

}
