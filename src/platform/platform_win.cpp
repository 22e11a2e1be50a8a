#include "platform/Platform.h"

#include "update/ProgramStart.h"

// The registry header leans on these without including them.
#include <wx/buffer.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msw/registry.h>
#include <wx/utils.h>

#include <windows.h>

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <random>
#include <share.h>

namespace platform {
namespace {

const wxString userRunKey = "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const wxString machineRunKey = "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";

const wchar_t kFolderPrefix[] = L"lumora-update-";
const wchar_t kDownloadName[] = L"Lumora.exe";
constexpr size_t kFolderSuffixLength = 6;

wxString Environment(const char* name)
{
    wxString value;
    wxGetEnv(name, &value);
    return value;
}

// The user's own temporary folder ("Temp"), which Windows keeps readable by this user only.
wxString TempFolder()
{
    const wxString temp = Environment("Temp");
    return temp.empty() ? wxFileName::GetTempDir() : temp;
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

bool IsRegularFile(const wxString& path)
{
    const DWORD attributes = ::GetFileAttributesW(path.wc_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsReadOnly(const wxString& path)
{
    return (::GetFileAttributesW(path.wc_str()) & FILE_ATTRIBUTE_READONLY) != 0;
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

// A new, empty file beside `target`; its path goes to `temporary`.
std::FILE* CreateFileBeside(const wxString& target, wxString& temporary)
{
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        temporary = target + wxString::Format(".new-%lu-%d", ::GetCurrentProcessId(), attempt);
        if (std::FILE* file = CreateNewFile(temporary))
            return file;
    }
    return nullptr;
}

bool IsOurFolderName(const wxString& name)
{
    const wxString prefix(kFolderPrefix);
    return name.size() == prefix.size() + kFolderSuffixLength && name.StartsWith(prefix);
}

} // namespace

// --- Files and folders

bool ReplaceFileAtomically(const wxString& path, const std::function<bool(std::FILE* out)>& write)
{
    wxString temporary;
    std::FILE* file = CreateFileBeside(path, temporary);
    if (file == nullptr)
        return false;
    bool ok = write(file) && std::fflush(file) == 0 && _commit(_fileno(file)) == 0;
    ok = std::fclose(file) == 0 && ok;
    // Write-through: the move is on disk when it returns, the folder with it.
    ok = ok && ::MoveFileExW(temporary.wc_str(), path.wc_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok)
        ::DeleteFileW(temporary.wc_str());
    return ok;
}

wxString ResolvedPath(const wxString& path)
{
    wxFileName name(path);
    if (!name.FileExists())
        return wxString();
    name.Normalize(wxPATH_NORM_ABSOLUTE | wxPATH_NORM_DOTS | wxPATH_NORM_LONG);
    return name.GetFullPath();
}

bool IsSameFile(const wxString& a, const wxString& b)
{
    return wxFileName(a).SameAs(wxFileName(b));
}

// --- The running program

wxString ExecutablePath()
{
    wchar_t buffer[32768];
    const DWORD length = ::GetModuleFileNameW(nullptr, buffer, static_cast<DWORD>(sizeof buffer / sizeof *buffer));
    if (length == 0 || length >= sizeof buffer / sizeof *buffer)
        return wxString();
    return wxString(buffer, length);
}

wxString RunningProgramFile()
{
    // A running program's file cannot be replaced here: its path names it for as long as it runs.
    return ExecutablePath();
}

bool IsOwnRunnableFile(const wxString& path)
{
    // Per-user installs are the user's; a file that cannot be written is not the user's to replace.
    return IsRegularFile(path) && !IsReadOnly(path);
}

bool CanReplaceProgramFile(const wxString& path)
{
    // The hand-over makes a file beside the program and moves it over the program: try the first
    // half, and whether the program file itself may be written.
    if (!IsRegularFile(path) || IsReadOnly(path))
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

// --- Update downloads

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

// --- Settings and log-on start

wxString SettingsFolder() { return Environment("AppData") + "\\Lumora"; }

void RemoveLegacySettings()
{
    // Nothing to remove is the usual case: no message about it.
    wxLogNull quiet;
    wxRemoveFile("C:\\Lumora\\Lumora.xml");
    wxRmdir("C:\\Lumora");
}

bool KeepRunCommand(const wxString& name, const wxString& commandLine)
{
    wxRegKey machine(machineRunKey);
    if (machine.Exists() && machine.HasValue(name))
        machine.DeleteValue(name);
    wxRegKey user(userRunKey);
    if (!user.Exists())
        return true;
    wxString current;
    if (user.HasValue(name))
        user.QueryValue(name, current);
    if (current != commandLine)
        user.SetValue(name, commandLine);
    return true;
}

wxString UserAutostartFolder() { return wxString(); }
std::vector<wxString> MachineAutostartFolders() { return {}; }

// --- Network

// The per-user Internet settings: a proxy only while "ProxyEnable" is 1.
SystemProxyText ReadSystemProxy()
{
    wxRegKey key(wxRegKey::HKCU, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Internet Settings");
    if (!key.Exists() || !key.Open(wxRegKey::Read) || !key.HasValue("ProxyEnable"))
        return {};
    long enabled = 0;
    wxString server;
    if (!key.QueryValue("ProxyEnable", &enabled) || enabled != 1 || !key.HasValue("ProxyServer") ||
        !key.QueryValue("ProxyServer", server, false))
        return {};
    wxString exemptions;
    if (key.HasValue("ProxyOverride"))
        key.QueryValue("ProxyOverride", exemptions, false);
    return SystemProxyText{server.ToStdString(wxConvUTF8), exemptions.ToStdString(wxConvUTF8)};
}

}
