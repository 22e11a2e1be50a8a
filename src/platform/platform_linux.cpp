#include "platform/Platform.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// An XDG base folder from the environment; relative values do not count.
wxString XdgFolder(const char* variable, const wxString& fallbackUnderHome)
{
    wxString value;
    if (wxGetEnv(variable, &value) && wxIsAbsolutePath(value))
        return value;
    return wxGetHomeDir() + "/" + fallbackUnderHome;
}

std::string FileSystemBytes(const wxString& path)
{
    const wxCharBuffer buffer = path.fn_str();
    return buffer.data() ? std::string(buffer.data()) : std::string();
}

wxString FromFileSystemBytes(const std::string& bytes)
{
    return wxString(bytes.c_str(), *wxConvFileName);
}

bool WriteAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size())
    {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += static_cast<size_t>(written);
    }
    return true;
}

bool SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

mode_t CurrentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// A link (say, into a dotfiles repository) stays a link: the file it points to is replaced.
std::string ResolveLink(const std::string& path)
{
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return path;
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved)
        return path;
    std::string target(resolved);
    std::free(resolved);
    return target;
}

}

wxString SettingsFolder() { return XdgFolder("XDG_CONFIG_HOME", ".config") + "/Lumora"; }

void RemoveLegacySettings() {}

wxString ExecutablePath()
{
    std::string buffer(4096, '\0');
    for (int attempt = 0; attempt < 4; ++attempt)
    {
        const ssize_t length = ::readlink("/proc/self/exe", &buffer[0], buffer.size());
        if (length < 0)
            return wxString();
        if (static_cast<size_t>(length) < buffer.size())
        {
            buffer.resize(static_cast<size_t>(length));
            // A program file replaced while running is shown with this mark.
            const std::string deleted = " (deleted)";
            struct stat info;
            if (buffer.size() > deleted.size() &&
                buffer.compare(buffer.size() - deleted.size(), deleted.size(), deleted) == 0 &&
                ::stat(buffer.c_str(), &info) != 0)
                buffer.resize(buffer.size() - deleted.size());
            return FromFileSystemBytes(buffer);
        }
        buffer.resize(buffer.size() * 2);
    }
    return wxString();
}

wxString DownloadFolder()
{
    wxString base;
    if (!wxGetEnv("XDG_RUNTIME_DIR", &base) || !wxIsAbsolutePath(base) || !wxDirExists(base))
        base = XdgFolder("XDG_CACHE_HOME", ".cache");
    const wxString folder = base + "/Lumora";
    if (!wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL))
        return wxString();
    // Downloaded programs must not be replaceable by other users.
    struct stat info;
    const std::string bytes = FileSystemBytes(folder);
    if (::lstat(bytes.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() ||
        (info.st_mode & 022) != 0)
        return wxString();
    return folder;
}

bool DeleteFileLater(const wxString& path)
{
    // A running program's file can go at once; the process keeps its open copy.
    return ::unlink(FileSystemBytes(path).c_str()) == 0 || errno == ENOENT;
}

void EndProcessNow(int exitCode) { ::_exit(exitCode); }

bool ReplaceFileAtomically(const wxString& path, const std::string& bytes)
{
    const std::string target = ResolveLink(FileSystemBytes(path));
    if (target.empty())
        return false;
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);

    std::string temporary = folder + "/." + name + ".XXXXXX";
    const int fd = ::mkstemp(&temporary[0]);
    if (fd < 0)
        return false;

    struct stat old;
    const mode_t mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : (0666 & ~CurrentUmask());
    bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok)
    {
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename itself is on disk only once the folder is.
    SyncFolder(folder);
    return true;
}

wxString UserAutostartFolder() { return XdgFolder("XDG_CONFIG_HOME", ".config") + "/autostart"; }

std::vector<wxString> MachineAutostartFolders()
{
    wxString dirs;
    if (!wxGetEnv("XDG_CONFIG_DIRS", &dirs) || dirs.empty())
        dirs = "/etc/xdg";
    std::vector<wxString> folders;
    for (const wxString& dir : wxSplit(dirs, ':', '\0'))
        if (wxIsAbsolutePath(dir))
            folders.push_back(dir + "/autostart");
    return folders;
}

}
