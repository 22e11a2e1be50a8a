#pragma once
// What the program needs from the operating system, in its own words.
// platform_linux.cpp and platform_win.cpp implement it (the build picks one); what is the same on
// every system lives in platform_common.cpp.
#include <wx/string.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// --- Files and folders ---------------------------------------------------------------------

struct FileCloser
{
    void operator()(std::FILE* file) const
    {
        if (file != nullptr)
            std::fclose(file);
    }
};
using OwnedFile = std::unique_ptr<std::FILE, FileCloser>;

// Replaces the file's contents so that a crash or a failure at any point leaves either the old
// file or the new one, whole: a temporary file beside it, filled by `write`, flushed to disk,
// renamed over the old one, and the folder flushed too. A link stays a link: the file it points
// to is replaced. The old file's permissions carry over. False when `write` failed or the new
// contents did not arrive; the old file is then untouched and the temporary file gone.
bool ReplaceFileAtomically(const wxString& path, const std::function<bool(std::FILE* out)>& write);
bool ReplaceFileAtomically(const wxString& path, const std::string& bytes);

// The path with links resolved; empty when it does not exist.
wxString ResolvedPath(const wxString& path);

bool IsSameFile(const wxString& a, const wxString& b);

// --- The running program -------------------------------------------------------------------

// Full path of the running program's file, links resolved; empty when unknown.
wxString ExecutablePath();

// A name that reads the running program's own file, whatever has been put at its path since it
// started (Linux: /proc/self/exe). Not a path to show or to start.
wxString RunningProgramFile();

// An executable file that the running user owns and may run.
bool IsOwnRunnableFile(const wxString& path);

// Whether this user could put a new file in the place of `path` (the running program's file): the
// file is the user's own and its folder takes new files. False for a system-wide install.
bool CanReplaceProgramFile(const wxString& path);

// True while a program file cannot be replaced because it is running (or cannot be written at all).
bool ProgramFileBusy(const wxString& path);

// --- Update downloads ----------------------------------------------------------------------

// A folder for one download. Linux: a fresh folder only this user can enter (0700), made under
// $XDG_RUNTIME_DIR or else the temporary folder. Windows: a fresh folder under "Temp",
// made only when its name is free. Empty on failure.
wxString MakeUpdateDownloadFolder();

// Creates `path` for writing, only as a new file (Linux: never through a link).
// Null when it exists already or cannot be made.
std::FILE* CreateDownloadFile(const wxString& path);

// Opens a finished download for reading, to be checked and then started through this same open
// file, so that the program that runs is the one that was checked. Linux: never through a link.
// Windows: nobody may write the file while it is open.
std::FILE* OpenDownloadForCheck(const wxString& path);

// The checked download may now be run (Linux: owner read/write/execute, set through the open file).
bool MarkDownloadRunnable(std::FILE* download);

// Starts the checked download with `args` after its own path, and does not wait for it. Linux: the
// open file itself is run (fexecve), not whatever its path names by then. False when it did not start.
bool StartDownload(std::FILE* download, const wxString& path, const std::vector<wxString>& args);

// Windows: delete the file and its folder at the next restart. Elsewhere the hand-over removes it.
void ScheduleDownloadRemoval(const wxString& path);

// True for a file inside a folder that MakeUpdateDownloadFolder made.
bool IsUpdateDownload(const wxString& path);

// Removes a download and its folder; anything else is left alone.
void RemoveUpdateDownload(const wxString& path);

// Removes download folders of ours that an update left behind (a crash, a power cut) and that
// have not changed for an hour, so that no running download is touched.
void RemoveStaleUpdateDownloads();

// --- Settings and log-on start -------------------------------------------------------------

// Folder of the settings file (created by the caller). Linux: $XDG_CONFIG_HOME/Lumora,
// default ~/.config/Lumora. Windows: %AppData%\Lumora.
wxString SettingsFolder();

// Removes what older versions left outside the settings folder; failures are ignored.
void RemoveLegacySettings();

// Windows keeps log-on commands as values of the Run registry keys: keeps the user's value `name`
// running `commandLine` (written only when it differs, and only where the user's key exists) and
// removes a machine-wide one where allowed. False where the system keeps no such values.
bool KeepRunCommand(const wxString& name, const wxString& commandLine);

// Log-on start entries as desktop entries in folders (XDG autostart): the user's folder
// ($XDG_CONFIG_HOME/autostart) and the machine-wide ones (each folder of $XDG_CONFIG_DIRS,
// default /etc/xdg, followed by /autostart). Empty where the system keeps none.
wxString UserAutostartFolder();
std::vector<wxString> MachineAutostartFolders();

// --- Network -------------------------------------------------------------------------------

// The HTTP proxy that the operating system's settings name, as text; empty address: none.
struct SystemProxyText
{
    std::string address;     // "host:port" or a URL of the proxy
    std::string exemptions;  // hosts reached directly, separated by commas or semicolons
};

SystemProxyText ReadSystemProxy();

// The environment convention (http_proxy before HTTP_PROXY, no_proxy before NO_PROXY), with the
// variables read through `lookup` so that tests need not touch the real environment.
SystemProxyText ProxyFromEnvironment(const std::function<std::string(const char* name)>& lookup);

}
