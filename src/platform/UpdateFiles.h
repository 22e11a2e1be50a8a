#pragma once
// What the update needs from the operating system: a private place for the download,
// the running program's own path, and replacing a program file without leaving half of one.
#include <wx/string.h>

#include <cstdio>

// A folder for one download. Linux: a fresh folder only this user can enter (0700), made under
// $XDG_RUNTIME_DIR or else the temporary folder. Windows: the "Temp" folder. Empty on failure.
wxString MakeUpdateDownloadFolder();

// Creates `path` for writing; on Linux only as a new file, never through a link.
// Null when it exists already or cannot be made.
std::FILE* CreateDownloadFile(const wxString& path);

// The verified download may now be run (Linux: owner read/write/execute).
bool MarkDownloadRunnable(const wxString& path);

// Windows: delete the file at the next restart. Elsewhere the hand-over removes it.
void ScheduleDownloadRemoval(const wxString& path);

// True for a file inside a folder that MakeUpdateDownloadFolder made.
bool IsUpdateDownload(const wxString& path);

// Removes a download and, on Linux, its private folder; anything else is left alone.
void RemoveUpdateDownload(const wxString& path);

// The real path of the running program (Linux: /proc/self/exe); empty when unknown.
wxString OwnProgramPath();

// The path with links resolved; empty when it does not exist.
wxString ResolvedPath(const wxString& path);

bool IsRegularFile(const wxString& path);
bool IsSameFile(const wxString& a, const wxString& b);

// True while a program file cannot be replaced because it is running (or cannot be written at all).
bool ProgramFileBusy(const wxString& path);

// A new, empty file beside `target` with the target's permissions; its path goes to `tempPath`.
std::FILE* CreateFileBeside(const wxString& target, wxString& tempPath);

// Puts `source` in the place of `target` in one step; false leaves `target` as it was.
bool ReplaceFile(const wxString& source, const wxString& target);

// Forces the written bytes of an open file onto the disk.
bool SyncFile(std::FILE* file);
