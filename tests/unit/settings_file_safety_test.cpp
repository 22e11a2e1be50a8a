#include "FreshSettings.h"
#include "ScratchFolder.h"
#include "platform/Platform.h"
#include "settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <wx/log.h>

#include <csignal>
#include <sys/resource.h>

namespace {

const std::string goodFile = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                             "<config>\n"
                             "  <fontSize>9</fontSize>\n"
                             "</config>\n";

class SettingsFileSafety : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TheSettings().clear();
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { TheSettings().clear(); }

    std::vector<std::string> FolderEntries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    ScratchFolder scratch;
    ScopedEnv configHome{"XDG_CONFIG_HOME", scratch.Path().string()};
    const std::filesystem::path folder = scratch / "Lumora";
    const std::filesystem::path file = folder / "Lumora.xml";
};

TEST_F(SettingsFileSafety, BrokenFilesGiveDefaultsAndTheNextSaveWritesAGoodFile)
{
    std::string binary;
    for (int i = 0; i < 4096; ++i)
        binary.push_back(static_cast<char>((i * 7919) & 0xFF));
    std::string huge = "<config><fontSize>9</fontSize><pad>";
    huge.append(3 * 1024 * 1024, 'x');
    huge += "</pad></config>";
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"binary", binary},
        {"truncated", goodFile.substr(0, goodFile.size() / 2)},
        {"unclosed root", "<config><fontSize>9</fontSize>"},
        {"two roots", "<config/><config/>"},
        {"byte-order mark and junk", "\xEF\xBB\xBF<<<>>>"},
        {"invalid UTF-8", "<config><fontSize>\xFF\xFE</fontSize></config>"},
        {"huge", huge},
    };
    for (const auto& [name, bytes] : cases)
    {
        SCOPED_TRACE(name);
        TheSettings().clear();
        WriteBytes(file, bytes);
        InitSettings();
        EXPECT_EQ(TheSettings(), freshSettings);

        ASSERT_TRUE(SaveSettingsFile());
        TheSettings().clear();
        InitSettings();
        EXPECT_EQ(TheSettings(), freshSettings);
        EXPECT_EQ(ReadBytes(file).rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<config>\n", 0), 0u);
    }
}

TEST_F(SettingsFileSafety, AFolderWhereTheFileShouldBeGivesDefaultsAndSaveFailsHonestly)
{
    std::filesystem::create_directories(file / "inside");
    WriteBytes(file / "inside" / "keep.txt", "kept");
    InitSettings();
    EXPECT_EQ(TheSettings(), freshSettings);

    // The rename over a folder fails: the folder and what it holds stay, no temporary file is left.
    EXPECT_FALSE(SaveSettingsFile());
    EXPECT_EQ(ReadBytes(file / "inside" / "keep.txt"), "kept");
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"Lumora.xml"});
}

// Whatever the toolkit logs may end up in a message box: a broken file must log nothing.
class CountingLog : public wxLog
{
public:
    int messages = 0;

protected:
    void DoLogRecord(wxLogLevel, const wxString&, const wxLogRecordInfo&) override { ++messages; }
};

TEST_F(SettingsFileSafety, BrokenFilesLogNothing)
{
    CountingLog* log = new CountingLog;
    wxLog* previous = wxLog::SetActiveTarget(log);
    for (const std::string& bytes : {std::string("<config><a>"), std::string("\x01\x02 junk"), std::string("<a></b>")})
    {
        WriteBytes(file, bytes);
        InitSettings();
    }
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    InitSettings();
    SaveSettingsFile();
    wxLog::SetActiveTarget(previous);
    EXPECT_EQ(log->messages, 0);
    delete log;
}

TEST_F(SettingsFileSafety, FilesThatCannotBeReadGiveDefaultsWithoutWaiting)
{
    // A pipe would block a plain read forever.
    ASSERT_EQ(::mkfifo(file.c_str(), 0666), 0);
    InitSettings();
    EXPECT_EQ(TheSettings(), freshSettings);
    std::filesystem::remove(file);

    WriteBytes(file, goodFile);
    std::filesystem::permissions(file, std::filesystem::perms::none);
    std::filesystem::permissions(scratch.Path(), std::filesystem::perms::all);
    std::filesystem::permissions(folder, std::filesystem::perms::all);
    const int result = RunAsOrdinaryUser([] {
        InitSettings();
        return TheSettings() == freshSettings ? 0 : 1;
    });
    EXPECT_EQ(result, 0);
}

TEST_F(SettingsFileSafety, AWriteThatFailsHalfwayLeavesTheOldFileWhole)
{
    WriteBytes(file, goodFile);
    InitSettings();
    TheSettings()["padding"] = std::string(64 * 1024, 'p');

    // A file size limit makes the write fail part of the way, as a full disk would.
    struct rlimit old;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit small = old;
    small.rlim_cur = 1024;
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = SaveSettingsFile();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadBytes(file), goodFile);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"Lumora.xml"});
}

TEST_F(SettingsFileSafety, AFolderTheUserMayNotWriteLeavesTheOldFileWhole)
{
    WriteBytes(file, goodFile);
    std::filesystem::permissions(scratch.Path(), std::filesystem::perms::all);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                             std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
    std::filesystem::permissions(file, std::filesystem::perms::all);
    const std::string path = file.string();
    const int result = RunAsOrdinaryUser([&] {
        if (::access(path.c_str(), W_OK) != 0)
            return 3;
        // The file itself is writable; only a new file beside it is refused.
        return platform::ReplaceFileAtomically(wxString(path), "<config/>\n") ? 1 : 0;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadBytes(file), goodFile);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"Lumora.xml"});
}

TEST_F(SettingsFileSafety, ASavedFileReplacesTheOldOneAndKeepsItsMode)
{
    WriteBytes(file, goodFile);
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    InitSettings();
    EXPECT_EQ(TheSettings()[setting::fontSize.name], "9");
    SetSetting(setting::fontSize, "7");
    ASSERT_TRUE(SaveSettingsFile());
    EXPECT_NE(ReadBytes(file).find("  <fontSize>7</fontSize>\n"), std::string::npos);
    EXPECT_EQ(std::filesystem::status(file).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"Lumora.xml"});
}

TEST_F(SettingsFileSafety, ALinkedSettingsFileStaysALink)
{
    const auto real = scratch / "dotfiles-Lumora.xml";
    WriteBytes(real, goodFile);
    std::filesystem::create_symlink(real, file);
    InitSettings();
    SetSetting(setting::fontSize, "8");
    ASSERT_TRUE(SaveSettingsFile());
    EXPECT_TRUE(std::filesystem::is_symlink(file));
    EXPECT_NE(ReadBytes(real).find("  <fontSize>8</fontSize>\n"), std::string::npos);
}

}
