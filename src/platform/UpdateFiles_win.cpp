#include "platform/UpdateFiles.h"

#include <wx/filename.h>
#include <wx/utils.h>

#include <windows.h>

#include <cstdio>
#include <io.h>

namespace {

const wchar_t kDownloadName[] = L"Lumora.exe";

} // namespace

wxString MakeUpdateDownloadFolder()
{
    // The download goes where the "Temp" variable points, as the update has always done.
    wxString temp;
    wxGetEnv("Temp", &temp);
    return temp;
}

std::FILE* CreateDownloadFile(const wxString& path)
{
    return _wfopen(path.wc_str(), L"wb");
}

bool MarkDownloadRunnable(const wxString&)
{
    return true;
}

void ScheduleDownloadRemoval(const wxString& path)
{
    ::MoveFileExW(path.wc_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
}

bool IsUpdateDownload(const wxString& path)
{
    wxString temp;
    wxGetEnv("Temp", &temp);
    const wxFileName file(path);
    return file.GetFullName().IsSameAs(kDownloadName, false) &&
           wxFileName::DirName(file.GetPath()).SameAs(wxFileName::DirName(temp));
}

void RemoveUpdateDownload(const wxString& path)
{
    // A file that is still in use goes at the restart that was scheduled for it.
    if (IsUpdateDownload(path))
        ::DeleteFileW(path.wc_str());
}

wxString OwnProgramPath()
{
    wchar_t buffer[32768];
    const DWORD length = ::GetModuleFileNameW(nullptr, buffer, static_cast<DWORD>(sizeof buffer / sizeof *buffer));
    if (length == 0 || length >= sizeof buffer / sizeof *buffer)
        return wxString();
    return wxString(buffer, length);
}

wxString ResolvedPath(const wxString& path)
{
    wxFileName name(path);
    if (!name.FileExists())
        return wxString();
    name.Normalize(wxPATH_NORM_ABSOLUTE | wxPATH_NORM_DOTS | wxPATH_NORM_LONG);
    return name.GetFullPath();
}

bool IsRegularFile(const wxString& path)
{
    const DWORD attributes = ::GetFileAttributesW(path.wc_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsSameFile(const wxString& a, const wxString& b)
{
    return wxFileName(a).SameAs(wxFileName(b));
}

bool ProgramFileBusy(const wxString& path)
{
    // A running program cannot be opened for writing.
    HANDLE handle = ::CreateFileW(path.wc_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return true;
    ::CloseHandle(handle);
    return false;
}

std::FILE* CreateFileBeside(const wxString& target, wxString& tempPath)
{
    const wxFileName name(target);
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        const wxString candidate =
            name.GetPathWithSep() + name.GetFullName() + wxString::Format(".new-%lu-%d", ::GetCurrentProcessId(), attempt);
        if (std::FILE* file = _wfopen(candidate.wc_str(), L"wbx"))
        {
            tempPath = candidate;
            return file;
        }
    }
    return nullptr;
}

bool ReplaceFile(const wxString& source, const wxString& target)
{
    return ::MoveFileExW(source.wc_str(), target.wc_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool SyncFile(std::FILE* file)
{
    return std::fflush(file) == 0 && _commit(_fileno(file)) == 0;
}
