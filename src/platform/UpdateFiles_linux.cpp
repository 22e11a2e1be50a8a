/*
 * Gives the update its Linux file handling. Each download gets a private mkdtemp folder and a file
 * created and reopened without following links. The file is started through its open descriptor
 * with fexecve, so the checked bytes are the ones that run. A download folder is recognised by
 * prefix, name length, owner and mode before anything is removed, and folders unchanged for an
 * hour are swept from both possible bases. A program file is replaced through a hidden temporary
 * beside it, given the target's permission bits, synced and then renamed over the target.
 */
#include "platform/UpdateFiles.h"

#include <wx/filename.h>
#include <wx/utils.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <ctime>
#include <cstdlib>
#include <cstring>
#include <string>

// Handed to fexecve, so the started download inherits this process's environment.
extern char** environ;

namespace {

// A folder name is this prefix plus the six characters mkdtemp puts in place of XXXXXX;
// IsUpdateDownload checks that length.
const char kFolderPrefix[] = "lumora-update-";
const char kDownloadName[] = "Lumora.exe";

std::string Native(const wxString& path)
{
    return std::string(path.fn_str());
}

wxString FromNative(const std::string& path)
{
    return wxString(path.c_str(), *wxConvFileName);
}

bool IsPrivateFolderOfOurs(const std::string& folder)
{
    struct stat info;
    // lstat, so a link to a folder never passes; ours means a real directory owned by the
    // effective user with no group or other permission bits.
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

std::string Parent(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    // "/a/b" gives "/a", "/a" gives "/" and "b" gives ".".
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
        // Only numeric entries are processes; our own is skipped. The exe link is compared by
        // device and inode, so a program reached under another path still matches, and processes
        // we may not inspect fail stat and are passed over.
        if (entry->d_name[0] < '0' || entry->d_name[0] > '9' || self == entry->d_name)
            continue;
        struct stat info;
        const std::string exe = std::string("/proc/") + entry->d_name + "/exe";
        if (::stat(exe.c_str(), &info) == 0 && info.st_dev == program.st_dev && info.st_ino == program.st_ino)
        {
            found = true;
            break;
        }
    }
    ::closedir(proc);
    return found;
}

} // namespace

wxString MakeUpdateDownloadFolder()
{
    std::string pattern = DownloadBase();
    if (pattern.empty())
        return wxString();
    // A base of "/tmp" becomes "/tmp/lumora-update-XXXXXX"; mkdtemp rewrites the X's in place, so
    // pattern then holds the new folder's path.
    if (pattern.back() != '/')
        pattern += '/';
    pattern += kFolderPrefix;
    pattern += "XXXXXX";
    // mkdtemp makes the folder with mode 0700 under a name nobody could have prepared.
    if (::mkdtemp(pattern.data()) == nullptr)
        return wxString();
    return FromNative(pattern);
}

