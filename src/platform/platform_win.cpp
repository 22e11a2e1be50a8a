#include "platform/Platform.h"

#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/msw/registry.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <windows.h>

namespace platform {
namespace {

const wxString userRunKey = "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const wxString machineRunKey = "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";

wxString Environment(const char* name)
{
    wxString value;
    wxGetEnv(name, &value);
    return value;
}

}

wxString SettingsFolder() { return Environment("AppData") + "\\Lumora"; }

void RemoveLegacySettings()
{
    // Nothing to remove is the usual case: no message about it.
    wxLogNull quiet;
    wxRemoveFile("C:\\Lumora\\Lumora.xml");
    wxRmdir("C:\\Lumora");
}

wxString ExecutablePath() { return wxStandardPaths::Get().GetExecutablePath(); }

wxString DownloadFolder() { return Environment("Temp"); }

bool DeleteFileLater(const wxString& path)
{
    if (::DeleteFileW(path.wc_str()))
        return true;
    const DWORD error = ::GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
        return true;
    // A running program's file: removed at the next restart (where the user may ask for that).
    return ::MoveFileExW(path.wc_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT) != 0;
}

void EndProcessNow(int exitCode)
{
    ::TerminateProcess(::GetCurrentProcess(), static_cast<UINT>(exitCode));
    ::ExitProcess(static_cast<UINT>(exitCode));
}

bool ReplaceFileAtomically(const wxString& path, const std::string& bytes)
{
    const wxString temporary = path + ".new";
    HANDLE file = ::CreateFileW(temporary.wc_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    bool ok = ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
              written == bytes.size() && ::FlushFileBuffers(file);
    ok = ::CloseHandle(file) && ok;
    ok = ok && ::MoveFileExW(temporary.wc_str(), path.wc_str(),
                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok)
        ::DeleteFileW(temporary.wc_str());
    return ok;
}

wxString UserAutostartFolder() { return wxString(); }
std::vector<wxString> MachineAutostartFolders() { return {}; }

bool UserRunKeyExists() { return wxRegKey(userRunKey).Exists(); }

wxString UserRunCommand(const wxString& name)
{
    wxRegKey key(userRunKey);
    wxString command;
    if (key.HasValue(name))
        key.QueryValue(name, command);
    return command;
}

bool SetUserRunCommand(const wxString& name, const wxString& command)
{
    return wxRegKey(userRunKey).SetValue(name, command);
}

void RemoveMachineRunCommand(const wxString& name)
{
    wxRegKey key(machineRunKey);
    if (key.Exists() && key.HasValue(name))
        key.DeleteValue(name);
}

}
