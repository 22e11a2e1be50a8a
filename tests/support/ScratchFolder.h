#pragma once
// Scratch folders and environment for tests that touch files: nothing outside a fresh
// temporary folder is written, and the environment is put back afterwards.
#include <wx/string.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#ifndef _WIN32
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <filesystem>

// The variable that names the folder above the settings folder.
#ifdef _WIN32
constexpr const char* kSettingsHomeVariable = "AppData";
#else
constexpr const char* kSettingsHomeVariable = "XDG_CONFIG_HOME";
#endif

// A new, empty folder of its own in the temporary folder; empty when none could be made.
inline std::filesystem::path NewScratchFolder()
{
#ifdef _WIN32
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        const auto candidate = std::filesystem::temp_directory_path() / ("lumora-test-" + std::to_string(random()));
        std::error_code error;
        if (std::filesystem::create_directory(candidate, error))
            return candidate;
    }
    return {};
#else
    std::string pattern = (std::filesystem::temp_directory_path() / "lumora-test-XXXXXX").string();
    return ::mkdtemp(&pattern[0]) ? std::filesystem::path(pattern) : std::filesystem::path();
#endif
}

class ScratchFolder
{
public:
    ScratchFolder() : path_(NewScratchFolder()) {}
    ~ScratchFolder()
    {
        std::error_code ignored;
        // Tests may leave read-only folders behind; open them up so that they can go.
        for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
            if (it->is_directory(ignored))
                std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Sets an environment variable for the life of the object.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        Set(name, value.c_str());
    }
    ~ScopedEnv() { Set(name_, old_ ? old_->c_str() : nullptr); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // A null value removes the variable.
    static void Set(const char* name, const char* value)
    {
#ifdef _WIN32
        ::_putenv_s(name, value ? value : "");
#else
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
#endif
    }

    const char* name_;
    std::optional<std::string> old_;
};

inline std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline wxString WxPath(const std::filesystem::path& path) { return wxString(path.string()); }

#ifndef _WIN32
// Runs the work in a child process; the result is the child's exit code, or -1.
// With ordinaryUser the child drops root's rights first (the tests run as root, whom file
// modes do not stop), becoming the unprivileged user "nobody".
inline int RunInChildProcess(const std::function<int()>& work, bool ordinaryUser = false)
{
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0)
    {
        if (ordinaryUser && ::geteuid() == 0)
        {
            const gid_t nogroup = 65534;
            const uid_t nobody = 65534;
            if (::setgroups(0, nullptr) != 0 || ::setgid(nogroup) != 0 || ::setuid(nobody) != 0)
                ::_exit(100);
        }
        ::_exit(work());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

inline int RunAsOrdinaryUser(const std::function<int()>& work) { return RunInChildProcess(work, true); }
#endif