std::FILE* CreateDownloadFile(const wxString& path)
{
    // O_EXCL with O_NOFOLLOW refuses any existing file or link at the path; 0600 keeps it the
    // user's alone until MarkDownloadRunnable.
    const int fd = ::open(Native(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return nullptr;
    std::FILE* file = ::fdopen(fd, "wb");
    // When fdopen fails the descriptor is closed here; on success the FILE owns it.
    if (file == nullptr)
        ::close(fd);
    return file;
}

std::FILE* OpenDownloadForCheck(const wxString& path)
{
    const int fd = ::open(Native(path).c_str(), O_RDONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    std::FILE* file = ::fdopen(fd, "rb");
    if (file == nullptr)
        ::close(fd);
    return file;
}

bool MarkDownloadRunnable(std::FILE* download)
{
    // Set through the descriptor, so it applies to the opened file even if its path now names
    // another.
    return ::fchmod(::fileno(download), 0700) == 0;
}

bool StartDownload(std::FILE* download, const wxString& path, const std::vector<wxString>& args)
{
    // argv[0] is the path, then the args; argv points into texts, which must outlive the fork.
    std::vector<std::string> texts = {Native(path)};
    for (const wxString& arg : args)
        texts.push_back(Native(arg));
    std::vector<char*> argv;
    for (std::string& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);

    // The child tells through a pipe that closes on a successful start why it could not start.
    int report[2];
    // Both ends close on exec, so a successful fexecve closes the child's write end by itself.
    if (::pipe2(report, O_CLOEXEC) != 0)
        return false;
    const int program = ::fileno(download);
    const pid_t child = ::fork();
    if (child == 0)
    {
        ::fexecve(program, argv.data(), environ);
        // errno is saved before write can change it; _exit leaves the forked copy without running
        // the parent's exit handlers or flushing its streams.
        const int error = errno;
        (void)!::write(report[1], &error, sizeof error);
        ::_exit(127);
    }
    ::close(report[1]);
    int error = 0;
    // With the parent's write end closed, read returns 0 at end of file once the child has
    // started; a whole errno read back means fexecve failed.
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
    // "/tmp/lumora-update-a1B2c3/Lumora.exe" passes: the folder name has 14 + 6 = 20 characters,
    // starts with the prefix and names a private folder of ours.
    return BaseName(file) == kDownloadName && folderName.size() == sizeof kFolderPrefix - 1 + 6 &&
           folderName.compare(0, sizeof kFolderPrefix - 1, kFolderPrefix) == 0 && IsPrivateFolderOfOurs(folder);
}

void RemoveUpdateDownload(const wxString& path)
{
    // Only a path that passes IsUpdateDownload is touched, and rmdir removes the folder only once
    // it is empty.
    if (!IsUpdateDownload(path))
        return;
    const std::string file = Native(path);
    ::unlink(file.c_str());
    ::rmdir(Parent(file).c_str());
}

void RemoveStaleUpdateDownloads()
{
    constexpr time_t kStaleSeconds = 60 * 60;
    const time_t now = ::time(nullptr);
    // The download base and the temporary folder are both swept, since the base may have been
    // either when the folder was made; when they are the same folder it is walked twice.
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
            // The later of the folder's and the download's change times decides the age, so a
            // download still being written keeps its folder.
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

wxString RunningProgramFile()
{
    // The kernel's link opens the file this process runs, even when its path now names another.
    return "/proc/self/exe";
}

bool IsOwnRunnableFile(const wxString& path)
{
    struct stat info;
    // A regular file, owned by the effective user, with the owner's execute bit set.
    return StatFile(path, info) && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & S_IXUSR);
}

wxString OwnProgramPath()
{
    char resolved[PATH_MAX];
    if (::realpath("/proc/self/exe", resolved) == nullptr)
        return wxString();
    return FromNative(resolved);
}

wxString ResolvedPath(const wxString& path)
{
    char resolved[PATH_MAX];
    // An empty path or one that does not exist gives an empty result.
    if (path.empty() || ::realpath(Native(path).c_str(), resolved) == nullptr)
        return wxString();
    return FromNative(resolved);
}

bool IsRegularFile(const wxString& path)
{
    struct stat info;
    return StatFile(path, info) && S_ISREG(info.st_mode);
}

bool IsSameFile(const wxString& a, const wxString& b)
{
    struct stat infoA, infoB;
    // Compared by device and inode, so two paths reaching one file through links match.
    return StatFile(a, infoA) && StatFile(b, infoB) && infoA.st_dev == infoB.st_dev && infoA.st_ino == infoB.st_ino;
}

bool CanReplaceProgramFile(const wxString& path)
{
    // The hand-over makes a file beside the program and renames it over the program.
    const std::string file = Native(path);
    struct stat info;
    // Needs a regular file the effective user owns and a folder where the user may create and
    // rename entries (write and search).
    return !file.empty() && ::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           info.st_uid == ::geteuid() && ::access(Parent(file).c_str(), W_OK | X_OK) == 0;
}

bool ProgramFileBusy(const wxString& path)
{
    // A running program refuses to be opened for writing (ETXTBSY); no write permission ends here too.
    const int fd = ::open(Native(path).c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    // Any failure to open for writing, whether ETXTBSY or missing permission, counts as busy.
    if (fd < 0)
        return true;
    ::close(fd);
    struct stat info;
    // Opening can succeed even for a running file, so /proc is searched too; a file that vanished
    // counts as busy.
    return !StatFile(path, info) || SomeProcessRuns(info);
}

std::FILE* CreateFileBeside(const wxString& target, wxString& tempPath)
{
    const std::string targetPath = Native(target);
    struct stat info;
    if (::stat(targetPath.c_str(), &info) != 0)
        return nullptr;
    // "/opt/app/Lumora" gives "/opt/app/.Lumora.new-XXXXXX": a hidden name in the same folder, so
    // the later rename stays on one file system.
    std::string pattern = Parent(targetPath) + "/." + BaseName(targetPath) + ".new-XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    std::FILE* file = nullptr;
    // Only the permission bits are copied, since the 0777 mask drops setuid, setgid and sticky; if
    // that or fdopen fails, the temporary file is removed again.
    if (::fchmod(fd, info.st_mode & 0777) == 0)
        file = ::fdopen(fd, "wb");
    if (file == nullptr)
    {
        ::close(fd);
        ::unlink(pattern.c_str());
        return nullptr;
    }
    // tempPath is written only on success.
    tempPath = FromNative(pattern);
    return file;
}

bool ReplaceFile(const wxString& source, const wxString& target)
{
    // rename swaps the target in one step only within one file system, hence the temporary beside
    // it.
    return ::rename(Native(source).c_str(), Native(target).c_str()) == 0;
}

bool SyncFile(std::FILE* file)
{
    // fflush moves the stdio buffer to the kernel and fsync moves the kernel's copy to disk; both
    // are needed.
    return std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
}
