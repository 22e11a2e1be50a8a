#pragma once
// What the update needs from the operating system: a private place for the download,
// the running program's own path, and replacing a program file without leaving half of one.
#include <wx/string.h>

#include <cstdio>
#include <memory>
#include <vector>

struct FileCloser
{
    void operator()(std::FILE* file) const
    {
        if (file != nullptr)
            std::fclose(file);
    }
};
using OwnedFile = std::unique_ptr<std::FILE, FileCloser>;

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

// Removes a download and, on Linux, its private folder; anything else is left alone.
void RemoveUpdateDownload(const wxString& path);

// Removes download folders of ours that an update left behind (a crash, a power cut) and that
// have not changed for an hour, so that no running download is touched.
void RemoveStaleUpdateDownloads();

// A path that reads the running program's own file, whatever has been put at its name since
// (Linux: /proc/self/exe).
wxString RunningProgramFile();

// An executable file that the running user owns and may run.
bool IsOwnRunnableFile(const wxString& path);

// The real path of the running program (Linux: /proc/self/exe); empty when unknown.
wxString OwnProgramPath();

// The path with links resolved; empty when it does not exist.
wxString ResolvedPath(const wxString& path);

bool IsRegularFile(const wxString& path);
bool IsSameFile(const wxString& a, const wxString& b);

// Whether this user could put a new file in the place of `path` (the running program's file): the
// file is the user's own and its folder takes new files. False for a system-wide install.
bool CanReplaceProgramFile(const wxString& path);

// True while a program file cannot be replaced because it is running (or cannot be written at all).
bool ProgramFileBusy(const wxString& path);

// A new, empty file beside `target` with the target's permissions; its path goes to `tempPath`.
std::FILE* CreateFileBeside(const wxString& target, wxString& tempPath);

// Puts `source` in the place of `target` in one step; false leaves `target` as it was.
bool ReplaceFile(const wxString& source, const wxString& target);

// Forces the written bytes of an open file onto the disk.
bool SyncFile(std::FILE* file);
