/*
 * Linux side of the platform layer. A file is replaced by writing a hidden sibling, syncing it and
 * renaming it over the target. Update downloads live in a private mkdtemp folder, are opened by
 * descriptor and started with fexecve. Making, recognizing and cleaning up downloads share one
 * folder-name rule (prefix plus six characters) and one private-folder test. Settings and
 * autostart folders follow the XDG variables, and the proxy comes from the environment or else
 * from GNOME's settings.
 */
#include "platform/Platform.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>

extern char** environ;

namespace platform {
namespace {

const char kFolderPrefix[] = "lumora-update-";
const char kDownloadName[] = "Lumora.exe";

std::string Native(const wxString& path)
{
    // fn_str yields no data when the name cannot be converted; the empty result lets callers such
    // as ReplaceFileAtomically stop early.
    const wxCharBuffer buffer = path.fn_str();
    return buffer.data() ? std::string(buffer.data()) : std::string();
}

wxString FromNative(const std::string& path)
{
    return wxString(path.c_str(), *wxConvFileName);
}

std::string Parent(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    // "/a/b" gives "/a", "/a" keeps the root as "/", and a bare "a" gives ".".
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

std::string BaseName(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool StatFile(const wxString& path, struct stat& info)
{
    return ::stat(Native(path).c_str(), &info) == 0;
}

// An XDG base folder from the environment; relative values do not count.
wxString XdgFolder(const char* variable, const wxString& fallbackUnderHome)
{
    wxString value;
    if (wxGetEnv(variable, &value) && wxIsAbsolutePath(value))
        return value;
    // XDG_CONFIG_HOME set to "cfg" is relative and ignored, giving the home folder plus
    // "/.config".
    return wxGetHomeDir() + "/" + fallbackUnderHome;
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
    // The umask can only be read by setting it, so it is set to 0 and put straight back.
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
    // realpath follows the whole chain of links, so the final file is replaced; if that fails, the
    // path is used as given.
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved)
        return path;
    std::string target(resolved);
    std::free(resolved);
    return target;
}

// A new, empty file beside `target`, with the target's permissions when it exists; its path goes
// to `temporary`.
std::FILE* CreateFileBeside(const std::string& target, std::string& temporary)
{
    // The same folder keeps the later rename on one filesystem; "/home/u/notes" gives
    // "/home/u/.notes.XXXXXX", whose X's mkostemp fills in place.
    temporary = Parent(target) + "/." + BaseName(target) + ".XXXXXX";
    const int fd = ::mkostemp(&temporary[0], O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat old;
    // A new target gets 0666 without the umask, so umask 022 gives 0644.
    const mode_t mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 0777) : (0666 & ~CurrentUmask());
    std::FILE* file = ::fchmod(fd, mode) == 0 ? ::fdopen(fd, "wb") : nullptr;
    // The half-made file is closed and removed here, so callers only handle nullptr.
    if (file == nullptr)
    {
        ::close(fd);
        ::unlink(temporary.c_str());
    }
    return file;
}

bool IsPrivateFolderOfOurs(const std::string& folder)
{
    struct stat info;
    // lstat keeps a link to a folder from passing, and group and others must have no permission
    // bits.
    return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
           (info.st_mode & 077) == 0;
}

std::string DownloadBase()
{
    // The runtime folder is per user and private; it is only used when it really is that.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/' && IsPrivateFolderOfOurs(runtime))
        return runtime;
    return Native(wxFileName::GetTempDir());
}

// Whether any process we may look at runs this very file (the kernel may not refuse writes to it).
bool SomeProcessRuns(const struct stat& program)
{
    DIR* proc = ::opendir("/proc");
    if (proc == nullptr)
        return false;
    bool found = false;
    const std::string self = std::to_string(::getpid());
    while (const dirent* entry = ::readdir(proc))
    {
        // Names starting with a digit are process folders; this process is skipped, so only other
        // processes count.
        if (entry->d_name[0] < '0' || entry->d_name[0] > '9' || self == entry->d_name)
            continue;
        struct stat info;
        const std::string exe = std::string("/proc/") + entry->d_name + "/exe";
        // Device and inode match the file under any name; processes whose exe cannot be stat'ed,
        // such as other users', are passed over.
        if (::stat(exe.c_str(), &info) == 0 && info.st_dev == program.st_dev && info.st_ino == program.st_ino)
        {
            found = true;
            break;
        }
    }
    ::closedir(proc);
    return found;
}

// One value of the desktop's proxy settings, or empty; the commands are fixed strings.
std::string DesktopSetting(const char* command)
{
    std::string output;
    if (FILE* pipe = popen(command, "r"))
    {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        pclose(pipe);
    }
    // "'manual'\n" becomes "'manual'", which Unquote turns into manual.
    while (!output.empty() && (output.back() == '\n' || output.back() == ' '))
        output.pop_back();
    return output;
}

std::string Unquote(const std::string& value)
{
    if (value.size() >= 2 && value.front() == '\'' && value.back() == '\'')
        return value.substr(1, value.size() - 2);
    return value;
}

// GNOME's manual proxy; "ignore-hosts" is a list like ['localhost', '127.0.0.0/8'].
SystemProxyText DesktopProxy()
{
    // Nothing is read unless gsettings exists and the proxy mode is manual.
    if (std::system("command -v gsettings >/dev/null 2>&1") != 0 ||
        Unquote(DesktopSetting("gsettings get org.gnome.system.proxy mode 2>/dev/null")) != "manual")
        return {};
    const std::string host = Unquote(DesktopSetting("gsettings get org.gnome.system.proxy.http host 2>/dev/null"));
    const std::string port = DesktopSetting("gsettings get org.gnome.system.proxy.http port 2>/dev/null");
    if (host.empty() || port.empty() || port == "0")
        return {};
    std::string ignored = DesktopSetting("gsettings get org.gnome.system.proxy ignore-hosts 2>/dev/null");
    std::string exemptions;
    for (char c : ignored)
        if (c != '[' && c != ']' && c != '\'')
            exemptions += c;
    return SystemProxyText{host + ":" + port, exemptions};
}

} // namespace

// --- Files and folders

bool ReplaceFileAtomically(const wxString& path, const std::function<bool(std::FILE* out)>& write)
{
    const std::string target = ResolveLink(Native(path));
    if (target.empty())
        return false;
    std::string temporary;
    std::FILE* file = CreateFileBeside(target, temporary);
    if (file == nullptr)
        return false;
    // The data must be on disk before the rename, or a crash could leave the target as an empty or
    // partial file.
    bool ok = write(file) && std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
    // The file is closed whatever happened, and a failed close fails the whole replacement.
    ok = std::fclose(file) == 0 && ok;
    ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
    // On any failure the target stays untouched and only the temporary is removed.
    if (!ok)
    {
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename itself is on disk only once the folder is.
    SyncFolder(Parent(target));
    return true;
}

wxString ResolvedPath(const wxString& path)
{
    char resolved[PATH_MAX];
    if (path.empty() || ::realpath(Native(path).c_str(), resolved) == nullptr)
        return wxString();
    return FromNative(resolved);
}

bool IsSameFile(const wxString& a, const wxString& b)
{
    // Comparing device and inode matches links and different spellings of one path.
    struct stat infoA, infoB;
    return StatFile(a, infoA) && StatFile(b, infoB) && infoA.st_dev == infoB.st_dev && infoA.st_ino == infoB.st_ino;
}

// --- The running program

wxString ExecutablePath()
{
    std::string buffer(4096, '\0');
    for (int attempt = 0; attempt < 4; ++attempt)
    {
        // readlink neither ends the text with a zero nor reports cutting it, so a result filling
        // the buffer may be cut; the buffer then doubles through 8192, 16384 and 32768.
        const ssize_t length = ::readlink("/proc/self/exe", &buffer[0], buffer.size());
        if (length < 0)
            return wxString();
        if (static_cast<size_t>(length) < buffer.size())
        {
            buffer.resize(static_cast<size_t>(length));
            // A program file replaced while running is shown with this mark.
            const std::string deleted = " (deleted)";
            struct stat info;
            // The mark is dropped only when no file carries the marked name, so a program really
            // named that way keeps it.
            if (buffer.size() > deleted.size() &&
                buffer.compare(buffer.size() - deleted.size(), deleted.size(), deleted) == 0 &&
                ::stat(buffer.c_str(), &info) != 0)
                buffer.resize(buffer.size() - deleted.size());
            return FromNative(buffer);
        }
        buffer.resize(buffer.size() * 2);
    }
    return wxString();
}

wxString RunningProgramFile()
{
    // Opening this link reaches the running program's own file even after its name was replaced.
    return "/proc/self/exe";
}

bool IsOwnRunnableFile(const wxString& path)
{
    struct stat info;
    return StatFile(path, info) && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & S_IXUSR);
}

bool CanReplaceProgramFile(const wxString& path)
{
    // The hand-over makes a file beside the program and renames it over the program.
    const std::string file = Native(path);
    struct stat info;
    // Renaming needs write and search permission on the folder rather than on the file; owning the
    // file is required as well.
    return !file.empty() && ::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           info.st_uid == ::geteuid() && ::access(Parent(file).c_str(), W_OK | X_OK) == 0;
}

bool ProgramFileBusy(const wxString& path)
{
    // A running program refuses to be opened for writing (ETXTBSY); no write permission ends here too.
    const int fd = ::open(Native(path).c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return true;
    ::close(fd);
    struct stat info;
    // Linux may let a running program be opened for writing, so other processes are checked too; a
    // file that cannot be stat'ed counts as busy.
    return !StatFile(path, info) || SomeProcessRuns(info);
}

// --- Update downloads

wxString MakeUpdateDownloadFolder()
{
    std::string pattern = DownloadBase();
    if (pattern.empty())
        return wxString();
    if (pattern.back() != '/')
        pattern += '/';
    pattern += kFolderPrefix;
    pattern += "XXXXXX";
    // mkdtemp makes the folder with mode 0700 under a name nobody could have prepared.
    if (::mkdtemp(pattern.data()) == nullptr)
        return wxString();
    return FromNative(pattern);
}

namespace {

// A stream over an opened descriptor; nullptr (and the descriptor closed) when either step fails.
std::FILE* StreamOver(int fd, const char* mode)
{
    if (fd < 0)
        return nullptr;
    std::FILE* file = ::fdopen(fd, mode);
    if (file == nullptr)
        ::close(fd);
    return file;
}

} // namespace

std::FILE* CreateDownloadFile(const wxString& path)
{
    // O_EXCL refuses an existing file and O_NOFOLLOW a link at the name; the file starts as 0600.
    return StreamOver(::open(Native(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600), "wb");
}

std::FILE* OpenDownloadForCheck(const wxString& path)
{
    return StreamOver(::open(Native(path).c_str(), O_RDONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC), "rb");
}

bool MarkDownloadRunnable(std::FILE* download)
{
    // Through the descriptor the mode reaches the opened file, not whatever the name points to
    // now.
    return ::fchmod(::fileno(download), 0700) == 0;
}

bool StartDownload(std::FILE* download, const wxString& path, const std::vector<wxString>& args)
{
    // argv points into texts, which must stay alive and unresized until fexecve.
    std::vector<std::string> texts = {Native(path)};
    for (const wxString& arg : args)
        texts.push_back(Native(arg));
    std::vector<char*> argv;
    for (std::string& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);

    // The child tells through a pipe that closes on a successful start why it could not start.
    int report[2];
    // O_CLOEXEC closes both ends in the child on a successful exec, so the parent's read then sees
    // end of file.
    if (::pipe2(report, O_CLOEXEC) != 0)
        return false;
    const int program = ::fileno(download);
    const pid_t child = ::fork();
    if (child == 0)
    {
        ::fexecve(program, argv.data(), environ);
        const int error = errno;
        (void)!::write(report[1], &error, sizeof error);
        ::_exit(127);
    }
    ::close(report[1]);
    int error = 0;
    // A full errno means the exec failed and end of file means it succeeded; a failed fork also
    // counts as failure.
    const bool failed = child < 0 || ::read(report[0], &error, sizeof error) == sizeof error;
    ::close(report[0]);
    return !failed;
}

void ScheduleDownloadRemoval(const wxString&)
{
    // No delete-at-restart here: the hand-over removes the download, a refused one goes at once.
}

bool IsUpdateDownload(const wxString& path)
{
    const std::string file = Native(path);
    const std::string folder = Parent(file);
    const std::string folderName = BaseName(folder);
    // The folder name must be the prefix plus the six characters mkdtemp fills in, as in
    // "lumora-update-a1b2c3".
    return BaseName(file) == kDownloadName && folderName.size() == sizeof kFolderPrefix - 1 + 6 &&
           folderName.compare(0, sizeof kFolderPrefix - 1, kFolderPrefix) == 0 && IsPrivateFolderOfOurs(folder);
}

void RemoveUpdateDownload(const wxString& path)
{
    if (!IsUpdateDownload(path))
        return;
    // The download goes first, so rmdir finds the folder empty unless something else was put
    // there.
    const std::string file = Native(path);
    ::unlink(file.c_str());
    ::rmdir(Parent(file).c_str());
}

void RemoveStaleUpdateDownloads()
{
    constexpr time_t kStaleSeconds = 60 * 60;
    const time_t now = ::time(nullptr);
    // DownloadBase depends on XDG_RUNTIME_DIR, so both places are searched.
    for (const std::string& base : {DownloadBase(), Native(wxFileName::GetTempDir())})
    {
        DIR* folder = ::opendir(base.c_str());
        if (folder == nullptr)
            continue;
        while (const dirent* entry = ::readdir(folder))
        {
            if (std::strncmp(entry->d_name, kFolderPrefix, sizeof kFolderPrefix - 1) != 0)
                continue;
            const std::string folderPath = base + "/" + entry->d_name;
            const std::string download = folderPath + "/" + kDownloadName;
            struct stat folderInfo, fileInfo;
            if (!IsPrivateFolderOfOurs(folderPath) || ::lstat(folderPath.c_str(), &folderInfo) != 0)
                continue;
            // Age counts from the later of the folder's and the download's times: touched 50
            // minutes ago is kept, 61 minutes ago removed.
            time_t changed = folderInfo.st_mtime;
            if (::lstat(download.c_str(), &fileInfo) == 0)
                changed = std::max(changed, fileInfo.st_mtime);
            if (now - changed < kStaleSeconds)
                continue;
            // Only the download goes; a folder holding anything else stays (rmdir refuses it).
            RemoveUpdateDownload(FromNative(download));
            ::rmdir(folderPath.c_str());
        }
        ::closedir(folder);
    }
}

// --- Settings and log-on start

wxString SettingsFolder() { return XdgFolder("XDG_CONFIG_HOME", ".config") + "/Lumora"; }

void RemoveLegacySettings() {}

bool KeepRunCommand(const wxString&, const wxString&) { return false; }

wxString UserAutostartFolder() { return XdgFolder("XDG_CONFIG_HOME", ".config") + "/autostart"; }

std::vector<wxString> MachineAutostartFolders()
{
    wxString dirs;
    // Unset or empty means /etc/xdg; "/etc/xdg:rel" gives only "/etc/xdg/autostart", and the
    // escape '\0' turns escaping off.
    if (!wxGetEnv("XDG_CONFIG_DIRS", &dirs) || dirs.empty())
        dirs = "/etc/xdg";
    std::vector<wxString> folders;
    for (const wxString& dir : wxSplit(dirs, ':', '\0'))
        if (wxIsAbsolutePath(dir))
            folders.push_back(dir + "/autostart");
    return folders;
}

// --- Network

SystemProxyText ReadSystemProxy()
{
    const SystemProxyText fromEnvironment = ProxyFromEnvironment([](const char* name) {
        const char* value = std::getenv(name);
        return std::string(value ? value : "");
    });
    // GNOME's settings are asked only when the environment gave no proxy address.
    return fromEnvironment.address.empty() ? DesktopProxy() : fromEnvironment;
}

}
