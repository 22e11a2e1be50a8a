#include "platform/UpdateFiles.h"

#include "update/ProgramStart.h"

#include <wx/filename.h>
#include <wx/utils.h>

#include <windows.h>
// The system's header names its own ReplaceFile function with a macro.
#undef ReplaceFile

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <random>
#include <share.h>

namespace {

const wchar_t kFolderPrefix[] = L"lumora-update-";
const wchar_t kDownloadName[] = L"Lumora.exe";
constexpr size_t kFolderSuffixLength = 6;

// The user's own temporary folder ("Temp"), which Windows keeps readable by this user only.
wxString TempFolder()
{
    wxString temp;
    if (!wxGetEnv("Temp", &temp) || temp.empty())
        temp = wxFileName::GetTempDir();
    return temp;
}

wxString RandomSuffix()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    wxString suffix;
    for (size_t i = 0; i < kFolderSuffixLength; ++i)
        suffix += letters[random() % (sizeof letters - 1)];
    return suffix;
}

// Opens a file for writing only if it does not exist yet (the C runtime here knows no "x" mode).
std::FILE* CreateNewFile(const wxString& path)
{
    HANDLE handle = ::CreateFileW(path.wc_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return nullptr;
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY | _O_WRONLY);
    if (descriptor == -1)
    {
        ::CloseHandle(handle);
        return nullptr;
    }
    std::FILE* file = _fdopen(descriptor, "wb");
    if (file == nullptr)
        _close(descriptor);
    return file;
}

bool IsOurFolderName(const wxString& name)
{
    const wxString prefix(kFolderPrefix);
    return name.size() == prefix.size() + kFolderSuffixLength && name.StartsWith(prefix);
}

} // namespace

wxString MakeUpdateDownloadFolder()
{
    const wxString base = TempFolder();
    if (base.empty())
        return wxString();
    // A folder made here, under a name nobody could have prepared: creation fails on an existing one.
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        const wxString folder = wxFileName(base, wxString(kFolderPrefix) + RandomSuffix()).GetFullPath();
        if (::CreateDirectoryW(folder.wc_str(), nullptr))
            return folder;
        if (::GetLastError() != ERROR_ALREADY_EXISTS)
            break;
    }
    return wxString();
}

std::FILE* CreateDownloadFile(const wxString& path)
{
    return CreateNewFile(path);
}

std::FILE* OpenDownloadForCheck(const wxString& path)
{
    return _wfsopen(path.wc_str(), L"rb", _SH_DENYWR);
}

bool MarkDownloadRunnable(std::FILE*)
{
    return true;
}

bool StartDownload(std::FILE*, const wxString& path, const std::vector<wxString>& args)
{
    // Windows cannot start an open file; while it stays open here nobody can write to it.
    std::vector<wxString> argv = {path};
    argv.insert(argv.end(), args.begin(), args.end());
    return StartProgram(argv);
}

void ScheduleDownloadRemoval(const wxString& path)
{
    // The file first, then its folder, which is empty by then.
    ::MoveFileExW(path.wc_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    if (IsUpdateDownload(path))
        ::MoveFileExW(wxFileName(path).GetPath().wc_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
}

bool IsUpdateDownload(const wxString& path)
{
    const wxFileName file(path);
    const wxFileName folder = wxFileName::DirName(file.GetPath());
    const wxArrayString parts = folder.GetDirs();
    if (!file.GetFullName().IsSameAs(kDownloadName, false) || parts.empty() || !IsOurFolderName(parts.Last()))
        return false;
    wxFileName parent = folder;
    parent.RemoveLastDir();
    return parent.SameAs(wxFileName::DirName(TempFolder()));
}

void RemoveUpdateDownload(const wxString& path)
{
    // A file that is still in use goes at the restart that was scheduled for it, its folder then too.
    if (!IsUpdateDownload(path))
        return;
    ::DeleteFileW(path.wc_str());
    ::RemoveDirectoryW(wxFileName(path).GetPath().wc_str());
}

void RemoveStaleUpdateDownloads()
{
    // Folders left by an update that never reached its end; one changed within the hour may belong
    // to a download that is still running. A file in use cannot be deleted and keeps its folder.
    const wxString temp = TempFolder();
    if (temp.empty())
        return;
    const ULONGLONG hour = 60ull * 60 * 10'000'000;  // in the 100 ns steps of FILETIME
    FILETIME nowTime;
    ::GetSystemTimeAsFileTime(&nowTime);
    const ULONGLONG now = (ULONGLONG(nowTime.dwHighDateTime) << 32) | nowTime.dwLowDateTime;
    WIN32_FIND_DATAW found;
    const wxString pattern = temp + "\\" + kFolderPrefix + "*";
    HANDLE search = ::FindFirstFileW(pattern.wc_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do
    {
        const ULONGLONG changed = (ULONGLONG(found.ftLastWriteTime.dwHighDateTime) << 32) |
                                  found.ftLastWriteTime.dwLowDateTime;
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || now - changed < hour)
            continue;
        RemoveUpdateDownload(temp + "\\" + found.cFileName + "\\" + kDownloadName);
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
}

wxString RunningProgramFile()
{
    return OwnProgramPath();
}

bool IsOwnRunnableFile(const wxString& path)
{
    // Per-user installs are the user's; a file that cannot be written is not the user's to replace.
    return IsRegularFile(path) && !(::GetFileAttributesW(path.wc_str()) & FILE_ATTRIBUTE_READONLY);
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

bool CanReplaceProgramFile(const wxString& path)
{
    // The hand-over makes a file beside the program and moves it over the program: try the first
    // half, and whether the program file itself may be written.
    if (!IsRegularFile(path) || (::GetFileAttributesW(path.wc_str()) & FILE_ATTRIBUTE_READONLY))
        return false;
    wxString probe;
    std::FILE* file = CreateFileBeside(path, probe);
    if (file == nullptr)
        return false;
    std::fclose(file);
    ::DeleteFileW(probe.wc_str());
    return true;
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
        if (std::FILE* file = CreateNewFile(candidate))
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
